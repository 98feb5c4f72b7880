// Battle overlays (planet panels, the drag range, damage markers, the clock,
// the upgrade table), the upgrade arc of the selected planet and the menu
// layer with the camera pan.
#include <algorithm>
#include <cmath>
#include <string>

#include "window1.h"
#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "ui/DMenu.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/DViewDamage.h"

namespace {
// Menu offsets on the paint box and their blend strengths.
constexpr int kTopMenuX = 150, kTopMenuY = 0, kTopMenuIntensity = 75;
constexpr int kMainMenuX = 270, kMainMenuY = 160, kMainMenuIntensity = 70;
constexpr int kAchViewerX = 70, kAchViewerY = 60, kAchViewerIntensity = 99;
constexpr int kTestMenuX = 270, kTestMenuY = 160, kTestMenuIntensity = 90;
constexpr int kTestMenuWidth = 425, kTestMenuHeight = 500;
// The upgrade arc's point (140, 100) lies on the planet.
constexpr int kUpgradeMenuDX = 140, kUpgradeMenuDY = 100;

constexpr TColor kRangeColour = RGB(210, 47, 91);

// Built by appending: g++ 12 warns falsely about "literal" + temporary.
std::string TwoDigits(int v) {
  std::string s = v < 10 ? "0" : "";
  s += std::to_string(v);
  return s;
}

std::string MarkerText(const TDViewDamageR& m) {
  if (m.amount == 0) return m.text1 + m.text2;
  std::string s = "-";
  s += std::to_string(m.amount);
  return s;
}

// Clears the part of the scratch bitmap a blend of w x h (both ends
// included) will read, so nothing of an earlier panel shows through.
void ClearScratch(TBitmap& scratch, int w, int h) {
  TCanvas& c = scratch.Canvas();
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.FillRect(0, 0, w + 1, h + 1);
}
}  // namespace

void TForm1::DrawDamageMarkers() {
  if (!damageMarkers || !InBattle()) return;
  const TField& field = *levels->field;
  damageMarkers->Update(*field.flyers, *field.planets);
  if (viewSpanX > 700) return;
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  c.brush.style = TBrushStyle::Clear;
  c.transparentText = true;
  for (const TDViewDamageR& m : damageMarkers->markers) {
    if (m.life <= 0) continue;
    if (m.kind == 1) {
      c.pen.color = m.colour;
      c.Line(ScreenX(m.x1), ScreenY(m.y1), ScreenX(m.x2), ScreenY(m.y2));
    } else if (m.kind == 2) {
      c.font.color = m.colour;
      c.TextOut(ScreenX(m.x1), ScreenY(m.y1), MarkerText(m));
    }
  }
  c.brush.style = TBrushStyle::Solid;
  c.transparentText = wasTransparent;
}

void TForm1::DrawPlanetPanels() {
  if (!InBattle()) return;
  if (selectedPlanet < 0) {
    if (upgradeMenu) upgradeMenu->shownPlanet = -1;
  } else {
    DrawPlanetPanel(selectedPlanet);
    UpgradeMenuAtPlanet(selectedPlanet);
  }
  if (hoverPlanet >= 0 && hoverPlanet != selectedPlanet) DrawPlanetPanel(hoverPlanet);
  if (dragMode == 2) DrawDragRange();
  DrawRefusedRange();
}

void TForm1::DrawPlanetPanel(int planet) {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return;
  const TField& field = *levels->field;
  const TPlanet& p = (*field.planets)[planet];
  int x = ScreenX(p.posX) + 20;
  int y = ScreenY(p.posY) + 20;
  if (x < 0) x = 10;
  if (y < 0) y = 10;
  if (x + 100 > screenWidth) x = screenWidth - 110;
  if (y + 70 > screenHeight) y = screenHeight - 70;

  ClearScratch(*panelBitmap, 100, 50);
  TCanvas& c = panelBitmap->Canvas();
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.font.color = clBlack;
  c.pen.color = RGB(0, 128, 0);
  c.Rectangle(60, 5, 60 + ScreenLength(p.shipLife / 4.0), 11);
  c.TextOut(0, 0, "Здоровье");
  c.pen.color = RGB(0, 255, 0);
  c.Rectangle(60, 15, 60 + ScreenLength(p.shipPower * 4.0), 21);
  c.TextOut(0, 12, "Живучесть");
  c.pen.color = RGB(0, 128, 128);
  const int s = ScreenLength(p.speed * 4.0);
  c.Rectangle(60, 25, 60 + s, 31);
  c.TextOut(0, 24, "Скорость " + std::to_string(nint(s / 4.0)));
  c.pen.color = RGB(0, 128, 0);
  c.TextOut(0, 37, "Owned " + std::to_string(p.defenders) + " / " + std::to_string(p.attackers));
  // One line per ship factory on the planet: its countdown to the next ship.
  // Upgrades fill the lowest free slots, so the walk stops after the last
  // occupied one.
  const TUpgradesAll& registry = *field.upgrades;
  int left = registry.CountMinusOne() + 1;
  int row = 0;
  for (int slot = 0; slot < kUpgradeSlots && left > 0; ++slot) {
    const TUpgradeBase* u = registry.At(slot);
    if (!u) continue;
    --left;
    if (u->planetIndex != planet || (u->kind != 4 && u->kind != 13 && u->kind != 14)) continue;
    c.Line(0, row, u->delay, row);
    ++row;
  }
  BlendBitmap(x, y, 0, 0, 0, 70, *panelBitmap, *backBuffer, 0, 0, 100, 50);
}

