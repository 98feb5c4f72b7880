// The designer's edit mode: its label and the level achievement editor over
// the star map, the arrow moves of planets and star-map levels, and the
// planet parameter menu's place on the frame and its clicks.
#include <string>

#include "window1.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "text/DInformer.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuPlanet.h"

namespace {
// Where the level achievement editor lies on the frame.
constexpr int kEditorX = 270, kEditorY = 160;
constexpr int kEditorIntensity = 100;
// World units of one arrow step (times editStep).
constexpr int kEditMoveUnit = 5;

// Clears the part of the scratch bitmap a blend of w x h will read.
void ClearPanel(TBitmap& scratch, int w, int h) {
  TCanvas& c = scratch.Canvas();
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.FillRect(0, 0, w + 1, h + 1);
}
}  // namespace

void TForm1::DrawEditOverlay() {
  if (!editMode) return;
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.transparentText = false;
  c.font.color = clRed;
  c.TextOut(2, screenHeight - 14, Tr("Режим редактирования"));
  c.transparentText = wasTransparent;
  if (editorOpen && !editorPicking && conditionEditor) {
    ClearPanel(*panelBitmap, conditionEditor->width, conditionEditor->height);
    TCanvas& panel = panelBitmap->Canvas();
    conditionEditor->DrawEditor(panel);
    panel.font.color = clBlack;
    BlendBitmap(kEditorX, kEditorY, 0, 0, 0, kEditorIntensity, *panelBitmap, *backBuffer, 0, 0,
                conditionEditor->width, conditionEditor->height);
  }
}

void TForm1::PlanetMenuClick(int x, int y) {
  if (!planetMenu) return;
  const TMenuPlace at = PlaceOf(TMenuSlot::PlanetMenu);
  const int command = planetMenu->Click(at.MenuX(x), at.MenuY(y));
  // The menu's commands change the battle: the level controller records
  // and applies them. A planet slot that is not the field's counts as none.
  if (command < kCmdAiLevelUp || command > kCmdAiOff) return;
  const int planet = TPlanets::ValidIndex(planetMenu->selectedPlanet) ? planetMenu->selectedPlanet : -1;
  levels->Command(TReplayVerb::PlanetMenu, command, planet);
}

void TForm1::EditMove(int dx, int dy) {
  const int mx = kEditMoveUnit * dx * editStep;
  const int my = kEditMoveUnit * dy * editStep;
  // Moving a planet (and the ships in its orbit) changes the battle: it is
  // the level controller's command.
  if (InBattle() && TPlanets::ValidIndex(hoverPlanet)) levels->Command(TReplayVerb::Move, hoverPlanet, mx, my);
  if (hoverLevel >= 0 && hoverLevel < kLevelSlots) {
    const auto& d = levels->levelDescs[static_cast<std::size_t>(hoverLevel)];
    if (d) {
      d->mapX += mx;
      d->mapY += my;
    }
  }
}
