// Battle overlays and the menu layer on real pixels of a headless window's
// back buffer.
#include <gtest/gtest.h>

#include "shellBattle.h"

#include <array>
#include <string>

#include "battle/field.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/DViewDamage.h"

namespace {

constexpr int kA = 0, kB = 1;
// The green outline of the panel's first bar, laid at 70 % on white.
constexpr TColor kPanelGreen = RGB(77, 166, 77);
constexpr TColor kRange = RGB(210, 47, 91);

class OverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    StartShellBattle(*form);
    informer->cameraMoving = 0;  // the view is placed here, not panned
    ASSERT_EQ(screenWidth, 500);
    ASSERT_EQ(screenHeight, 500);
    // One world unit per pixel: a world point is its screen point.
    form->viewX = form->viewY = 250;
    form->viewSpanX = form->viewSpanY = 500;
    form->scale = 1.0;
    ships().ClearAll();
    for (int i = 0; i < kPlanetCount; ++i) {
      planets()[i].posX = -5000.0f - 100.0f * i;
      planets()[i].posY = -5000.0f;
    }
    upgradeMenu->shownPlanet = -1;
    Clear();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }

  TPlanets& planets() { return *form->levels->field->planets; }
  TFlyers& ships() { return *form->levels->field->flyers; }
  void Place(int i, float x, float y) {
    planets()[i].posX = x;
    planets()[i].posY = y;
    planets()[i].side = 1;
    planets()[i].speed = 1.0f;
    planets()[i].shipLife = 100.0f;
  }
  void Clear() { TForm1::FillCanvas(form->backBuffer->Canvas(), clWhite); }
  TColor P(int x, int y) { return form->backBuffer->Canvas().Pixel(x, y); }
  int CountColour(TColor c) {
    int n = 0;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x) n += P(x, y) == c;
    return n;
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(OverlaysTest, PanelStaysInsideThePaintBox) {
  struct Case {
    const char* where;
    float px, py;
    int x, y;  // expected panel origin
  };
  const Case cases[] = {
      {"middle", 200, 200, 220, 220}, {"left", -40, 200, 10, 220},   {"top", 200, -40, 220, 10},
      {"right", 450, 200, 390, 220},  {"bottom", 200, 450, 220, 430},
  };
  for (const Case& c : cases) {
    Clear();
    Place(kA, c.px, c.py);
    form->selectedPlanet = -1;
    form->hoverPlanet = kA;
    form->DrawPlanetPanels();
    EXPECT_EQ(P(c.x + 60, c.y + 5), kPanelGreen) << c.where;
    EXPECT_EQ(P(c.x + 60 + 25, c.y + 5), clWhite) << c.where << ": the bar is a quarter of the ship life long";
  }
}

TEST_F(OverlaysTest, HoveredSelectedPlanetHasOnePanel) {
  Place(kA, 200, 300);
  Place(kB, 400, 100);
  upgradeMenu->FillOffer(kA, {});  // an empty arc draws nothing over the panels
  form->selectedPlanet = kA;
  form->hoverPlanet = kA;
  form->DrawPlanetPanels();
  EXPECT_EQ(P(280, 325), kPanelGreen) << "a second panel would darken it further";
  EXPECT_EQ(P(390 + 60, 120 + 5), clWhite);
  // Hovering another planet adds its panel.
  Clear();
  form->hoverPlanet = kB;
  form->DrawPlanetPanels();
  EXPECT_EQ(P(280, 325), kPanelGreen);
  EXPECT_EQ(P(390 + 60, 120 + 5), kPanelGreen);
  // No planet selected: the arc forgets its planet.
  form->selectedPlanet = -1;
  form->DrawPlanetPanels();
  EXPECT_EQ(upgradeMenu->shownPlanet, -1);
}

TEST_F(OverlaysTest, DragRangeShowsOnlyWithTheCursorInsideTheRange) {
  Place(kA, 200, 200);  // speed 1: a range of 100 pixels at this view
  form->dragMode = 2;
  form->dragSource = kA;
  struct Case {
    int mx, my;
    bool shown;
  };
  for (const Case c : {Case{299, 200, true}, Case{300, 200, true}, Case{301, 200, false}, Case{272, 272, false},
                       Case{200, 130, true}}) {
    Clear();
    form->mouseX = c.mx;
    form->mouseY = c.my;
    form->DrawPlanetPanels();
    EXPECT_EQ(CountColour(kRange) > 0, c.shown) << c.mx << "," << c.my;
    // The order line in the side colour (blue) halfway to the cursor.
    EXPECT_EQ(P((200 + c.mx) / 2, (200 + c.my) / 2) == clBlue, c.shown) << c.mx << "," << c.my;
  }
  // The three rings reach out to the range plus 2.
  Clear();
  form->mouseX = 250;
  form->mouseY = 200;
  form->DrawPlanetPanels();
  EXPECT_EQ(P(200, 200 - 102), kRange);
  EXPECT_NE(P(200, 200 - 103), kRange);
  // No drag source, nothing.
  Clear();
  form->dragSource = -1;
  form->DrawPlanetPanels();
  EXPECT_EQ(CountColour(kRange), 0);
}

