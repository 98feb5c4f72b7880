// Battle overlays (planet panels, the drag range, damage markers, the clock,
// the upgrade table), the upgrade arc of the selected planet and the menu
// layer with the camera pan.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "window1.h"
#include "battle/field.h"
#include "campaign/DGrants.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "ui/DMenu.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuMain.h"
#include "shell/emptyArc.h"
#include "shell/netPlay.h"
#include "shell/tipBox.h"
#include "ui/DMenuPlanet.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/DViewDamage.h"

namespace {
// Menu offsets on the paint box and their blend strengths.
constexpr int kTopMenuX = 150, kTopMenuY = 0, kTopMenuIntensity = 75;
constexpr int kMainMenuX = 270, kMainMenuY = 160, kMainMenuIntensity = 70;
// The network pages stand in the main menu's place.
constexpr int kNetMenuX = 270, kNetMenuY = 160, kNetMenuIntensity = 80;
constexpr int kAchViewerX = 70, kAchViewerY = 60, kAchViewerIntensity = 99;
constexpr int kTestMenuX = 270, kTestMenuY = 160, kTestMenuIntensity = 90;
constexpr int kPlanetMenuIntensity = 99;
constexpr int kTestMenuWidth = 425, kTestMenuHeight = 500;
// The upgrade arc's point (140, 100) lies on the planet.
constexpr int kUpgradeMenuDX = 140, kUpgradeMenuDY = 100;

constexpr TColor kRangeColour = RGB(210, 47, 91);

// The arc's tooltip in the player view: its text's width at the HUD's
// scale 1, the room kept round the planet for its orbiting ships, and the
// colours of the name and the price.
constexpr int kArcTipTextWidth = 300;
constexpr int kArcTipShipsRoom = 30;
constexpr TColor kArcTipTitle = RGB(0, 60, 170);
constexpr TColor kArcTipPrice = RGB(90, 90, 90);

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

int TForm1::TMenuPlace::MenuX(int px) const { return static_cast<int>(std::floor((px - x) / scale)); }
int TForm1::TMenuPlace::MenuY(int py) const { return static_cast<int>(std::floor((py - y) / scale)); }

TForm1::TMenuPlace TForm1::PlaceOf(TMenuSlot slot) const {
  TMenuPlace at;
  int w = 0, h = 0;
  switch (slot) {
    case TMenuSlot::Top:
      at = {kTopMenuX, kTopMenuY, 1.0};
      if (topMenu) w = topMenu->width, h = topMenu->height;
      break;
    case TMenuSlot::Main:
      at = {kMainMenuX, kMainMenuY, 1.0};
      if (mainMenu) w = mainMenu->width, h = mainMenu->height;
      break;
    case TMenuSlot::AchViewer:
      at = {kAchViewerX, kAchViewerY, 1.0};
      if (achievementViewer) w = achievementViewer->width, h = achievementViewer->height;
      break;
    case TMenuSlot::Network:
      at = {kNetMenuX, kNetMenuY, 1.0};
      if (netPlay) w = netPlay->menu.width, h = netPlay->menu.height;
      break;
    case TMenuSlot::PlanetMenu:
      // The designer's menus keep their places in both views.
      return {kPlanetMenuX, kPlanetMenuY, 1.0};
    case TMenuSlot::Test:
      return {kTestMenuX, kTestMenuY, 1.0};
  }
  if (!Style().scaledHud || w <= 0 || h <= 0) return at;
  // As large as the HUD, but never larger than the paint box.
  at.scale = std::min({HudScale(), (screenWidth - 8.0) / w, (screenHeight - 8.0) / h});
  at.scale = std::max(at.scale, 0.5);
  const int sw = nint(w * at.scale), sh = nint(h * at.scale);
  at.x = std::max(0, (screenWidth - sw) / 2);
  at.y = slot == TMenuSlot::Top ? 0 : std::max(0, (screenHeight - sh) / 2);
  return at;
}

TForm1::TMenuPlace TForm1::ArcPlace(int sx, int sy) const {
  // The arc belongs to the field around its planet: its size stays in both
  // views.
  return {sx - kUpgradeMenuDX, sy - kUpgradeMenuDY, 1.0};
}

template <class Draw>
void TForm1::ShowMenu(const TMenuPlace& at, int w, int h, int intensity, Draw&& draw) {
  const int pw = nint(w * at.scale), ph = nint(h * at.scale);
  ClearScratch(*panelBitmap, pw, ph);
  TCanvas& c = panelBitmap->Canvas();
  c.SetScale(at.scale);
  draw(c);
  c.SetScale(1.0);
  if (Style().opaqueMenus) {
    // Nothing of the field shows through, and the menu's own colours stay
    // as they are.
    TCanvas& out = backBuffer->Canvas();
    out.copyMode = TCopyMode::Copy;
    out.CopyRect(TRect{at.x, at.y, at.x + pw + 1, at.y + ph + 1}, c, TRect{0, 0, pw + 1, ph + 1});
    return;
  }
  BlendBitmap(at.x, at.y, 0, 0, 0, intensity, *panelBitmap, *backBuffer, 0, 0, pw, ph);
}

void TForm1::ShowNetworkMenu() {
  TMenu& m = netPlay->menu;
  ShowMenu(PlaceOf(TMenuSlot::Network), m.width, m.height, kNetMenuIntensity, [&](TCanvas& c) { m.Draw(c); });
}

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

TRect TForm1::PlanetPanelBox(int planet) const {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return {};
  const TPlanet& p = (*levels->field->planets)[planet];
  // The player view's panel grows with the HUD; 1 is the developer's.
  const double hud = HudScale();
  const int w = nint(100 * hud), h = nint(50 * hud);
  int x = ScreenX(p.posX) + nint(20 * hud);
  int y = ScreenY(p.posY) + nint(20 * hud);
  if (x < 0) x = 10;
  if (y < 0) y = 10;
  if (x + w > screenWidth) x = screenWidth - w - 10;
  if (y + h + 20 > screenHeight) y = screenHeight - h - 20;
  return {x, y, x + w, y + h};
}

void TForm1::DrawPlanetPanel(int planet) {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return;
  const TField& field = *levels->field;
  const TPlanet& p = (*field.planets)[planet];
  const double hud = HudScale();
  const TRect box = PlanetPanelBox(planet);
  const int x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;

  ClearScratch(*panelBitmap, w, h);
  TCanvas& c = panelBitmap->Canvas();
  c.SetScale(hud);
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.font.color = clBlack;
  c.pen.color = RGB(0, 128, 0);
  c.Rectangle(60, 5, 60 + ScreenLength(p.shipLife / 4.0), 11);
  c.TextOut(0, 0, Tr("Здоровье"));
  c.pen.color = RGB(0, 255, 0);
  c.Rectangle(60, 15, 60 + ScreenLength(p.shipPower * 4.0), 21);
  c.TextOut(0, 12, Tr("Живучесть"));
  c.pen.color = RGB(0, 128, 128);
  const int s = ScreenLength(p.speed * 4.0);
  c.Rectangle(60, 25, 60 + s, 31);
  c.TextOut(0, 24, Format(Tr("Скорость {1}"), nint(s / 4.0)));
  c.pen.color = RGB(0, 128, 0);
  if (Style().playerPanel) {
    // The owner's ships and the others', where the player may see them.
    c.TextOut(0, 37, PlanetCountVisible(planet)
                         ? Format(Tr("Корабли {1} / {2}"), p.defenders, p.attackers)
                         : std::string(Tr("Корабли ?")));
  } else {
    c.TextOut(0, 37, "Owned " + std::to_string(p.defenders) + " / " + std::to_string(p.attackers));
  }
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
  c.SetScale(1.0);
  BlendBitmap(x, y, 0, 0, 0, 70, *panelBitmap, *backBuffer, 0, 0, w, h);
}

void TForm1::DrawDragRange() {
  if (!InBattle() || !TPlanets::ValidIndex(dragSource)) return;
  const TPlanet& p = (*levels->field->planets)[dragSource];
  const int range = ScreenLength(p.speed * 100.0 * screenHeight / viewSpanY);
  const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
  const double dx = mouseX - sx, dy = mouseY - sy;
  if (std::sqrt(dx * dx + dy * dy) > range) return;
  TCanvas& c = backBuffer->Canvas();
  // A send from a group: a line from each of its other planets too.
  if (Style().fleetOrders && dragButton == mbLeft) {
    for (const int other : SendSources(dragSource)) {
      if (other == dragSource) continue;
      const TPlanet& q = (*levels->field->planets)[other];
      c.pen.color = SideColor(q.side);
      c.Line(ScreenX(q.posX), ScreenY(q.posY), mouseX, mouseY);
    }
  }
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
  if (Style().scaledHud) {
    DrawPlayerClock();
    return;
  }
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  const TFont wasFont = c.font;
  c.transparentText = true;
  c.font = BattleClockFont();
  const auto texts = BattleClockTexts(informer->battleTime);
  c.TextOut(screenWidth - 70, 5, Tr("Время"));
  c.TextOut(screenWidth - 70, 20, texts[0]);
  c.TextOut(screenWidth - 55, 20, texts[1]);
  c.TextOut(screenWidth - 40, 20, texts[2]);
  // A faster game says so under its clock.
  if (worldTicksPerFrame > 1) {
    std::string speed = "x";
    speed += std::to_string(worldTicksPerFrame);
    c.TextOut(screenWidth - 70, 35, speed);
  }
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
      c.TextOut(tx, 50 * j - 5, Tr(entry.name));
      c.TextOut(tx, 50 * j + 9, Tr(entry.description));
      c.TextOut(tx, 50 * j + 20, "Fly " + std::to_string(entry.shipCost));
    }
  }
}

