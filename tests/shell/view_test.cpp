/*
 * Checks the camera of the form: its starting place, zooming by wheel, the clamp and resizing. The
 * tests set the form's public fields directly, call one handler and read the fields back. Screen
 * size and camera motion are shared globals, so the form alone does not hold all the state.
 */
#include <gtest/gtest.h>

#include "common/sharedState.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"

namespace {
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form.FormCreate();
  }
  void TearDown() override { ShutdownGameUnits(); }
  TNullHost host;
  // Declared after host, whose address it takes. As a member it is constructed before
  // InitGameUnits and destroyed after ShutdownGameUnits.
  TForm1 form{&host};
};
}  // namespace

TEST_F(ViewTest, StartsNearTheLowerLeftCorner) {
  EXPECT_EQ(form.zoomSteps, 30);
  EXPECT_DOUBLE_EQ(form.viewX, 75);
  EXPECT_DOUBLE_EQ(form.viewY, 1350);
  EXPECT_DOUBLE_EQ(form.viewSpanX, 375);
  EXPECT_NEAR(form.scale, 500.0 / 375.0, 1e-12);
}

TEST_F(ViewTest, WheelStaysWithinItsLimits) {
  for (int i = 0; i < 100; ++i) form.FormMouseWheel(-120);
  // A notch scales the span by 1.1 and is refused once the limit is reached, so the last one may
  // overshoot: from just under 1100 to just under 1210.
  EXPECT_LT(form.viewSpanX, 1100 * 1.1);
  EXPECT_GE(form.viewSpanX, 1100);
  EXPECT_GE(form.zoomSteps, 1);
  for (int i = 0; i < 100; ++i) form.FormMouseWheel(120);
  EXPECT_LE(form.viewSpanX, 100);
  EXPECT_GT(form.viewSpanX, 100 / 1.1);
  const double span = form.viewSpanX;
  const int steps = form.zoomSteps;
  form.FormMouseWheel(120);  // at the limit: no further zoom
  EXPECT_DOUBLE_EQ(form.viewSpanX, span);
  EXPECT_EQ(form.zoomSteps, steps);
}

TEST_F(ViewTest, ZoomStepsNeverFallBelowOne) {
  form.zoomSteps = 2;
  form.FormMouseWheel(-120);
  form.FormMouseWheel(-120);
  form.FormMouseWheel(-120);
  EXPECT_EQ(form.zoomSteps, 1);
}

TEST_F(ViewTest, NotchAtTheCentreDoesNotMoveTheViewAndStopsAPan) {
  form.viewX = form.viewY = 750;
  form.mouseX = screenWidth / 2;
  form.mouseY = screenHeight / 2;
  informer->cameraMoving = 1;
  form.FormMouseWheel(120);
  EXPECT_DOUBLE_EQ(form.viewX, 750);
  EXPECT_DOUBLE_EQ(form.viewY, 750);
  EXPECT_EQ(informer->cameraMoving, 0);
  // Off-centre, the view moves a fifth of the way toward the cursor.
  form.mouseX = screenWidth;
  const double span = form.viewSpanX;
  form.FormMouseWheel(120);
  // The offset is measured with the span after the zoom: 340.9 / 1.1 = 309.9, half of it is 155,
  // and a fifth of that moves viewX by about 31.
  EXPECT_NEAR(form.viewX, 750 + (screenWidth / 2.0) * (span / 1.1) / screenWidth * 0.2, 1e-9);
}

TEST_F(ViewTest, ClampKeepsTheCentreInsideTheWorld) {
  form.viewSpanX = form.viewSpanY = 500;
  form.viewX = -300;
  form.viewY = 5000;
  form.ClampView();
  // Only the centre is held: with a span of 500 the left edge still lies at 50 - 250 = -200.
  EXPECT_DOUBLE_EQ(form.viewX, 50);
  EXPECT_DOUBLE_EQ(form.viewY, 1450);
}

TEST_F(ViewTest, ResizeFollowsTheClientArea) {
  form.clientWidth = 800;
  form.clientHeight = 600;
  form.FormResize();
  EXPECT_EQ(screenWidth, 800);
  EXPECT_EQ(screenHeight, 600);
  EXPECT_EQ(form.backBuffer->Width(), 800);
  EXPECT_EQ(form.pb1.surface.Height(), 600);
  EXPECT_EQ(form.spriteBitmap->Width(), 500);  // the sprite sheet keeps its size
  form.Timer1Timer();
  EXPECT_EQ(form.frameCount, 1);
}
