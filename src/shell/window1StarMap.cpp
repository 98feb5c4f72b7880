// The campaign's star map: the grid, one disc per level coloured by its
// state, the links between levels, the upgrade a level grants and, for the
// level under the pointer, its counters and the conditions it sets for other
// levels. A debug switch shows each level's enemy life factor instead. Also
// the star map's share of the mouse handlers: choosing a level to play and
// driving the level achievement editor.
#include <algorithm>
#include <cmath>
#include <string>

#include "window1.h"
#include "campaign/DAchievements.h"
#include "campaign/DLevel.h"
#include "common/ReplayFile.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "sound/DSoundArray.h"
#include "text/DInformer.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuUpgrade.h"

namespace {
constexpr TColor kGridColour = RGB(233, 233, 233);
constexpr TColor kClosedColour = RGB(208, 208, 208);
constexpr TColor kVisibleColour = RGB(255, 153, 153);
constexpr TColor kOpenColour = RGB(153, 255, 153);
constexpr TColor kSecretInsetColour = RGB(231, 224, 224);
constexpr TColor kWonDot = RGB(12, 163, 26);
constexpr TColor kVisibleDot = RGB(237, 203, 84);
constexpr TColor kClosedDot = RGB(255, 72, 73);
constexpr TColor kLinkColour = RGB(208, 208, 208);
constexpr TColor kEditLinkColour = RGB(192, 192, 192);
constexpr TColor kPickColour = RGB(255, 0, 0);
constexpr int kGridLines = 25;
// Levels this far outside the screen are still drawn: their links and
// icons reach into it.
constexpr int kMargin = 220;
constexpr int kDotRadius = 5;
constexpr int kSecretInset = 5;
constexpr int kEditorX = 270, kEditorY = 160;
// Replays listed in the hover text of a level.
constexpr size_t kReplaysShown = kReplaysKept;

int DiscRadius(double scale) {
  const int r = nint(30 * scale);
  return r < 2 ? 2 : r;
}

// The radius of the next inner disc (hover, then pick).
int Shrink(int r) { return r < 2 ? r + 1 : 2 * r / 3; }

void Disc(TCanvas& canvas, int x, int y, int r) { canvas.Ellipse(x - r, y - r, x + r, y + r); }

bool OnScreenArea(int sx, int sy) {
  return sx >= -kMargin && sx <= screenWidth + kMargin && sy >= -kMargin && sy <= screenHeight + kMargin;
}

// The descriptor a condition names, or null for a slot outside the map or
// an empty one.
const TDLevel* LinkedLevel(const TDLevels& levels, int slot) {
  if (slot < 0 || slot >= kLevelSlots) return nullptr;
  return levels.levelDescs[static_cast<size_t>(slot)].get();
}
}  // namespace

