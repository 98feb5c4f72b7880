// The statistics window: its redraw of the informer's counters, its hiding
// and its place on a second monitor.
#include <gtest/gtest.h>

#include "../text/PixelProbe.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell/window2.h"
#include "text/DInformer.h"

namespace {

// Both the untouched paint surface and the cleared frame are compared with this colour exactly, so
// the tests count any other value as ink.
constexpr TColor kBackground = RGB(243, 243, 243);

TEST(StatsWindow, TimerRedrawsTheCountersThenHides) {
  EnsureInformer();
  TForm2 form;
  form.FormCreate();
  EXPECT_EQ(form.pb1.Canvas().Pixel(5, 5), kBackground);
  // The mark sits well above the text rows. It can vanish in the tick only if the redraw wipes the
  // whole surface before it writes the counters.
  form.pb1.Canvas().SetPixel(100, 100, clBlack);  // an older frame
  form.visible = true;
  informer->playerShipsBuilt = 12;
  informer->enemyShipsBuilt = 34;
  informer->playerShipsLost = 5;
  informer->enemyShipsLost = 6;
  form.Timer1Timer();
  TBitmap& bmp = form.pb1.surface;
  EXPECT_EQ(bmp.Canvas().Pixel(100, 100), kBackground) << "cleared first";
  // Green lines at 221 and 250, red ones at 235 and 265, from x = 1.
  EXPECT_LE(NearestDistance(bmp, TBox{1, 221, 120, 234}, RGB(0, 128, 0)), 40);
  EXPECT_LE(NearestDistance(bmp, TBox{1, 235, 120, 248}, RGB(255, 0, 0)), 40);
  EXPECT_LE(NearestDistance(bmp, TBox{1, 250, 120, 263}, RGB(0, 128, 0)), 40);
  EXPECT_LE(NearestDistance(bmp, TBox{1, 265, 120, 278}, RGB(255, 0, 0)), 40);
  // The first counter line starts at y 221, so the rows from 0 to 218 must hold pure background
  // over the full width.
  EXPECT_FALSE(AnyInk(bmp, TBox{0, 0, bmp.Width(), 219}, kBackground));
  EXPECT_FALSE(form.visible);
  EXPECT_FALSE(form.enabled);
  EXPECT_TRUE(form.timerEnabled) << "its timer keeps running";
  // The line widths follow the numbers.
  const auto narrow = InkColumns(bmp, 221, 234, kBackground);
  informer->playerShipsBuilt = 123456;
  form.Timer1Timer();
  const auto wide = InkColumns(bmp, 221, 234, kBackground);
  // Only the right edges are compared, because the text starts at the same x in both frames and
  // grows to the right: "123456" needs more columns than "12".
  EXPECT_GT(wide.second, narrow.second);
}

TEST(StatsWindow, PlacedOnTheOtherMonitor) {
  TForm2 form;
  form.visible = true;
  const std::vector<TMonitorInfo> monitors{{0, 0, 1920, 1080, true}, {1920, 100, 1600, 1200, false}};
  // The last argument is the index of the monitor the main window uses. With 0 the form goes to
  // the second monitor: a quarter of its 1600 columns is 400, set against the right edge.
  PlaceOnOtherMonitor(form, monitors, 0);
  EXPECT_EQ(form.width, 400);
  EXPECT_EQ(form.left, 1920 + 1600 - 400);
  EXPECT_EQ(form.top, 100 + 300);
  // The height is half of the monitor's 1200 rows. The top lies a quarter of them, 300, below the
  // monitor's own top of 100.
  EXPECT_EQ(form.height, 600);
  EXPECT_EQ(form.pb1.surface.Width(), 400);
  EXPECT_EQ(form.pb1.surface.Height(), 600);
  EXPECT_FALSE(form.visible);
  // With the primary second in the list, the first is the other one.
  PlaceOnOtherMonitor(form, monitors, 1);
  EXPECT_EQ(form.width, 480);
  EXPECT_EQ(form.left, 1920 - 480);
}

TEST(StatsWindow, MainWindowCreatesAndPlacesIt) {
  InitGameUnits();
  {
    // The host is declared before the form because the form keeps a pointer to it. The inner block
    // destroys both before the game units are shut down.
    TNullHost host;
    host.monitors = {TMonitorInfo{0, 0, 800, 600, false}, TMonitorInfo{800, 0, 1024, 768, true}};
    TForm1 form(&host);
    form.FormCreate();
    ASSERT_NE(form.form2, nullptr);
    EXPECT_EQ(form.form2->levels, form.levels.get());
    // The main window moves to the primary monitor at x 800, so this form takes the other one: 800
    // / 4 = 200 wide, left 0 + 800 - 200 = 600, top 600 / 4 = 150.
    EXPECT_EQ(form.form2->width, 200);
    EXPECT_EQ(form.form2->left, 600);
    EXPECT_EQ(form.form2->top, 150);
    EXPECT_FALSE(form.form2->visible);
    EXPECT_EQ(host.movedX, 800);
  }
  ShutdownGameUnits();
}

TEST(StatsWindow, SingleMonitorLeavesItWhereItWasMade) {
  InitGameUnits();
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    ASSERT_NE(form.form2, nullptr);
    // With no other monitor there is nothing to place it on, so position and width stay as
    // creation left them.
    EXPECT_EQ(form.form2->left, 0);
    EXPECT_EQ(form.form2->width, 250);
  }
  ShutdownGameUnits();
}

}  // namespace
