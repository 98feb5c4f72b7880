/*
 * Follows the shared debug string through whole game ticks. A tick cuts it into lines of at most
 * 200 characters, adds them to the form's console, empties the string and draws, which ages the
 * lines. The form must be created first, since that sets up both the console and the screen text.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/sharedState.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Utf8.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DConsole.h"
#include "text/DText.h"

namespace {
// Live console lines, newest first, without the random frame-number lines.
std::vector<TDTextR> ConsoleLines(const TDConsole& console) {
  std::vector<TDTextR> out;
  // Expired lines keep their slots, so they are filtered out by their life. The dark blue lines
  // come at random and would upset the counts.
  for (const auto& l : console.lines)
    if (l.life > 0 && l.colour != RGB(0, 0, 128)) out.push_back(l);
  return out;
}

TEST(ConsoleTick, DebugMarkersReachTheConsoleOncePerTick) {
  InitGameUnits();
  SetRandomSeed(7);
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    ASSERT_NE(screenText, nullptr);
    EXPECT_EQ(screenText->lines[0].text, "Game begin");
    EXPECT_EQ(screenText->lines[0].colour, RGB(128, 128, 128));

    // Anything creation left in the string would shift the cuts, so it is emptied first.
    debugText.clear();
    for (int i = 0; i < 450; ++i) debugText += "ф";
    RunHeadlessTicks(form, host, 1);
    EXPECT_TRUE(debugText.empty());
    auto lines = ConsoleLines(*form.console);
    // 450 characters give pieces of 200, 200 and 50. The newest line is on top, so the short
    // remainder comes first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Utf8Length(lines[0].text), 50u);
    EXPECT_EQ(Utf8Length(lines[1].text), 200u);
    EXPECT_EQ(Utf8Length(lines[2].text), 200u);
    EXPECT_EQ(lines[0].life, 99);  // added, then drawn once

    // An empty marker string adds nothing; the timing line comes every 31st tick.
    RunHeadlessTicks(form, host, 30);
    lines = ConsoleLines(*form.console);
    // The three older lines are still alive at about 69, since 30 more ticks cost them 30 of their
    // 99. The timing line makes four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text.rfind("Время ", 0), 0u);
    EXPECT_EQ(lines[0].colour, RGB(0, 128, 0));
  }
  ShutdownGameUnits();
}
}  // namespace
