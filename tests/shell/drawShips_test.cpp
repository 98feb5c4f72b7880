// Ship drawing on real pixels of a headless window's back buffer.
#include <gtest/gtest.h>

#include "shellBattle.h"

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/MathUtil.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"

namespace {

enum class Look { Nothing, Sprite, Circle, Dot };

class DrawShipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    StartShellBattle(*form);
    ASSERT_EQ(screenWidth, 500);
    ASSERT_EQ(screenHeight, 500);
    // One world unit per pixel, world point = screen point.
    form->viewX = 250;
    form->viewY = 250;
    form->scale = 1.0;
    form->zoomSteps = 30;
    ships().ClearAll();
    informer->playerSide = 1;
    form->playerSide = 1;
    Clear();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }

  TFlyers& ships() { return *form->levels->field->flyers; }
  TPlanets& planets() { return *form->levels->field->planets; }

  // A live ship in flight (always visible) at a screen point.
  TFlyer& Ship(int slot, float x, float y, int side) {
    TFlyer& f = ships()[slot];
    f.alive = 1;
    f.event = 1;
    f.posX = x;
    f.posY = y;
    f.side = side;
    f.planet = -1;
    f.fuel = 200;
    f.fuelMax = 170;
    f.shieldTotal = 100.0f;
    f.rank = -1;
    return f;
  }

  void Clear() { TForm1::FillCanvas(form->backBuffer->Canvas(), clWhite); }
  TColor P(int x, int y) { return form->backBuffer->Canvas().Pixel(x, y); }
  bool AllWhite() {
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (P(x, y) != clWhite) return false;
    return true;
  }
  // What was drawn for a ship at (x, y) of the given side colour.
  Look At(int x, int y, TColor side) {
    if (P(x - 3, y) == clSilver) return Look::Circle;
    if (P(x, y) == side && P(x + 1, y) == clWhite && P(x - 1, y - 1) == side) return Look::Dot;
    if (P(x, y) != clWhite) return Look::Sprite;
    return Look::Nothing;
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace

// The 1001st drawn ship of a side is a plain circle, the 2001st a dot;
// other sides count on their own, and the counts start afresh each frame.
TEST_F(DrawShipsTest, CrowdingThresholdsPerSide) {
  const TColor red = SideColor(2);
  for (int i = 0; i < 2100; ++i) Ship(i, 400, 400, 2);
  Ship(999, 50, 50, 2);    // 1000th
  Ship(1000, 80, 50, 2);   // 1001st
  Ship(1999, 110, 50, 2);  // 2000th
  Ship(2000, 140, 50, 2);  // 2001st
  Ship(2099, 170, 50, 2);  // 2100th
  Ship(2100, 200, 50, 3);  // first of side 3
  for (int frame = 0; frame < 2; ++frame) {
    Clear();
    form->DrawShips();
    EXPECT_EQ(At(50, 50, red), Look::Sprite) << frame;
    EXPECT_EQ(At(80, 50, red), Look::Circle) << frame;
    EXPECT_EQ(P(80, 50), red);
    EXPECT_EQ(At(110, 50, red), Look::Circle) << frame;
    EXPECT_EQ(At(140, 50, red), Look::Dot) << frame;
    EXPECT_EQ(At(170, 50, red), Look::Dot) << frame;
    EXPECT_EQ(At(200, 50, SideColor(3)), Look::Sprite) << frame;
  }
}

TEST_F(DrawShipsTest, FarZoomDrawsPlainCircles) {
  Ship(0, 100, 100, 1);
  form->zoomSteps = 19;
  form->DrawShips();
  EXPECT_EQ(At(100, 100, clBlue), Look::Circle);
  Clear();
  form->zoomSteps = 20;
  form->DrawShips();
  EXPECT_EQ(At(100, 100, clBlue), Look::Sprite);
}

// A ship 11 pixels from an edge is drawn; at 10 it is not.
TEST_F(DrawShipsTest, EdgeMarginOf11Pixels) {
  struct Case {
    float x, y;
    bool drawn;
  };
  const Case cases[] = {
      {11, 250, true},  {10, 250, false}, {489, 250, true}, {490, 250, false},
      {250, 11, true},  {250, 10, false}, {250, 489, true}, {250, 490, false},
  };
  for (const Case& c : cases) {
    Clear();
    ships().ClearAll();
    Ship(0, c.x, c.y, 1);
    form->DrawShips();
    EXPECT_EQ(AllWhite(), !c.drawn) << c.x << "," << c.y;
    if (c.drawn) {
      EXPECT_NE(P(static_cast<int>(c.x), static_cast<int>(c.y)), clWhite);
    }
  }
}

// Ships at a planet the player has never reached are hidden unless they
// are the player's; ships in flight are always shown.
TEST_F(DrawShipsTest, VisibilityAtUnvisitedPlanets) {
  planets()[4].visited = 0;
  TFlyer& enemy = Ship(0, 100, 100, 2);
  enemy.planet = 4;
  TFlyer& mine = Ship(1, 200, 100, 1);
  mine.planet = 4;
  form->DrawShips();
  EXPECT_EQ(At(100, 100, clRed), Look::Nothing);
  EXPECT_EQ(At(200, 100, clBlue), Look::Sprite);
  Clear();
  enemy.planet = -1;
  form->DrawShips();
  EXPECT_EQ(At(100, 100, clRed), Look::Sprite);
  Clear();
  enemy.planet = 4;
  planets()[4].visited = 1;
  form->DrawShips();
  EXPECT_EQ(At(100, 100, clRed), Look::Sprite);
}

// The paths overlay: a line from the ship toward its planet that stops 10
// world units short, blue for the player's ships and red for others.
TEST_F(DrawShipsTest, PathsOverlay) {
  form->showPaths = 1;
  planets()[4].posX = 250;
  planets()[4].posY = 100;
  planets()[4].visited = 1;
  Ship(0, 100, 100, 1).planet = 4;
  Ship(1, 100, 300, 2);  // in flight: no line
  form->scale = 2.0;                 // the stop is 10 world units: 20 pixels
  form->viewX = 175;
  form->viewY = 75;
  // Ship 0 at screen (100, 300), the planet at (400, 300), ship 1 at
  // (100, 350).
  ships()[1].posY = 125;
  form->DrawShips();
  EXPECT_EQ(P(250, 300), clBlue);
  EXPECT_EQ(P(379, 300), clBlue);
  EXPECT_EQ(P(380, 300), clWhite);
  EXPECT_EQ(P(395, 300), clWhite);
  EXPECT_EQ(P(150, 350), clWhite);
  Clear();
  ships()[0].side = 2;
  form->DrawShips();
  EXPECT_EQ(P(250, 300), clRed);
}

TEST_F(DrawShipsTest, StrongShieldGetsARedRing) {
  Ship(0, 100, 100, 1).shieldTotal = 200.0f;
  Ship(1, 200, 100, 1).shieldTotal = 201.0f;
  form->DrawShips();
  // Left of centre on the ring: the sprite's light edge leaves green alone.
  EXPECT_GT(GetGValue(P(97, 100)), 200);
  EXPECT_EQ(GetRValue(P(197, 100)), GetRValue(P(97, 100)));
  EXPECT_LT(GetGValue(P(197, 100)), 20);
}

// Fuel shows as sprite strength: 35 % below 90, 59 % below the ceiling,
// full strength at it.
TEST_F(DrawShipsTest, FuelSetsSpriteStrength) {
  Ship(0, 100, 100, 1).fuel = 89;
  Ship(1, 150, 100, 1).fuel = 90;
  Ship(2, 200, 100, 1).fuel = 169;
  Ship(3, 250, 100, 1).fuel = 170;
  form->DrawShips();
  const int src = GetRValue(form->spriteBitmap->Canvas().Pixel(5, 5));
  ASSERT_LT(src, 200);
  EXPECT_EQ(GetRValue(P(100, 100)), 255 - nint((255 - src) * 35 / 100.0));
  EXPECT_EQ(GetRValue(P(150, 100)), 255 - nint((255 - src) * 59 / 100.0));
  EXPECT_EQ(GetRValue(P(200, 100)), 255 - nint((255 - src) * 59 / 100.0));
  EXPECT_EQ(GetRValue(P(250, 100)), src);
}

// The sprite row is worked out once and kept until reset to -1.
TEST_F(DrawShipsTest, RankCacheChoosesTheSprite) {
  TFlyer& fresh = Ship(0, 100, 100, 1);
  TFlyer& veteran = Ship(1, 200, 100, 1);
  veteran.rank = 2;
  form->DrawShips();
  EXPECT_EQ(fresh.rank, 0);
  EXPECT_EQ(veteran.rank, 2);
  // The second veteran sprite has a bar across its top, the plain one not.
  EXPECT_EQ(P(95, 97), clWhite);
  EXPECT_NE(P(195, 97), clWhite);
}

TEST_F(DrawShipsTest, DeadShipsAreNotDrawn) {
  Ship(0, 100, 100, 1).alive = 0;
  form->DrawShips();
  EXPECT_TRUE(AllWhite());
}