void TForm1::UpgradeMenuAtPlanet(int planet) {
  if (!upgradeMenu || !InBattle() || !TPlanets::ValidIndex(planet)) return;
  TField& field = *levels->field;
  upgradeMenu->Fill(planet, *field.upgrades, *field.planets);
  const TPlanet& p = (*field.planets)[planet];
  const TMenuPlace at = ArcPlace(ScreenX(p.posX), ScreenY(p.posY));
  upgradeMenu->MouseMove(at.MenuX(mouseX), at.MenuY(mouseY));
  const int pw = nint(upgradeMenu->width * at.scale), ph = nint(upgradeMenu->height * at.scale);
  ClearScratch(*panelBitmap, pw, ph);
  // The arc lies over the field around its planet: blended, so that the
  // planet shows, in both views.
  panelBitmap->Canvas().SetScale(at.scale);
  upgradeMenu->DrawUpgrades(panelBitmap->Canvas());
  panelBitmap->Canvas().SetScale(1.0);
  BlendBitmap(at.x, at.y, 0, 0, 0, 100, *panelBitmap, *backBuffer, 0, 0, pw, ph);

  if (!upgradeClickPending) return;
  upgradeClickPending = 0;
  upgradeMenu->Click(at.MenuX(mouseX), at.MenuY(mouseY));
  const int kind = upgradeMenu->clickedTag;
  if (kind < 1 || kind > kCatalogueHigh) return;
  // The purchase is the battle's: the level controller records and makes
  // it (or refuses it while a replay plays). The arc is filled afresh.
  if (levels->Command(TReplayVerb::Buy, planet, kind)) {
    upgradeMenu->shownPlanet = -1;
    NoteHintDone("arc");
  }
}