void TForm1::DrawDragRange() {
  if (!InBattle() || !TPlanets::ValidIndex(dragSource)) return;
  const TPlanet& p = (*levels->field->planets)[dragSource];
  const int range = ScreenLength(p.speed * 100.0 * screenHeight / viewSpanY);
  const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
  const double dx = mouseX - sx, dy = mouseY - sy;
  if (std::sqrt(dx * dx + dy * dy) > range) return;
  TCanvas& c = backBuffer->Canvas();
  c.pen.color = SideColor(p.side);
  c.Line(sx, sy, mouseX, mouseY);
  c.brush.style = TBrushStyle::Clear;
  c.pen.color = kRangeColour;
  for (int r = range; r <= range + 2; ++r) c.Ellipse(sx - r, sy - r, sx + r, sy + r);
  c.brush.style = TBrushStyle::Solid;
}

std::array<std::string, 3> TForm1::BattleClockTexts(int seconds) {
  const int t = std::max(seconds, 0);
  const int hours = t / 3600;
  const int minutes = t % 3600 / 60;
  return {TwoDigits(hours) + " :", TwoDigits(minutes) + " :", TwoDigits(t % 60)};
}

TFont TForm1::BattleClockFont() {
  TFont f;
  f.name = "MS Sans Serif";
  f.size = 5;
  f.bold = true;
  f.color = clBlack;
  return f;
}

void TForm1::DrawBattleClock() {
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  const TFont wasFont = c.font;
  c.transparentText = true;
  c.font = BattleClockFont();
  const auto texts = BattleClockTexts(informer->battleTime);
  c.TextOut(screenWidth - 70, 5, "Время");
  c.TextOut(screenWidth - 70, 20, texts[0]);
  c.TextOut(screenWidth - 55, 20, texts[1]);
  c.TextOut(screenWidth - 40, 20, texts[2]);
  // A faster game says so under its clock.
  if (worldTicksPerFrame > 1) c.TextOut(screenWidth - 70, 35, "x" + std::to_string(worldTicksPerFrame));
  c.font = wasFont;
  c.transparentText = wasTransparent;
}

void TForm1::DrawUpgradeList() {
  if (!showUpgradeMarks || !upgradeMenu) return;
  TCanvas& c = backBuffer->Canvas();
  c.font.color = clBlack;
  const auto& list = showUpgradeMarks2 ? informer->unlocked : informer->unlockable;
  for (int i = 0; i <= 3; ++i) {
    for (int j = 1; j <= 10; ++j) {
      const int kind = list[static_cast<size_t>(i * 10 + j)];
      if (kind <= 0 || kind > kCatalogueHigh) continue;
      const TUpgradeDescriptor& entry = UpgradeCatalogue[static_cast<size_t>(kind)];
      upgradeMenu->DrawIconAt(c, kind, 190 + 220 * i, 10 + 50 * j);
      const int tx = 210 + 220 * i;
      c.TextOut(tx, 50 * j - 5, entry.name);
      c.TextOut(tx, 50 * j + 9, entry.description);
      c.TextOut(tx, 50 * j + 20, "Fly " + std::to_string(entry.shipCost));
    }
  }
}

