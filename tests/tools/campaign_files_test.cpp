// The campaign as shipped in levels/: the star map opens the first level,
// every level can be reached through the conditions, and every level file
// starts a battle with both sides armed. The files are read with the game's
// own loaders from a scratch copy, laid out as the game expects them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "battle/field.h"
#include "campaign/DGrants.h"
#include "controller/DLevels.h"
#include "simulator.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedLevels() { return fs::path(ZEMTAR_SOURCE_DIR) / "levels"; }

// Runs a test from <scratch>/run with the shipped files in <scratch>/_levels.
class CampaignFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    char name[] = "/tmp/zemtar-levels.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    scratch_ = name;
    fs::create_directories(scratch_ / "_levels");
    fs::create_directories(scratch_ / "run");
    for (const auto& entry : fs::directory_iterator(ShippedLevels()))
      if (entry.path().extension() == ".lvl") fs::copy_file(entry.path(), scratch_ / "_levels" / entry.path().filename());
    back_ = fs::current_path();
    fs::current_path(scratch_ / "run");
    levels_.LoadStarMap();
  }
  void TearDown() override {
    if (!back_.empty()) fs::current_path(back_);
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  const TDLevel& Desc(int slot) const { return *levels_.levelDescs[static_cast<size_t>(slot)]; }

  fs::path scratch_, back_;
  TDLevels levels_;
};

// Counter kinds the level controller records when a battle is won.
bool RecordedAtVictory(int kind) {
  static const std::set<int> recorded = {3, 4, 6, 7, 11, 12, 13, 15, 16, 30, 31, 32, 34, 35, 36, 37};
  return recorded.count(kind) > 0;
}

TEST_F(CampaignFiles, StarMapHoldsEveryLevelAndOpensOnlyTheFirst) {
  for (int i = 0; i < kLevelSlots; ++i) {
    ASSERT_TRUE(levels_.levelDescs[static_cast<size_t>(i)]) << "slot " << i;
    EXPECT_EQ(Desc(i).number, i);
    for (int j = i + 1; j < kLevelSlots; ++j)
      EXPECT_GE(std::hypot(Desc(i).mapX - Desc(j).mapX, Desc(i).mapY - Desc(j).mapY), 60.0)
          << "levels " << i + 1 << " and " << j + 1 << " overlap on the map";
  }
  // At start-up and with a fresh campaign's empty counters alike.
  TAchievements empty;
  for (const TAchievements* table : {static_cast<const TAchievements*>(nullptr), static_cast<const TAchievements*>(&empty)}) {
    levels_.UpdateMapVisibility(table);
    int visible = 0;
    for (int i = 0; i < kLevelSlots; ++i) {
      EXPECT_EQ(Desc(i).open != 0, i == 0) << "slot " << i;
      if (Desc(i).hidden) {
        EXPECT_FALSE(Desc(i).visible) << "secret level " << i + 1 << " shows";
      }
      if (Desc(i).visible) ++visible;
    }
    EXPECT_GE(visible, 2);  // the first level and where it leads
  }
}

TEST_F(CampaignFiles, EveryLevelIsReachableByWinningOpenLevels) {
  // Win open levels one by one, meeting every goal that names them, optional
  // ones included, and recording what the controller records.
  TAchievements& counters = *levels_.counters;
  std::set<int> won;
  int secretsFound = 0, grants = 0;
  std::set<int> granted;
  levels_.UpdateMapVisibility(&counters);
  for (bool progress = true; progress;) {
    progress = false;
    for (int l = 0; l < kLevelSlots; ++l) {
      if (!Desc(l).open || won.count(l)) continue;
      won.insert(l);
      progress = true;
      for (int i = 0; i < kLevelSlots; ++i)
        for (int j = 0; j < kLevelConditions; ++j)
          if (Desc(i).condLevel[static_cast<size_t>(j)] == l && RecordedAtVictory(Desc(i).condKind[static_cast<size_t>(j)]))
            counters.RaiseTo(l, Desc(i).condKind[static_cast<size_t>(j)], Desc(i).condValue[static_cast<size_t>(j)]);
      counters.RaiseTo(l, 5, 1);  // the level's score
      for (int j = 0; j < kLevelConditions; ++j)
        if (Desc(l).condKind[static_cast<size_t>(j)] == kGrantConditionKind) {
          ++grants;
          granted.insert(Desc(l).condValue[static_cast<size_t>(j)]);
        }
      if (Desc(l).hidden) ++secretsFound;
      levels_.UpdateMapVisibility(&counters);
    }
  }
  for (int i = 0; i < kLevelSlots; ++i) EXPECT_TRUE(won.count(i)) << "level " << i + 1 << " is never opened";
  EXPECT_GE(secretsFound, 8);
  // Each granted kind once; the fuel technologies among them.
  EXPECT_EQ(grants, static_cast<int>(granted.size()));
  EXPECT_GE(grants, 35);
  for (int fuel : {29, 30, 31}) EXPECT_TRUE(granted.count(fuel)) << fuel;
  for (int kind : granted)
    if (kind < 29 || kind > 31) {
      bool unlockable = false;
      for (int u : informer->unlockable) unlockable = unlockable || u == kind;
      EXPECT_TRUE(unlockable) << "kind " << kind << " can never show in a menu";
    }
}

