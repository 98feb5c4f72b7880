#include <gtest/gtest.h>

#include "shellBattle.h"

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

namespace {
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form.FormCreate();
    StartShellBattle(form);
  }
  void TearDown() override { ShutdownGameUnits(); }
  TNullHost host;
  TForm1 form{&host};
};

void Fill(TBitmap& b, TColor c) {
  b.Canvas().brush.color = c;
  b.Canvas().FillClip();
}
}  // namespace

TEST_F(DrawTest, BlendComputesEachChannelAndClamps) {
  TBitmap src(4, 4), dst(10, 10);
  Fill(dst, RGB(100, 100, 100));
  src.Canvas().SetPixel(0, 0, RGB(255, 255, 255));  // white, tint 0: unchanged
  src.Canvas().SetPixel(1, 0, RGB(0, 0, 0));        // black: darkens by intensity %
  src.Canvas().SetPixel(2, 0, RGB(0, 100, 200));
  form.BlendBitmap(2, 2, 0, 0, 0, 50, src, dst, 0, 0, 2, 0);
  EXPECT_EQ(dst.Canvas().Pixel(2, 2), RGB(100, 100, 100));
  EXPECT_EQ(dst.Canvas().Pixel(3, 2), RGB(0, 0, 0));  // 100 - nint(127.5) clamps at 0
  Fill(dst, RGB(200, 200, 200));
  form.BlendBitmap(2, 2, 0, 0, 0, 50, src, dst, 1, 0, 1, 0);
  EXPECT_EQ(dst.Canvas().Pixel(2, 2), RGB(72, 72, 72));  // halves round to even: 127.5 -> 128
  Fill(dst, RGB(100, 100, 100));
  form.BlendBitmap(4, 2, 0, 0, 0, 50, src, dst, 2, 0, 2, 0);
  EXPECT_EQ(dst.Canvas().Pixel(4, 2), RGB(0, 100 - nint(77.5), 100 - nint(27.5)));
  // A tint brightens: 255 - 255 - 255 = -255 at 100 % adds 255, clamped.
  src.Canvas().SetPixel(0, 1, RGB(255, 255, 255));
  form.BlendBitmap(2, 3, 255, 0, 0, 100, src, dst, 0, 1, 0, 1);
  EXPECT_EQ(dst.Canvas().Pixel(2, 3), RGB(255, 100, 100));
}

TEST_F(DrawTest, BlendSkipsPixelsOutsideTheInnerPaintBox) {
  TBitmap src(20, 20);
  Fill(src, RGB(0, 0, 0));
  Fill(*form.backBuffer, RGB(200, 200, 200));
  form.BlendBitmap(-5, -5, 0, 0, 0, 100, src, *form.backBuffer, 0, 0, 10, 10);
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(0, 0), RGB(200, 200, 200));  // row and column 0 are skipped
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(0, 3), RGB(200, 200, 200));
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(6, 6), RGB(200, 200, 200));
  const int w = screenWidth, h = screenHeight;
  form.BlendBitmap(w - 5, h - 5, 0, 0, 0, 100, src, *form.backBuffer, 0, 0, 10, 10);
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(w - 1, h - 1), RGB(0, 0, 0));
  // A source rectangle larger than the source bitmap never reads past it.
  form.BlendBitmap(100, 100, 0, 0, 0, 100, src, *form.backBuffer, 0, 0, 400, 400);
}

TEST_F(DrawTest, SpritesHaveDarkCentresAndTheVeteranStripes) {
  TCanvas& s = form.spriteBitmap->Canvas();
  // The innermost disc (n = 1) has radius 0 and draws nothing, so the
  // centre takes the grey of n = 2.
  EXPECT_EQ(s.Pixel(5, 5), RGB(80, 80, 80));
  EXPECT_EQ(s.Pixel(5, 15), RGB(50, 50, 50));
  EXPECT_EQ(s.Pixel(5, 25), RGB(60, 60, 60));
  EXPECT_EQ(s.Pixel(2, 5), RGB(240, 240, 240));  // the ring of n = 6 inside the white n = 7
  EXPECT_EQ(s.Pixel(0, 22), RGB(30, 30, 30));
  EXPECT_EQ(s.Pixel(9, 27), RGB(30, 30, 30));
  EXPECT_EQ(s.Pixel(10, 0), clWhite);
  EXPECT_EQ(s.Pixel(60, 60), clWhite);
}

TEST_F(DrawTest, TenTicksDrawTheGridThePlanetsAndTheMiniMap) {
  TField& field = *form.levels->field;
  TPlanets& planets = *field.planets;
  // A known planet in view: side 3 (green) at the centre of the screen.
  informer->cameraMoving = 0;  // the battle start pans toward the player: hold the view still
  form.viewX = 750;
  form.viewY = 750;
  form.UpdateScale();
  // No ships and no rules: only the planets and the grid are drawn.
  field.flyers->ClearAll();
  field.upgrades->Clear();
  for (auto& p : planets.items) p.posX = p.posY = 20;  // out of the way, top-left of the world
  TPlanet& p = planets[5];
  p.posX = 750;
  p.posY = 750;
  p.speed = 6;
  p.side = 3;
  p.exists = 1;
  RunHeadlessTicks(form, host, 10);
  EXPECT_EQ(form.frameCount, 10);
  TCanvas& back = form.backBuffer->Canvas();
  // The planet's outline: radius nint(6 * scale * 2) left of the centre.
  const int r = nint(6 * form.scale * 2);
  const int cx = form.ScreenX(750), cy = form.ScreenY(750);
  EXPECT_EQ(back.Pixel(cx - r, cy), SideColor(3));
  EXPECT_EQ(back.Pixel(cx - r + 3, cy), clWhite);  // filled white inside
  // A grid line at world x = 840 (i = 14).
  const int gx = form.ScreenX(840);
  EXPECT_EQ(back.Pixel(gx, 200), RGB(228, 228, 228));
  EXPECT_EQ(back.Pixel(gx + 3, 200), RGB(243, 243, 243));
  // The mini-map in the top-left corner: the planet's green ring at
  // (50 - 3, 50) is blended at 90 %, the view square in red around (50, 50).
  const TColor ring = back.Pixel(50 - 3, 50);
  EXPECT_LT(GetRValue(ring), 60);
  EXPECT_GT(GetGValue(ring), 200);
  EXPECT_LT(GetBValue(ring), 60);
  const TColor frame = back.Pixel(99, 60);  // the black frame
  EXPECT_LT(GetRValue(frame), 40);
  // The paint box received the frame.
  EXPECT_EQ(form.pb1.surface.Canvas().Pixel(cx - r, cy), SideColor(3));
}

TEST_F(DrawTest, PlanetNotInUseIsALightGreyDisc) {
  TPlanets& planets = *form.levels->field->planets;
  informer->cameraMoving = 0;
  form.viewX = form.viewY = 750;
  for (auto& p : planets.items) p.posX = p.posY = 20;
  planets[9].posX = planets[9].posY = 750;
  planets[9].exists = 0;
  form.Timer1Timer();
  const int cx = form.ScreenX(750), cy = form.ScreenY(750);
  EXPECT_EQ(form.backBuffer->Canvas().Pixel(cx + 10, cy + 10), RGB(238, 238, 238));
}
