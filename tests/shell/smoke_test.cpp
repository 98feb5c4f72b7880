/*
 * Builds the form on a null host, runs three ticks and checks that each counted one frame.
 */
#include <gtest/gtest.h>

#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"

TEST(Smoke, TicksHeadless) {
  InitGameUnits();
  TNullHost host;
  TForm1 form(&host);
  form.FormCreate();
  RunHeadlessTicks(form, host, 3);
  EXPECT_EQ(form.frameCount, 3);
  ShutdownGameUnits();
}
