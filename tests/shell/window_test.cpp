/*
 * Runs the main window against a host without a real screen, which records the caption, title and
 * position it is given. The order is the same throughout: the game units are initialised, a form
 * is built on the host and created, and the form goes out of scope before the units are shut down.
 * What the form does is read from the host, from shared globals such as the informer and the
 * screen width, and from its back buffer.
 */
#include <gtest/gtest.h>

#include "shellBattle.h"

#include <string>

#include "common/sharedState.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Errors.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"

TEST(Window, CreationSetsTitlesAndMovesOntoThePrimaryOfTwoMonitors) {
  InitGameUnits();
  TNullHost host;
  // The primary monitor is put second and given a top of 40, so a window that simply took the
  // first entry, or ignored the vertical origin, would fail.
  host.monitors = {TMonitorInfo{0, 0, 1280, 1024, false}, TMonitorInfo{1280, 40, 1920, 1080, true}};
  {
    TForm1 form(&host);
    form.FormCreate();
    EXPECT_EQ(host.caption, "ZemtarR");
    EXPECT_EQ(host.applicationTitle, "Zemtar");
    EXPECT_EQ(host.movedX, 1280);
    EXPECT_EQ(host.movedY, 40);
    EXPECT_EQ(screenWidth, 500);
    EXPECT_TRUE(form.timerEnabled);
    EXPECT_EQ(informer->playerSide, 1);
    EXPECT_EQ(form.hoverPlanet, -1);
    EXPECT_EQ(form.continueLoads, 1);
  }
  ShutdownGameUnits();
}

TEST(Window, SingleMonitorKeepsThePosition) {
  InitGameUnits();
  TNullHost host;
  {
    TForm1 form(&host);
    form.FormCreate();
    EXPECT_EQ(host.movedX, 0);
    EXPECT_EQ(host.movedY, 0);
  }
  ShutdownGameUnits();
}

TEST(Window, AnInputOutputFailureIsShownAndTheGameGoesOn) {
  std::string shown;
  // The sink writes into a local string by reference, so it has to be removed again before the
  // test returns.
  SetErrorSink([&](const std::string& text) { shown = text; });
  InitGameUnits();
  TNullHost host;
  {
    TForm1 form(&host);
    form.FormCreate();
    // Guarded must swallow the exception after reporting it. If it escaped, the test would end
    // here and the tick below would not be reached.
    form.Guarded([] { throw EInOutError("Cannot create file \"saves/x.svs\": No such file or directory"); });
    EXPECT_NE(shown.find("saves/x.svs"), std::string::npos);
    form.Timer1Timer();
    EXPECT_EQ(form.frameCount, 1);
  }
  ShutdownGameUnits();
  SetErrorSink(nullptr);
}

TEST(Window, PausedTicksStillDraw) {
  InitGameUnits();
  TNullHost host;
  {
    TForm1 form(&host);
    form.FormCreate();
    StartShellBattle(form);
    form.paused = 1;
    informer->cameraMoving = 0;
    // The view is set by hand, with camera travel off, so that the sampled grid pixel does not
    // depend on where the battle's start left the view.
    form.viewX = form.viewY = 750;
    form.Timer1Timer();
    // The grid is drawn while paused (below the main menu, which covers
    // rows 160..460).
    EXPECT_EQ(form.backBuffer->Canvas().Pixel(form.ScreenX(840), 480), RGB(228, 228, 228));
  }
  ShutdownGameUnits();
}