TEST_F(OverlaysTest, ARefusedOrderShowsTheRangeInRedForASecond) {
  Place(kA, 200, 200);  // speed 1: a range of 100 pixels at this view
  Place(kB, 400, 200);
  form->pb1MouseMove(0, 200, 200);
  form->pb1MouseDown(mbLeft, 0, 200, 200);
  form->pb1MouseMove(0, 400, 200);
  form->pb1MouseUp(mbLeft, 0, 400, 200);
  // Twenty frames of three red rings out to the range plus 2, then none.
  for (int frame = 0; frame < 21; ++frame) {
    Clear();
    form->DrawPlanetPanels();
    const bool shown = frame < 20;
    EXPECT_EQ(P(200, 200 - 102) == clRed, shown) << frame;
    EXPECT_EQ(P(200 - 101, 200) == clRed, shown) << frame;
    EXPECT_NE(P(200, 200 - 103), clRed) << frame;
  }
}

TEST_F(OverlaysTest, BattleClock) {
  using Texts = std::array<std::string, 3>;
  EXPECT_EQ(TForm1::BattleClockTexts(0), (Texts{"00 :", "00 :", "00"}));
  EXPECT_EQ(TForm1::BattleClockTexts(3909), (Texts{"01 :", "05 :", "09"}));
  EXPECT_EQ(TForm1::BattleClockTexts(10 * 3600 + 59 * 60 + 10), (Texts{"10 :", "59 :", "10"}));
  // On pixels: the caption stays, the digits change, in the top-right corner.
  auto region = [&](int y0, int y1) {
    std::string s;
    for (int y = y0; y < y1; ++y)
      for (int x = screenWidth - 75; x < screenWidth; ++x) s += P(x, y) == clWhite ? '.' : '#';
    return s;
  };
  informer->battleTime = 0;
  form->DrawBattleClock();
  const std::string caption0 = region(0, 19), digits0 = region(19, 36);
  Clear();
  informer->battleTime = 3909;
  form->DrawBattleClock();
  EXPECT_EQ(region(0, 19), caption0);
  EXPECT_NE(region(19, 36), digits0);
  EXPECT_NE(digits0.find('#'), std::string::npos);
  EXPECT_NE(caption0.find('#'), std::string::npos);
  EXPECT_EQ(region(40, 60).find('#'), std::string::npos);
}

TEST_F(OverlaysTest, BattleClockFieldsStandApart) {
  // The fields are laid 15 px apart; each, its " :" included, fits there
  // (every digit of the font is as wide as "0", so these cover them all).
  constexpr int kStep = 15;
  TCanvas& c = form->backBuffer->Canvas();
  const TFont canvasFont = c.font;
  c.font = TForm1::BattleClockFont();
  for (const int seconds : {0, 3909, 8 * 3600 + 48 * 60 + 28, 99 * 3600 + 59 * 60 + 59}) {
    for (const std::string& field : TForm1::BattleClockTexts(seconds)) {
      EXPECT_GT(c.TextWidth(field), 0) << field;
      EXPECT_LE(c.TextWidth(field), kStep) << field << " at " << seconds << " s";
    }
  }
  const int secondsWidth = c.TextWidth("88");
  c.font = canvasFont;

  // On pixels, in the row of the digits: the clock ends where its seconds
  // end, and a clear column parts each colon from the next field.
  informer->battleTime = 8 * 3600 + 48 * 60 + 28;
  form->DrawBattleClock();
  auto inkIn = [&](int x) {
    for (int y = 19; y < 36; ++y)
      if (P(x, y) != clWhite) return true;
    return false;
  };
  const int left = screenWidth - 70;
  int right = left;
  for (int x = left; x < screenWidth; ++x)
    if (inkIn(x)) right = x;
  EXPECT_LE(right, left + 2 * kStep + secondsWidth);
  EXPECT_GE(right, left + 2 * kStep + secondsWidth - 3);
  for (const int next : {left + kStep, left + 2 * kStep}) {
    EXPECT_FALSE(inkIn(next - 1)) << "column " << next - 1;
    EXPECT_TRUE(inkIn(next - 2) || inkIn(next - 3)) << "the colon before " << next;
  }
  EXPECT_EQ(c.font.size, canvasFont.size) << "the canvas's font is given back";
}