TEST_F(CampaignFiles, EveryLevelFileStartsABattleWithBothSidesArmed) {
  for (int slot = 0; slot < kLevelSlots; ++slot) {
    SCOPED_TRACE("level " + std::to_string(slot + 1));
    levels_.battleActive = 1;
    levels_.StartBattle(slot, 1);
    ASSERT_TRUE(levels_.field);
    const TField& field = *levels_.field;
    const TPlanets& planets = *field.planets;
    int inUse = 0, playerPlanets = 0, enemyPlanets = 0, playerFactories = 0, enemyFactories = 0;
    for (int p = 0; p < kPlanetCount; ++p) {
      if (!planets[p].exists) continue;
      ++inUse;
      const bool factory = field.upgrades->FindKindOfPlanet(4, p) >= 0 || field.upgrades->FindKindOfPlanet(13, p) >= 0 ||
                           field.upgrades->FindKindOfPlanet(14, p) >= 0;
      if (planets[p].side == 1) ++playerPlanets, playerFactories += factory;
      if (planets[p].side == 2) ++enemyPlanets, enemyFactories += factory;
    }
    int playerShips = 0, enemyShips = 0;
    for (int s = 0; s < kFlyerCount; ++s) {
      const TFlyer& f = (*field.flyers)[s];
      if (f.event == 0) continue;
      if (f.side == 1) ++playerShips;
      if (f.side == 2) ++enemyShips;
    }
    EXPECT_GE(playerPlanets, 1);
    EXPECT_GE(enemyPlanets, 1);
    EXPECT_GE(playerFactories, 1);
    EXPECT_GE(enemyFactories, 1);
    EXPECT_GE(playerShips, 20);
    EXPECT_GE(enemyShips, 5);
    EXPECT_GE(informer->aiLevel, 1);
    EXPECT_LE(informer->aiLevel, 7);
    EXPECT_GE(informer->enemyLifeFactor, 1.0f);
    // The level's own goals fit its field.
    for (int j = 0; j < kLevelConditions; ++j) {
      const int kind = Desc(slot).condKind[static_cast<size_t>(j)];
      if (Desc(slot).condLevel[static_cast<size_t>(j)] == slot && (kind == 13 || kind == 14)) {
        EXPECT_LE(Desc(slot).condValue[static_cast<size_t>(j)], inUse) << "goal kind " << kind;
      }
    }
  }
  levels_.LeaveBattle();
}

// From the second level on, a planet the player starts with offers
// something to buy at once: a kind granted before the level opens, not yet
// there, that its ships can pay for.
TEST_F(CampaignFiles, EveryLevelAfterTheFirstOffersSomethingToBuyAtTheStart) {
  FillUpgradeCatalogue();  // the prices
  for (int slot = 1; slot < kLevelSlots; ++slot) {
    SCOPED_TRACE("level " + std::to_string(slot + 1));
    const std::vector<int> granted = GrantsBeforeOpening(levels_.levelDescs, slot);
    levels_.battleActive = 1;
    levels_.StartBattle(slot, 1, &granted);
    ASSERT_TRUE(levels_.field);
    const TField& field = *levels_.field;
    std::string offered;
    bool payable = false;
    for (int p = 0; p < kPlanetCount; ++p) {
      if (!(*field.planets)[p].exists || (*field.planets)[p].side != 1) continue;
      for (const int kind : field.upgrades->MenuOffer(p, 1)) {
        if (kind < 1) continue;
        offered += ' ';
        offered += std::to_string(kind);
        payable = payable || UpgradeCatalogue[static_cast<size_t>(kind)].shipCost <= field.CountPayable(p);
      }
    }
    EXPECT_TRUE(payable) << "offered:" << (offered.empty() ? " nothing" : offered);
  }
  levels_.LeaveBattle();
}

TEST_F(CampaignFiles, SimulatorPlaysALevelFromItsFileToVictory) {
  // The first level is won by the simple scripted player within minutes.
  TSimOptions options;
  bool help = false;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--level", "1", "--ai", "1=3", "--ticks", "6000", "--seed", "1", "--no-timing"}, options,
                              help, error))
      << error;
  const TSimReport report = RunSimulation(options);
  ASSERT_TRUE(report.error.empty()) << report.error;
  EXPECT_TRUE(report.won) << report.outcome;
  EXPECT_GT(report.decidedTick, 0);
  EXPECT_EQ(report.ticks, report.decidedTick + 1);  // the run stops at the victory
  EXPECT_NE(report.outcome.find("level 1 won at tick"), std::string::npos) << report.outcome;
  EXPECT_NE(FormatReport(report, true).find("\"won\": true"), std::string::npos);
}

TEST(SimulatorLevelOptions, LevelRunsRefuseWhatWouldFightTheLevel) {
  TSimOptions o;
  bool help = false;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--level", "111"}, o, help, error)) << error;
  EXPECT_EQ(o.level, 111);
  EXPECT_TRUE(o.ai.empty());  // side 2 is the level's own opponent
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--level", "0"}, {"--level", "112"}, {"--level", "x"}, {"--level", "3", "--ai", "2=3"},
           {"--level", "3", "--planets", "9"}}) {
    TSimOptions o2;
    error.clear();
    EXPECT_FALSE(ParseSimOptions(bad, o2, help, error)) << bad.back();
    EXPECT_FALSE(error.empty());
  }
  // A level without a file is reported, not played.
  TSimOptions missing;
  missing.level = 5;
  missing.ticks = 10;
  const fs::path back = fs::current_path();
  fs::current_path("/");
  const TSimReport r = RunSimulation(missing);
  fs::current_path(back);
  EXPECT_NE(r.error.find("lvl005.lvl"), std::string::npos);
}

}  // namespace