void TForm1::DrawStarMap() {
  TCanvas& canvas = backBuffer->Canvas();
  canvas.transparentText = false;
  canvas.brush.style = TBrushStyle::Solid;

  canvas.pen.color = kGridColour;
  for (int i = 0; i <= kGridLines; ++i) {
    const double wy = static_cast<double>(i) * worldHeight / kGridLines;
    canvas.Line(ScreenX(0), ScreenY(wy), ScreenX(worldWidth), ScreenY(wy));
  }
  for (int i = 0; i <= kGridLines; ++i) {
    const double wx = static_cast<double>(i) * worldWidth / kGridLines;
    canvas.Line(ScreenX(wx), ScreenY(0), ScreenX(wx), ScreenY(worldHeight));
  }

  if (showHeat) {
    DrawHeatMap();
  } else {
    const int iconOffset = nint(20 * scale);
    for (int j = 0; j < kLevelSlots; ++j) {
      const TDLevel* level = levels->levelDescs[static_cast<size_t>(j)].get();
      if (!level) continue;
      canvas.pen.color = clWhite;
      int r = DiscRadius(scale);
      const int sx = ScreenX(level->mapX);
      const int sy = ScreenY(level->mapY);
      if (!OnScreenArea(sx, sy)) continue;

      // Setting a brush colour makes text boxes opaque again.
      canvas.transparentText = false;
      canvas.brush.color = level->open ? kOpenColour : level->visible ? kVisibleColour : kClosedColour;
      Disc(canvas, sx, sy, r);
      if (level->hidden && level->open) {
        canvas.brush.color = kSecretInsetColour;
        canvas.Ellipse(sx - r + kSecretInset, sy - r + kSecretInset, sx + r - kSecretInset, sy + r - kSecretInset);
      }
      if (j == hoverLevel) {
        r = Shrink(r);
        Disc(canvas, sx, sy, r);
      }
      if (j == linkLevel) {
        r = Shrink(r);
        canvas.pen.color = kPickColour;
        Disc(canvas, sx, sy, r);
        canvas.pen.color = clBlack;
      }
      if (editMode) {
        canvas.font.color = clBlack;
        canvas.TextOut(sx - 5, sy - 5, std::to_string(j + 1));
      }
      canvas.brush.color = level->won ? kWonDot : level->visible ? kVisibleDot : kClosedDot;
      Disc(canvas, sx, sy, kDotRadius);
      if (Style().explains) DrawLevelNumber(j, sx, sy, DiscRadius(scale));

      for (int k = 0; k < kLevelConditions; ++k) {
        const auto kk = static_cast<size_t>(k);
        const int t = level->condLevel[kk];
        const TDLevel* target = LinkedLevel(*levels, t);
        if (!target) continue;
        const int tx = ScreenX(target->mapX);
        const int ty = ScreenY(target->mapY);
        const double a = std::atan2(static_cast<double>(ty - sy), static_cast<double>(tx - sx));
        const bool grant = level->condKind[kk] == kGrantConditionKind;
        if (editMode) {
          // The spread of the two lines tells which condition it is.
          canvas.pen.color = kEditLinkColour;
          const double d = std::fabs(20 * scale);
          const int x0 = sx + nint(std::cos(a) * d);
          const int y0 = sy + nint(std::sin(a) * d);
          const double e = M_PI / (4 - 7 * k);
          canvas.Line(x0, y0, tx - nint(std::cos(a + e) * d), ty - nint(std::sin(a + e) * d));
          canvas.Line(x0, y0, tx - nint(std::cos(a - e) * d), ty - nint(std::sin(a - e) * d));
          if (grant && upgradeMenu)
            upgradeMenu->DrawIconAt(canvas, level->condValue[kk], sx + iconOffset, sy - iconOffset);
        } else {
          canvas.pen.color = kLinkColour;
          if (t != j) {
            const double d = std::fabs(33 * scale);
            canvas.Line(sx + nint(std::cos(a) * d), sy + nint(std::sin(a) * d), tx - nint(std::cos(a) * d),
                        ty - nint(std::sin(a) * d));
          }
          if ((level->visible || level->open) && grant && upgradeMenu)
            upgradeMenu->DrawIconAt(canvas, level->condValue[kk], sx + iconOffset, sy - iconOffset);
        }
      }
    }

    // The player view explains the level in a tooltip drawn over everything
    // else (DrawStarMapTip).
    const std::vector<TPlacedText> texts = Style().explains ? std::vector<TPlacedText>{} : StarMapHoverTexts();
    if (!texts.empty()) {
      canvas.font.color = clBlack;
      canvas.transparentText = true;
      canvas.pen.color = clBlack;
      for (const TPlacedText& t : texts) {
        if (!t.text.empty()) canvas.TextOut(t.x, t.y, t.text);
        if (t.iconKind >= 0 && conditionEditor) conditionEditor->DrawKindIcon(canvas, t.iconX, t.iconKind, t.iconY);
      }
    }
  }

  canvas.brush.style = TBrushStyle::Solid;
  canvas.pen.color = clBlack;
  canvas.brush.color = clWhite;
  canvas.transparentText = false;
}

std::vector<TPlacedText> TForm1::StarMapHoverTexts() const {
  std::vector<TPlacedText> texts;
  const TDLevel* hovered = LinkedLevel(*levels, hoverLevel);
  if (!hovered) return texts;
  // The hovered level's own counters, in counter-slot order.
  int line = 0;
  if (levels->counters) {
    for (const auto& counter : levels->counters->items) {
      if (!counter || counter->levelSlot != hoverLevel) continue;
      texts.push_back(TPlacedText{190, 40 + 12 * line, Tr(CounterKindName(counter->kind))});
      texts.push_back(TPlacedText{150, 40 + 12 * line, std::to_string(counter->value)});
      ++line;
    }
  }
  // The level's number and the count of counters are the designer's
  // read-outs; the player view leaves them out.
  if (!Style().playerPanel) {
    texts.push_back(TPlacedText{120, 40 + 12 * line, "numLevel " + std::to_string(hovered->number)});
    const int count = levels->counters ? levels->counters->CountMinusOne() : -1;
    texts.push_back(TPlacedText{120, 52 + 12 * line, "Achs " + std::to_string(count)});
  }
  // The level's replays, newest first, above and to the right of the
  // level: above its grant icon (a 40-pixel cell centred 20 scaled units up
  // and right, with its count over it) and clear of the information panel.
  // The arrows choose, the right button plays.
  if (levelReplaysOf == hoverLevel && !levelReplays.empty()) {
    const int shown = static_cast<int>(std::min(levelReplays.size(), kReplaysShown));
    const int x = std::clamp(ScreenX(hovered->mapX) + nint(30 * scale), 0, std::max(0, screenWidth - 330));
    int y = std::max(100, ScreenY(hovered->mapY) - nint(20 * scale) - 43 - 13 * shown);
    texts.push_back(TPlacedText{x, y, Tr("Записи боёв (стрелки - выбор, правая кнопка - смотреть):")});
    for (int i = 0; i < shown; ++i) {
      y += 13;
      texts.push_back(TPlacedText{x, y, (i == selectedReplay ? "> " : "   ") + levelReplays[static_cast<size_t>(i)].label});
    }
  }
  if (!hovered->open) return texts;

  // The conditions this level sets for the levels linked to it; the
  // numbering starts at 2 and a condition without kind leaves its line
  // empty.
  const int hx = ScreenX(hovered->mapX) - nint(5 * scale);
  const int hy = ScreenY(hovered->mapY) + nint(25 * scale);
  int n = 0;
  for (const auto& other : levels->levelDescs) {
    if (!other) continue;
    for (int k = 0; k < kLevelConditions; ++k) {
      const auto kk = static_cast<size_t>(k);
      if (other->condLevel[kk] != hoverLevel) continue;
      ++n;
      const int kind = other->condKind[kk];
      if (kind < 0) continue;
      texts.push_back(TPlacedText{hx, hy + 15 * n,
                                  std::to_string(n + 1) + " " + std::to_string(kind) + " " + Tr(CounterKindName(kind)) +
                                      " " + std::to_string(other->condValue[kk]) + " >>",
                                  kind, hx, hy + 15 * n + 5});
    }
  }
  return texts;
}

