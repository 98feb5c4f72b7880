/*
 * Checks the battle simulator from its command line to its printed report. Parse turns argument
 * lists into TSimOptions, RunSimulation plays a battle from those options, and FormatReport writes
 * the result as text that the tests search or compare. Nothing is shared between the tests; each
 * builds its own options.
 */
#include <gtest/gtest.h>

#include "simulator.h"

namespace {
TSimOptions Parse(const std::vector<std::string>& args, bool expectOk = true) {
  TSimOptions o;
  bool help = false;
  std::string error;
  EXPECT_EQ(ParseSimOptions(args, o, help, error), expectOk) << error;
  return o;
}
}  // namespace

TEST(Simulator, OptionsAreParsedAndBadOnesRefused) {
  const TSimOptions o = Parse({"--seed", "9", "--ticks", "20", "--planets", "12", "--fill", "300", "--ai", "1=3",
                               "--ai", "2=7", "--draw", "320x240", "--json", "--no-timing"});
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.ticks, 20);
  EXPECT_EQ(o.planets, 12);
  EXPECT_EQ(o.fill, 300);
  // The given pairs replace the default opponent {2, 3} instead of joining it, so two --ai options
  // leave two entries, not three. They keep the order of the command line.
  ASSERT_EQ(o.ai.size(), 2u);
  EXPECT_EQ(o.ai[0], std::make_pair(1, 3));
  EXPECT_EQ(o.ai[1], std::make_pair(2, 7));
  EXPECT_TRUE(o.draw);
  EXPECT_EQ(o.drawWidth, 320);
  EXPECT_TRUE(o.json);
  EXPECT_FALSE(o.timing);
  EXPECT_EQ(Parse({}).ai, (std::vector<std::pair<int, int>>{{2, 3}}));  // the game's default opponent
  // Each entry breaks one rule: a value missing, not a number, out of range or without its
  // separator. For --planets, 0 and 51 are refused.
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--ticks"}, {"--ticks", "x"}, {"--planets", "0"}, {"--planets", "51"}, {"--ai", "2"}, {"--ai", "12=3"},
           {"--ai", "2=-1"}, {"--draw", "100"}, {"--bogus"}, {"--seed", "-4"}}) {
    TSimOptions o2;
    bool help = false;
    std::string error;
    EXPECT_FALSE(ParseSimOptions(bad, o2, help, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
  bool help = false;
  std::string error;
  TSimOptions o3;
  EXPECT_TRUE(ParseSimOptions({"--help"}, o3, help, error));
  EXPECT_TRUE(help);
  EXPECT_NE(SimUsage().find("--fill"), std::string::npos);
}

TEST(Simulator, TwoOpponentsPlayTheSameBattleTwice) {
  // Timing is switched off because measured milliseconds differ from run to run. Without them the
  // text depends on the battle alone, so two runs of the same options can be compared whole.
  TSimOptions o = Parse({"--seed", "5", "--ticks", "300", "--planets", "20", "--fill", "400", "--ai", "1=3", "--ai",
                         "2=3", "--json", "--no-timing"});
  const std::string a = FormatReport(RunSimulation(o), true);
  const std::string b = FormatReport(RunSimulation(o), true);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.find("world_ms"), std::string::npos);
  EXPECT_NE(a.find("\"ticks\": 300"), std::string::npos);
  EXPECT_NE(a.find("\"sides\": [{"), std::string::npos);
  o.seed = 6;
  EXPECT_NE(FormatReport(RunSimulation(o), true), a);  // another seed, another battle
}

TEST(Simulator, ReportCountsShipsAndPlanetsAndTimesDrawing) {
  TSimOptions o = Parse({"--seed", "3", "--ticks", "60", "--planets", "10", "--fill", "200", "--draw", "320x240"});
  const TSimReport r = RunSimulation(o);
  EXPECT_EQ(r.ticks, 60);
  int planets = 0, ships = 0;
  long long built = 0;
  for (const auto& s : r.sides) {
    planets += s.planets;
    ships += s.ships;
    built += s.built;
  }
  EXPECT_EQ(planets, 10);
  EXPECT_GE(ships, 150);  // the fill, less the first losses
  // Ships built are counted even when they are lost later, so this total keeps the full fill of
  // 200 while the living ships may drop below it.
  EXPECT_GE(built, 200);
  EXPECT_GT(r.world.max, 0.0);
  // Only the order of the figures is checked, since absolute times depend on the machine.
  EXPECT_LE(r.world.median, r.world.p95);
  EXPECT_LE(r.world.p95, r.world.max);
  EXPECT_GT(r.draw.max, 0.0);
  EXPECT_GT(r.peakRssMb, 1.0);
  const std::string json = FormatReport(r, true);
  for (const char* key : {"\"ticks\"", "\"seed\"", "\"sides\"", "\"side\"", "\"ships\"", "\"planets\"", "\"built\"",
                          "\"lost\"", "\"world_ms\"", "\"draw_ms\"", "\"median\"", "\"p95\"", "\"max\"",
                          "\"peak_rss_mb\""})
    EXPECT_NE(json.find(key), std::string::npos) << key;
}