void TForm1::UpgradeMenuAtPlanet(int planet) {
  if (!upgradeMenu || !InBattle() || !TPlanets::ValidIndex(planet)) return;
  TField& field = *levels->field;
  upgradeMenu->Fill(planet, *field.upgrades, *field.planets);
  const TPlanet& p = (*field.planets)[planet];
  const int ox = ScreenX(p.posX) - kUpgradeMenuDX;
  const int oy = ScreenY(p.posY) - kUpgradeMenuDY;
  upgradeMenu->MouseMove(mouseX - ox, mouseY - oy);
  ClearScratch(*panelBitmap, upgradeMenu->width, upgradeMenu->height);
  upgradeMenu->DrawUpgrades(panelBitmap->Canvas());
  BlendBitmap(ox, oy, 0, 0, 0, 100, *panelBitmap, *backBuffer, 0, 0, upgradeMenu->width, upgradeMenu->height);

  if (!upgradeClickPending) return;
  upgradeClickPending = 0;
  upgradeMenu->Click(mouseX - ox, mouseY - oy);
  const int kind = upgradeMenu->clickedTag;
  if (kind < 1 || kind > kCatalogueHigh) return;
  // The purchase is the battle's: the level controller records and makes
  // it (or refuses it while a replay plays). The arc is filled afresh.
  if (levels->Command(TReplayVerb::Buy, planet, kind)) upgradeMenu->shownPlanet = -1;
}

void TForm1::DrawReplayBanner() {
  if (!levels || !levels->replays->Watching()) return;
  const TDReplays& r = *levels->replays;
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.font.color = RGB(128, 0, 0);
  const long long seconds = levels->worldTick / 20;
  std::string text = "ЗАПИСЬ БОЯ  " + std::to_string(seconds / 60) + ":" + TwoDigits(static_cast<int>(seconds % 60)) +
                     "  тик " + std::to_string(levels->worldTick) + " из " + std::to_string(r.replay.endTick);
  text += r.Held() ? "  запись окончена" : "";
  c.TextOut(10, screenHeight - 130, text);
  c.TextOut(10, screenHeight - 116, "Enter - играть самому с этого места");
  c.transparentText = wasTransparent;
}

void TForm1::StepCameraPan() {
  if (!informer->cameraMoving) return;
  const double dx = informer->cameraTargetX - viewX;
  const double dy = informer->cameraTargetY - viewY;
  double step = std::sqrt(dx * dx + dy * dy) / 8.0;
  if (step < 5) step *= 2;
  const double angle = std::atan2(dy, dx);
  const double incX = std::cos(angle) * step;
  const double incY = std::sin(angle) * step;
  viewX += incX;
  viewY += incY;
  if (std::fabs(incX) < 0.2 && std::fabs(incY) < 0.2) {
    informer->cameraMoving = 0;
    viewX = informer->cameraTargetX;
    viewY = informer->cameraTargetY;
  }
}

void TForm1::DrawMenusLayer() {
  StepCameraPan();
  if (topMenu) {
    ClearScratch(*panelBitmap, topMenu->width, topMenu->height);
    topMenu->Draw(panelBitmap->Canvas());
    BlendBitmap(kTopMenuX, kTopMenuY, 0, 0, 0, kTopMenuIntensity, *panelBitmap, *backBuffer, 0, 0, topMenu->width,
                topMenu->height);
  }
  if (paused && achViewerOpen && achievementViewer && levels) {
    ClearScratch(*panelBitmap, achievementViewer->width, achievementViewer->height);
    achievementViewer->Draw(panelBitmap->Canvas(), *levels);
    BlendBitmap(kAchViewerX, kAchViewerY, 0, 0, 0, kAchViewerIntensity, *panelBitmap, *backBuffer, 0, 0,
                achievementViewer->width, achievementViewer->height);
  }
  DrawPlanetMenu();
  if (NetworkMenuOpen()) {
    DrawNetworkMenu();
  } else if (paused && !achViewerOpen && mainMenu) {
    mainMenu->SetPage(informer->menuPage);
    ClearScratch(*panelBitmap, mainMenu->width, mainMenu->height);
    mainMenu->Draw(panelBitmap->Canvas());
    BlendBitmap(kMainMenuX, kMainMenuY, 0, 0, 0, kMainMenuIntensity, *panelBitmap, *backBuffer, 0, 0,
                mainMenu->width, mainMenu->height);
  }
}

void TForm1::DrawTestMenu() {
  if (!testMenu) return;
  testMenu->MouseMove(mouseX - kTestMenuX, mouseY - kTestMenuY);
  ClearScratch(*panelBitmap, kTestMenuWidth, kTestMenuHeight);
  TCanvas& c = panelBitmap->Canvas();
  testMenu->Draw(c);
  c.font.color = clBlack;
  BlendBitmap(kTestMenuX, kTestMenuY, 0, 0, 0, kTestMenuIntensity, *panelBitmap, *backBuffer, 0, 0, kTestMenuWidth,
              kTestMenuHeight);
}