void TForm1::DrawHeatMap() {
  TCanvas& canvas = backBuffer->Canvas();
  for (int j = 0; j < kLevelSlots; ++j) {
    TDLevel* level = levels->levelDescs[static_cast<size_t>(j)].get();
    if (!level) continue;
    canvas.pen.color = clWhite;
    const int r = DiscRadius(scale);
    const int sx = ScreenX(level->mapX);
    const int sy = ScreenY(level->mapY);
    if (!OnScreenArea(sx, sy)) continue;
    canvas.brush.color = kOpenColour;
    Disc(canvas, sx, sy, r);
    canvas.pen.color = clBlack;
    canvas.font.color = clBlack;
    canvas.TextOut(sx - nint(5 * scale), sy + nint(25 * scale), "H " + std::to_string(level->LevelLifeFactor()));
  }
}

void TForm1::StarMapMouseMove(int x, int y) {
  if (editorPicking) {
    linkLevel = levels->LevelAt(x, y, viewX, viewY, scale);
  } else if (editorOpen) {
    // The edited level stays the hovered one while the editor is open.
    if (conditionEditor) conditionEditor->MouseMove(x - kEditorX, y - kEditorY);
  } else {
    hoverLevel = levels->LevelAt(x, y, viewX, viewY, scale);
    RefreshLevelReplays();
  }
}

void TForm1::StarMapMouseDown(TMouseButton button, int, int) {
  if (paused || editMode || hoverLevel < 0) return;
  const TDLevel* level = LinkedLevel(*levels, hoverLevel);
  // The right button on a level with replays plays the chosen one back.
  RefreshLevelReplays();
  if (button == mbRight && level && !levelReplays.empty()) {
    const std::string path = levelReplays[static_cast<size_t>(selectedReplay)].path;
    PlayReplay(path);
    ForgetBattleSelection();
    hoverLevel = linkLevel = -1;
    return;
  }
  if (level && level->open) {
    if (soundList) soundList->Play("../_DSounds/prepare.wav");
    continueLoads = 0;
    // Every battle started from the star map is recorded.
    levels->StartRecordedBattle(hoverLevel, playerSide);
    informer->menuPage = kPageBattle;
  } else {
    informer->menuPage = kPageStarMap;
    if (soundList) soundList->Play("../_DSounds/denied.wav");
    // A closed level says what opens it.
    if (Style().explains && level) informer->AddPlayerMessage(LevelOpenersText(hoverLevel), RGB(170, 0, 0));
  }
  // The release of this press must not act on the new battle as the end of
  // a drag from an old planet.
  ForgetBattleSelection();
  hoverLevel = linkLevel = -1;
}

void TForm1::StarMapMouseUp(int x, int y) {
  if (!conditionEditor) return;
  TDLevel* hovered = hoverLevel >= 0 && hoverLevel < kLevelSlots
                         ? levels->levelDescs[static_cast<size_t>(hoverLevel)].get()
                         : nullptr;
  if (!editorOpen && hovered) {
    editorOpen = 1;
    conditionEditor->LoadCondition(*hovered);
    return;
  }
  if (editorPicking && linkLevel >= 0) {
    conditionEditor->editLevel = linkLevel;
    if (hovered) conditionEditor->StoreCondition(*hovered);
    conditionEditor->clickedId = 0;
    linkLevel = -1;
    editorPicking = 0;
  }
  if (editorOpen && hovered) {
    const int command = conditionEditor->Click(x - kEditorX, y - kEditorY);
    if (command != -1) debugText += " comN " + std::to_string(command);
    if (command == kCmdEAchOk) editorOpen = editorOpen ? 0 : 1;
    if (command == kCmdEAchPickLevel) editorPicking = editorPicking ? 0 : 1;
    if (command != -1) conditionEditor->Command(command, *hovered);
  }
}
