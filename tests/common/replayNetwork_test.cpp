// Replays of battles of several players (format version 2): what is
// written reads back the same, version 1 files read as before, and every
// kind of bad network block or command is refused with its line.
#include <gtest/gtest.h>

#include <string>

#include "common/ReplayFile.h"

namespace {

// Checks the replay text format from both sides: what FormatReplay writes, ParseReplay must read
// back, and malformed text must be refused with a fitting message. NetworkSample builds the
// multiplayer battle for the round trip, going from struct to text, back to struct and to text
// again. The single-player test starts from text instead, and the refusal test feeds ParseReplay a
// table of broken texts.
TReplay NetworkSample() {
  TReplay r;
  r.gameVersion = "1.0";
  // Level 0 goes with the planets count below: a generated map, which the parser takes only in a
  // network battle.
  r.level = 0;
  r.planets = 20;
  r.seed = 11;
  r.clockMs = 3976430400000LL;
  r.unlocked = {4, 13};
  r.seatSides = {1, 2, 3};
  r.computers = {{4, 3}, {7, 5}};
  r.tickLimit = 36000;
  r.viewer = 2;
  // Each entry is tick, verb, three arguments and the giving side. Two commands share tick 120, so
  // their order has to survive as well.
  r.commands = {
      {120, TReplayVerb::Send, {6, 4, 0}, 1},
      {120, TReplayVerb::Buy, {7, 13, 0}, 2},
      {300, TReplayVerb::Computer, {3, 0, 0}, 3},
      {540, TReplayVerb::Human, {0, 0, 0}, 3},
  };
  r.endTick = 1500;
  r.outcome = TReplayOutcome::Won;
  // The leading hex digit 9 sets bit 63, so the value fits only an unsigned 64-bit integer.
  r.finalHash = 0x9d4a57d99a529ebfULL;
  return r;
}

TEST(ReplayNetwork, ANetworkBattleReadsBackAsWritten) {
  const TReplay r = NetworkSample();
  const std::string text = FormatReplay(r);
  EXPECT_NE(text.find("zemtar-replay 2\n"), std::string::npos);
  // One search string pins the order of the block's lines as well as their values.
  EXPECT_NE(text.find("\nnetwork 1 2 3\ncomputers 4=3 7=5\nlimit 36000\nviewer 2\nplanets 20\ncommands 4\n"),
            std::string::npos)
      << text;
  // In version 2 the side stands between tick and verb: tick 300, side 3, computer, argument 3.
  // The human verb writes no argument.
  EXPECT_NE(text.find("\n300 3 computer 3\n540 3 human\n"), std::string::npos) << text;
  TReplay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, back, error)) << error;
  EXPECT_EQ(back.level, 0);
  EXPECT_EQ(back.planets, 20);
  EXPECT_EQ(back.seatSides, r.seatSides);
  EXPECT_EQ(back.computers, r.computers);
  EXPECT_EQ(back.tickLimit, r.tickLimit);
  EXPECT_EQ(back.viewer, 2);
  EXPECT_EQ(back.commands, r.commands);
  // Comparing the texts also covers what is not compared above, such as the seed, the clock and
  // the end line.
  EXPECT_EQ(FormatReplay(back), text);
}

TEST(ReplayNetwork, ABattleOfOnePlayerIsStillWrittenAsVersionOne) {
  const std::string v1 =
      "zemtar-replay 1\ngame 1.0\nlevel 7\nseed 5\nclock 3976430400000\nlevelfile 9d4a57d99a529ebf\nunlocked 4\n"
      "commands 1\n0 send 6 4\nend 602 won 2227a082349e19a9\n";
  TReplay r;
  std::string error;
  ASSERT_TRUE(ParseReplay(v1, r, error)) << error;
  EXPECT_FALSE(r.Network());
  // A version 1 command has no side column, so "0 send 6 4" is tick 0, verb, arguments, and the
  // side stays 0.
  EXPECT_EQ(r.commands[0].side, 0);
  EXPECT_EQ(FormatReplay(r), v1);
}

TEST(ReplayNetwork, BadNetworkBlocksAndCommandsAreRefused) {
  const std::string head = "zemtar-replay 2\ngame 1.0\nlevel 7\nseed 5\nclock 3976430400000\nlevelfile 9d4a57d99a529ebf\nunlocked\n";
  // A well-formed block, so cases that use it fail for a fault elsewhere.
  const std::string block = "network 1 2\ncomputers 3=3\nlimit 0\nviewer 1\n";
  const std::string tail = "end 602 won 2227a082349e19a9\n";
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  // Fixed maps such as level 7 need no planets line. In "5 send 1 2" the parser meets the verb
  // where the side belongs, hence the message "side 'send'".
  const Case cases[] = {
      {"one seat", head + "network 1\ncomputers\nlimit 0\nviewer 1\ncommands 0\n" + tail, "names 2..4 sides"},
      {"five seats", head + "network 1 2 3 4 5\ncomputers\nlimit 0\nviewer 1\ncommands 0\n" + tail, "names 2..4 sides"},
      {"side 12", head + "network 1 12\ncomputers\nlimit 0\nviewer 1\ncommands 0\n" + tail, "player side '12'"},
      {"a seat's side for a computer", head + "network 1 2\ncomputers 2=3\nlimit 0\nviewer 1\ncommands 0\n" + tail,
       "side 2 is named twice"},
      {"a computer mode of 20", head + "network 1 2\ncomputers 3=20\nlimit 0\nviewer 1\ncommands 0\n" + tail,
       "SIDE=MODE"},
      {"no viewer line", head + "network 1 2\ncomputers\nlimit 0\ncommands 0\n" + tail, "'viewer' expected"},
      {"a generated map outside a network battle",
       "zemtar-replay 2\ngame 1.0\nlevel 0\nseed 5\nclock 1\nlevelfile 0000000000000000\nunlocked\ncommands 0\n" + tail,
       "line 3: level '0'"},
      {"a generated map of one planet",
       "zemtar-replay 2\ngame 1.0\nlevel 0\nseed 5\nclock 1\nlevelfile 0000000000000000\nunlocked\n" + block +
           "planets 1\ncommands 0\n" + tail,
       "planets '1'"},
      {"a command without its side", head + block + "commands 1\n5 send 1 2\n" + tail, "side 'send'"},
      {"a command of side 0", head + block + "commands 1\n5 0 send 1 2\n" + tail, "side '0'"},
      {"the server's command in a battle of one player",
       "zemtar-replay 2\ngame 1.0\nlevel 7\nseed 5\nclock 1\nlevelfile 9d4a57d99a529ebf\nunlocked\ncommands 1\n5 computer 3\n" + tail,
       "belongs to network battles"},
      {"a network block in version 1",
       "zemtar-replay 1\ngame 1.0\nlevel 7\nseed 5\nclock 1\nlevelfile 9d4a57d99a529ebf\nunlocked\n" + block +
           "commands 0\n" + tail,
       "'commands' expected"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier message cannot satisfy a later check.
    TReplay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, r, error)) << c.what;
    // Refusal alone is not enough: the message must name the expected fault, or a text refused for
    // another reason would pass.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