TRect TForm1::ArcTipAvoid(int planet) const {
  if (!InBattle() || !TPlanets::ValidIndex(planet) || !upgradeMenu) return {};
  const TPlanet& p = (*levels->field->planets)[planet];
  const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
  // The disc with room for the ships orbiting it, the planet's panel and
  // the arc's buttons.
  const int r = std::max(PlanetDiscRadius(planet), nint(kArcTipShipsRoom * std::max(scale, 0.2)));
  TRect box = Enclosing(TRect{sx - r, sy - r, sx + r, sy + r}, PlanetPanelBox(planet));
  const TMenuPlace at = ArcPlace(sx, sy);
  for (int n = 0; n < kUpgradeMenuSlots; ++n) {
    const TMenuItemRound* slot = upgradeMenu->Slot(n);
    if (!slot || slot->tag == -1) continue;
    const int cx = at.x + nint(slot->x * at.scale), cy = at.y + nint(slot->y * at.scale);
    const int rr = nint((slot->radius + 1) * at.scale);
    box = Enclosing(box, TRect{cx - rr, cy - rr, cx + rr, cy + rr});
  }
  return box;
}

std::vector<TTipLine> TForm1::ArcTipLines(int planet) const {
  std::vector<TTipLine> lines;
  if (!upgradeMenu) return lines;
  const double s = HudScale();
  const int width = nint(kArcTipTextWidth * s);
  TCanvas& c = backBuffer->Canvas();
  if (const TMenuItemRound* slot = upgradeMenu->PointedOffer()) {
    for (std::string& l : WrapTipText(c, slot->caption, width, s, true)) lines.push_back({std::move(l), true, kArcTipTitle});
    // The upgrade's own text, then the price on the last line.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
      const std::size_t cut = slot->hint.find('\r', from);
      parts.push_back(slot->hint.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
      if (cut == std::string::npos) break;
      from = cut + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::string& l : WrapTipText(c, parts[i], width, s))
        lines.push_back({std::move(l), false, i + 1 == parts.size() ? kArcTipPrice : RGB(20, 20, 20)});
  } else if (upgradeMenu->Empty() && Style().explains) {
    for (std::string& l : WrapTipText(c, EmptyArcNote(planet), width, s)) lines.push_back({std::move(l)});
  }
  return lines;
}