TEST_F(OverlaysTest, DamageMarkersAreHiddenFarOutButStillAge) {
  TFlyers& ships = this->ships();
  Place(kA, 200, 200);
  for (int i : {0, 1}) {
    TFlyer& f = ships[i];
    f.alive = 1;
    f.event = 1;
    f.planet = kA;
    f.side = i + 1;
    f.posX = 150.0f + 100.0f * i;
    f.posY = 200.0f;
  }
  damageMarkers->AddHit(ships, planets(), RGB(0, 200, 0), 12, 0, 1);
  form->viewSpanX = 701;
  form->DrawDamageMarkers();
  EXPECT_EQ(CountColour(RGB(0, 200, 0)), 0);
  int lineLife = -1;
  for (const auto& m : damageMarkers->markers)
    if (m.kind == 1 && m.life > 0) lineLife = m.life;
  EXPECT_EQ(lineLife, 9);
  form->viewSpanX = 700;
  form->DrawDamageMarkers();
  EXPECT_EQ(P(200, 200), RGB(0, 200, 0)) << "the shot line";
  EXPECT_GT(CountColour(RGB(0, 200, 0)), 60);
}

TEST_F(OverlaysTest, MenuLayerLaysTheTopMenuAlwaysAndTheMainMenuWhenPaused) {
  // Silver at 75 % and navy at 70 % over white.
  const TColor topBack = RGB(208, 208, 208), mainBack = RGB(77, 77, 166);
  form->DrawMenusLayer();
  EXPECT_EQ(P(420, 20), topBack);
  EXPECT_EQ(P(470, 410), clWhite);
  form->paused = 1;
  form->DrawMenusLayer();
  EXPECT_EQ(P(470, 410), mainBack);
  EXPECT_EQ(P(470, 462), clWhite) << "nothing beyond the menu's lower edge";
}

// An arc with nothing to buy says why, in the player view only, beside the
// arc: the first victory that grants something while nothing is granted,
// that everything is bought on a planet that holds all its arc would offer,
// the map's victories otherwise, and the planet's owner on another's planet.
TEST_F(OverlaysTest, AnEmptyArcSaysWhyThereIsNothingToBuy) {
  Place(kA, 250, 300);
  Place(kB, 250, 150);
  planets()[kB].side = 2;
  informer->unlocked.fill(-1);
  for (int j = 0; j < kLevelSlots; ++j)
    if (TDLevel* level = form->levels->levelDescs[static_cast<size_t>(j)].get()) {
      level->open = 0;
      level->condKind.fill(-1);
    }
  TDLevel& granting = *form->levels->levelDescs[4];
  granting.open = 1;
  granting.won = 0;
  granting.condLevel[1] = 4;
  granting.condKind[1] = kGrantConditionKind;
  granting.condValue[1] = 13;

  // Non-white pixels of the arc's box above the planet, and the note the
  // frame shows for it.
  auto drawnAbove = [&](int planet) {
    upgradeMenu->shownPlanet = -1;
    Clear();
    form->UpgradeMenuAtPlanet(planet);
    const int py = static_cast<int>(planets()[planet].posY);
    int n = 0;
    for (int y = py - 100; y < py - 40; ++y)
      for (int x = 120; x < 380; ++x) n += P(x, y) != clWhite;
    return n;
  };
  auto note = [&](int planet) {
    std::string text;
    for (const TTipLine& line : form->ArcTipLines(planet)) text += (text.empty() ? "" : " ") + line.text;
    return text;
  };
  EXPECT_EQ(drawnAbove(kA), 0) << "the developer view's empty arc draws nothing";
  EXPECT_EQ(note(kA), "");

  form->settings.view = TGameView::Player;
  form->ApplyView();
  EXPECT_EQ(drawnAbove(kA), 0) << "the note stands in its own box, not on the arc";
  EXPECT_EQ(note(kA), "Пока нечего купить: первое улучшение откроет победа на уровне 5");
  drawnAbove(kB);
  EXPECT_EQ(note(kB), "Улучшения покупаются только на своих планетах");

  // The only upgrade offered, bought: the planet holds it.
  informer->unlocked[1] = 13;
  TUpgradesAll& registry = *form->levels->field->upgrades;
  ASSERT_GE(registry.CreateUpgrade(13, -1, kA), 0);
  drawnAbove(kA);
  ASSERT_TRUE(upgradeMenu->Empty());
  EXPECT_EQ(note(kA), "Здесь всё куплено: новые улучшения открываются победами на карте");
  // Something granted that this planet is not offered: the map's victories.
  informer->unlocked[1] = 62;  // the teleport's end, offered only with its start
  drawnAbove(kA);
  ASSERT_TRUE(upgradeMenu->Empty());
  EXPECT_EQ(note(kA), "Пока нечего купить: улучшения открываются победами на карте");

  // An arc that offers something has no note.
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {4});
  form->pb1MouseMove(0, 2, 2);
  form->UpgradeMenuAtPlanet(kA);
  EXPECT_TRUE(form->ArcTipLines(kA).empty());
}