void TForm1::DrawArcTip() {
  arcTipBox_ = TRect{};
  if (!Style().arcTipBoxes || !upgradeMenu || !InBattle() || paused || resultOpen || helpOpen) return;
  // The arc of the selected planet as this frame drew it; a purchase has
  // just emptied it when it is to be filled afresh.
  const int planet = selectedPlanet;
  if (!TPlanets::ValidIndex(planet) || upgradeMenu->shownPlanet != planet) return;
  const std::vector<TTipLine> lines = ArcTipLines(planet);
  if (lines.empty()) return;
  TCanvas& c = backBuffer->Canvas();
  const TTipLayout layout = LayOutTip(lines, c, ArcTipAvoid(planet), screenWidth, screenHeight, HudScale());
  arcTipBox_ = layout.box;
  DrawTip(lines, layout, c);
}

std::string TForm1::EmptyArcNote(int planet) const {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return {};
  const TField& field = *levels->field;
  TEmptyArcFacts facts;
  const int owner = (*field.planets)[planet].side;
  facts.playersPlanet = informer->IsPlayerSide(owner);
  const std::vector<int> bare = field.upgrades->MenuOffer(planet, owner, false);
  facts.offeredWhenBare = std::any_of(bare.begin(), bare.end(), [](int kind) { return kind >= 1; });
  for (int i = 1; i <= 30; ++i) facts.anyGranted = facts.anyGranted || informer->unlocked[static_cast<std::size_t>(i)] > 0;
  // The nearest victory that grants something, named while nothing is.
  for (int j = 0; j < kLevelSlots && facts.firstGrantLevel < 0; ++j) {
    const TDLevel* level = levels->levelDescs[static_cast<std::size_t>(j)].get();
    if (level && level->open && !level->won && LevelGrant(levels->levelDescs, j) > 0) facts.firstGrantLevel = j;
  }
  facts.currentLevel = levels->currentLevel;
  return EmptyArcText(EmptyArcReason(facts), facts.firstGrantLevel);
}

void TForm1::DrawReplayBanner() {
  if (!levels || !levels->replays->Watching()) return;
  const TDReplays& r = *levels->replays;
  TCanvas& c = backBuffer->Canvas();
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.font.color = RGB(128, 0, 0);
  const long long seconds = levels->worldTick / 20;
  const std::string time = std::to_string(seconds / 60) + ":" + TwoDigits(static_cast<int>(seconds % 60));
  c.TextOut(10, screenHeight - 130,
            Format(r.Held() ? Tr("ЗАПИСЬ БОЯ  {1}  тик {2} из {3}  запись окончена") : Tr("ЗАПИСЬ БОЯ  {1}  тик {2} из {3}"),
                   time, levels->worldTick, r.replay.endTick));
  c.TextOut(10, screenHeight - 116, Tr("Enter - играть самому с этого места"));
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
    ShowMenu(PlaceOf(TMenuSlot::Top), topMenu->width, topMenu->height, kTopMenuIntensity,
             [&](TCanvas& c) { topMenu->Draw(c); });
  }
  if (paused && achViewerOpen && achievementViewer && levels) {
    ShowMenu(PlaceOf(TMenuSlot::AchViewer), achievementViewer->width, achievementViewer->height,
             kAchViewerIntensity, [&](TCanvas& c) { achievementViewer->Draw(c, *levels); });
  }
  DrawPlanetMenu();
  if (NetworkMenuOpen()) {
    DrawNetworkMenu();
  } else if (paused && !achViewerOpen && mainMenu) {
    mainMenu->SetPage(informer->menuPage);
    ShowMenu(PlaceOf(TMenuSlot::Main), mainMenu->width, mainMenu->height, kMainMenuIntensity,
             [&](TCanvas& c) { mainMenu->Draw(c); });
  }
}

void TForm1::DrawPlanetMenu() {
  // The menu edits a running battle: once the battle is over (a victory's
  // return to the star map) it closes, since Ctrl+W cannot reach it there
  // and it would keep every click from the star map.
  if (!InBattle()) planetMenuOpen = 0;
  if (!planetMenuOpen || !planetMenu) return;
  ShowMenu(PlaceOf(TMenuSlot::PlanetMenu), planetMenu->width, planetMenu->height, kPlanetMenuIntensity,
           [&](TCanvas& c) {
             planetMenu->DrawParams(c, *levels);
             c.font.color = clBlack;
           });
}

void TForm1::DrawTestMenu() {
  if (!testMenu) return;
  const TMenuPlace at = PlaceOf(TMenuSlot::Test);
  testMenu->MouseMove(at.MenuX(mouseX), at.MenuY(mouseY));
  ShowMenu(at, kTestMenuWidth, kTestMenuHeight, kTestMenuIntensity, [&](TCanvas& c) {
    testMenu->Draw(c);
    c.font.color = clBlack;
  });
}