// The player view's arc tooltip: the pointed button's name, description
// and price in an opaque box of its own, beside the arc and off the planet,
// its panel and the arc's buttons, drawn over everything of the battle
// (here a damage number under it); an empty slot has none, while the
// developer view keeps the menu's box with the slot's number.
TEST_F(OverlaysTest, ThePlayerViewsArcTipStandsBesideTheArcOpaqueAndOnTop) {
  Place(kA, 250, 330);
  form->selectedPlanet = kA;
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {4});
  const TForm1::TMenuPlace at = form->ArcPlace(250, 330);
  const TMenuItemRound& slot0 = *upgradeMenu->Slot(0);
  const TMenuItemRound& slot5 = *upgradeMenu->Slot(5);

  // The developer view: the menu's own tooltip, the empty slot's number.
  form->pb1MouseMove(0, at.x + slot5.x, at.y + slot5.y);
  form->Timer1Timer();
  EXPECT_EQ(upgradeMenu->hint, "5");
  EXPECT_EQ(form->ArcTipBox().right, 0) << "no box of the window's own";

  form->settings.view = TGameView::Player;
  form->ApplyView();
  upgradeMenu->FillOffer(kA, {4});
  form->Timer1Timer();
  EXPECT_EQ(form->ArcTipBox().right, 0) << "an empty slot shows no tooltip";
  EXPECT_TRUE(form->ArcTipLines(kA).empty());

  form->pb1MouseMove(0, at.x + slot0.x, at.y + slot0.y);
  form->Timer1Timer();
  const std::vector<TTipLine> lines = form->ArcTipLines(kA);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().text, slot0.caption);
  EXPECT_TRUE(lines.front().bold);
  EXPECT_EQ(lines.back().text, "Требуется кораблей " + std::to_string(UpgradeCatalogue[4].shipCost));
  const TRect box = form->ArcTipBox();
  ASSERT_GT(box.right, box.left);
  EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= screenWidth && box.bottom <= screenHeight);
  const TRect avoid = form->ArcTipAvoid(kA);
  EXPECT_FALSE(Overlaps(box, avoid)) << "the planet, its panel and the arc's buttons stay clear";
  EXPECT_TRUE(Overlaps(avoid, form->PlanetPanelBox(kA)));
  EXPECT_LE(avoid.left, at.x + slot0.x - slot0.radius);

  // Opaque: its margin is its own colour throughout.
  const TColor back = P(box.left + 2, box.top + 2);
  EXPECT_EQ(back, RGB(250, 250, 244));
  int other = 0;
  for (int x = box.left + 2; x < box.right - 2; ++x)
    for (int y = box.top + 1; y < box.top + 4; ++y) other += P(x, y) != back;
  EXPECT_EQ(other, 0);

  // A damage number where the box stands: the frame draws the box over it.
  auto redInBox = [&] {
    int n = 0;
    for (int x = box.left; x < box.right; ++x)
      for (int y = box.top; y < box.bottom; ++y) {
        const TColor c = P(x, y);
        n += GetRValue(c) > 150 && GetGValue(c) < 120 && GetBValue(c) < 120;
      }
    return n;
  };
  TDViewDamageR& marker = damageMarkers->markers[0];
  marker.life = 50;
  marker.kind = 2;
  marker.colour = clRed;
  marker.amount = 888;
  marker.x1 = static_cast<float>(box.left + 10);
  marker.y1 = static_cast<float>(box.top + 4);
  form->Timer1Timer();
  ASSERT_EQ(form->ArcTipBox().top, box.top);
  EXPECT_EQ(redInBox(), 0);
  form->DrawDamageMarkers();
  EXPECT_GT(redInBox(), 10) << "the number does lie under the box";
}
