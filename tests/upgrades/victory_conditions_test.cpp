// The victory conditions, the defeat rule, the visit tracker and the
// all-planets rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DConstants.h"
#include "levelFixture.h"
#include "upgrades/upgradesVicFly.h"
#include "upgrades/upgradesVicPCaptures.h"
#include "upgrades/upgradesVicPFly.h"
#include "upgrades/upgradesVicSounds.h"
#include "upgrades/upgradesVicVisPlanets.h"
#include "upgrades/upgradesVictoryAllPlanets.h"
#include "upgrades/upgradesVictoryTimer.h"
#include "upgrades/upgradesVisitedPlanets.h"

namespace {
// Starts from the LevelBattle level with its goal lines removed and records each sound file a
// condition asks for, so tests can compare goals, posted messages and sounds after every Act.
class ConditionTest : public LevelBattle {
 protected:
  void SetUp() override {
    LevelBattle::SetUp();
    ClearGoals();
    // The listener captures this and is kept outside the fixture, so TearDown has to replace it
    // with an empty one; otherwise a later condition could call into a destroyed test object.
    SetConditionSoundListener([this](const std::string& file) { sounds.push_back(file); });
  }
  void TearDown() override { SetConditionSoundListener({}); }

  // Files in the order they were requested. SetUp does not empty the list, so a test that calls
  // SetUp again in a loop must clear it itself.
  std::vector<std::string> sounds;
};

// Writes a condition to a record and reads it back into a fresh T. The caller names T because the
// source is only known as a TUpgradeBase, and gets a T back so that its own fields can be checked.
template <class T>
std::unique_ptr<T> SavedAndLoaded(const TUpgradeBase& u) {
  TDFileRec rec;
  u.SaveTo(rec);
  auto loaded = std::make_unique<T>();
  loaded->LoadFrom(rec);
  return loaded;
}

// One row per counter condition; the parameterised test below runs unchanged on each row.
struct CounterCase {
  const char* name;
  // A factory rather than an object, because the test needs two separate instances of the same
  // class: the one it plays and the one it loads.
  std::unique_ptr<TUpgradeVicFlyCounter> (*make)();
  // Pointer to member that picks the informer field the condition watches, written in the test as
  // informer->*c.counter.
  int TDInformer::*counter;
  // Delay expected before the first Act; the next field is the delay expected after it.
  int firstDelay;
  int delay;
  const char* format;
  std::uint8_t inverted;
  // Message prefix; the condition appends the difference since its last report.
  const char* change;
  TColor colour;
};

// Gives every concrete condition the same function signature, so its address can be stored in
// CounterCase::make.
template <class T>
std::unique_ptr<TUpgradeVicFlyCounter> Make() {
  return std::make_unique<T>();
}

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of a dump of the struct's bytes.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

// Three rows break the common pattern: Destroyed expects an inverted goal line, CreatedW reports
// in colour 255, and DestroyedW starts after 40 but then repeats every 5 instead of 10 and 30.
const CounterCase kCounterCases[] = {
    {"Created", Make<TUpgradeVicFlyCreated>, &TDInformer::playerShipsBuilt, 10, 30, "создано кораблей : %s / %s ",
     0, "создано кораблей : ", 0x8000},
    {"Destroyed", Make<TUpgradeVicFlyDestroyed>, &TDInformer::playerShipsLost, 10, 30,
     "потеряно кораблей : %s / %s ", 1, "потери : ", 0x8000},
    {"CreatedW", Make<TUpgradeVicFlyCreatedW>, &TDInformer::enemyShipsBuilt, 10, 30,
     "кораблей противника : %s / %s ", 0, "вражеские корабли : ", 255},
    {"DestroyedW", Make<TUpgradeVicFlyDestroyedW>, &TDInformer::enemyShipsLost, 40, 5,
     "уничтожено вражеских кораблей : %s / %s ", 0, "вражеские потери : ", 0x8000},
    {"Joined", Make<TUpgradeVicFlyJoined>, &TDInformer::shipsJoined, 10, 30, "объединено кораблей : %s / %s ", 0,
     "объединено кораблей : ", 0x8000},
};
}  // namespace

// Uses WithParamInterface because ConditionTest already derives from the GoogleTest base class,
// which TestWithParam would bring in a second time.
class CounterConditionTest : public ConditionTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterConditionTest, ShowsItsGoalOnceAndReportsEachChangeAsOneDifference) {
  const CounterCase& c = GetParam();
  auto cond = c.make();
  cond->SetParam(20);
  EXPECT_EQ(cond->delay, c.firstDelay);
  EXPECT_EQ(cond->GetValue(1), -1) << "the controller reads the informer";

  // The first step adds the goal line and changes the delay even though the watched counter has
  // not moved.
  cond->Act(ships, planets);
  EXPECT_EQ(cond->delay, c.delay);
  ASSERT_EQ(GoalCount(cond->serial), 1);
  const TDInfTextR* goal = Goal(cond->serial);
  EXPECT_EQ(goal->text, c.format);
  EXPECT_EQ(goal->maximum, 20);
  EXPECT_EQ(goal->kind, 0);
  EXPECT_EQ(goal->inverted, c.inverted);
  EXPECT_EQ(goal->life, 100);
  EXPECT_TRUE(Posted().empty()) << "no change, no message";

  // The counter goes 0, 3, 7 and then stays at 7, so the three steps post 3 - 0 = 3, 7 - 3 = 4 and
  // nothing. The goal line shows the total, 7, while the messages carry differences.
  informer->*c.counter = 3;
  cond->Act(ships, planets);
  informer->*c.counter = 7;
  cond->Act(ships, planets);
  cond->Act(ships, planets);
  EXPECT_EQ(GoalCount(cond->serial), 1);
  EXPECT_EQ(Goal(cond->serial)->current, 7);
  EXPECT_EQ(Posted(), (std::vector<std::string>{std::string(c.change) + "3", std::string(c.change) + "4"}));
  EXPECT_EQ(informer->messages[0].colour, c.colour);
  // The life is checked as a range from 100 to 110, not as one exact value.
  EXPECT_GE(informer->messages[0].life, 100);
  EXPECT_LE(informer->messages[0].life, 110);
  EXPECT_EQ(cond->lastValue, 7);

  // After a load the line is shown again and the whole count reported.
  ClearMessages();
  ClearGoals();
  auto loaded = c.make();
  TDFileRec rec;
  cond->SaveTo(rec);
  loaded->LoadFrom(rec);
  EXPECT_EQ(loaded->param, 20);
  loaded->Act(ships, planets);
  // lastValue was 7 when saved, yet the loaded condition reports 7 and not 0, so its comparison
  // starts again from zero.
  EXPECT_EQ(Posted(), std::vector<std::string>{std::string(c.change) + "7"});
  EXPECT_EQ(GoalCount(loaded->serial), 1);
  EXPECT_EQ(Goal(loaded->serial)->current, 7);

  // A goal of 0 is raised to 1, while 12 is stored as given.
  loaded->SetValue(1, 0);
  EXPECT_EQ(loaded->param, 1);
  loaded->SetValue(1, 12);
  EXPECT_EQ(loaded->param, 12);
}

INSTANTIATE_TEST_SUITE_P(Victory, CounterConditionTest, ::testing::ValuesIn(kCounterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                           // The returned text becomes part of the test name, so case names must
                           // be unique and limited to letters and digits.
                           return std::string(info.param.name);
                         });

// The sound depends on what is left after the jump, not on the values passed over. With goal 9 the
// count skips 6, where three would be left, and ends at 7, so only the two-left file is played.
// Goal 7 leaves none and goal 11 leaves four, and both are silent.
TEST_F(ConditionTest, DestroyedEnemiesJumpingFrom3To7ReportsOnceAndPlaysOnlyWhenThreeAreLeft) {
  struct Case {
    int goal;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {{10, {"../_DSounds/3_frags.wav"}},
                        {9, {"../_DSounds/2_frags.wav"}},
                        {8, {"../_DSounds/1_frag.wav"}},
                        {7, {}},
                        {11, {}},
                        {12, {}}};
  for (const Case& c : cases) {
    // GoogleTest runs SetUp once per test, so the loop calls it again to give each case a fresh
    // informer and no goal lines from the case before.
    SetUp();
    TUpgradeVicFlyDestroyedW cond;
    cond.SetParam(c.goal);
    informer->enemyShipsLost = 3;
    cond.Act(ships, planets);
    // Drops the report of the first three losses, leaving only the jump from 3 to 7 to be checked.
    ClearMessages();
    sounds.clear();
    informer->enemyShipsLost = 7;
    cond.Act(ships, planets);
    EXPECT_EQ(Posted(), std::vector<std::string>{"вражеские потери : 4"}) << c.goal;
    EXPECT_EQ(sounds, c.sounds) << c.goal;
    // No change, no sound.
    sounds.clear();
    cond.Act(ships, planets);
    EXPECT_TRUE(sounds.empty());
  }
}

TEST_F(ConditionTest, OnlyTheDestroyedEnemiesConditionPlaysSounds) {
  TUpgradeVicFlyCreated created;
  created.SetParam(10);
  // Leaves 10 - 7 = 3, a remainder that would play a sound in the destroyed-enemies condition.
  informer->playerShipsBuilt = 7;
  created.Act(ships, planets);
  EXPECT_TRUE(sounds.empty());
}

TEST(ConditionSounds, LastTargetsSoundNamesOneTwoOrThreeLeft) {
  EXPECT_STREQ(LastTargetsSound(9, 10), "../_DSounds/1_frag.wav");
  EXPECT_STREQ(LastTargetsSound(8, 10), "../_DSounds/2_frags.wav");
  EXPECT_STREQ(LastTargetsSound(7, 10), "../_DSounds/3_frags.wav");
  EXPECT_EQ(LastTargetsSound(10, 10), nullptr);
  EXPECT_EQ(LastTargetsSound(6, 10), nullptr);
  // The arguments are count, then goal. Here goal minus count is -4294967295, which would wrap to
  // 1 in 32 bits and name the one-left sound, so the subtraction has to be done in a wider type.
  EXPECT_EQ(LastTargetsSound(2147483647LL, -2147483648LL), nullptr);
}

TEST_F(ConditionTest, VisitedPlanetsCountOnlyGrowsAndPlaysTheLastTargets) {
  TUpgradeVicVisPlanets cond;
  cond.SetParam(5);
  // A deliberately wrong count, so the test passes only if Act recounts the planets before using
  // them.
  planets.count = 0;
  EXPECT_EQ(cond.delay, 1);
  planets[0].visited = planets[4].visited = 1;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.delay, 25);
  EXPECT_EQ(planets.count, kPlanetCount) << "the planets in use are recounted first";
  ASSERT_NE(Goal(cond.serial), nullptr);
  EXPECT_EQ(Goal(cond.serial)->text, "посещено планет : %s / %s ");
  EXPECT_EQ(Goal(cond.serial)->maximum, 5);
  EXPECT_EQ(Goal(cond.serial)->current, 2);
  EXPECT_EQ(cond.GetValue(1), 2);
  EXPECT_EQ(cond.GetValue(2), 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"../_DSounds/3_frags.wav"});

  planets[9].visited = 1;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 3);
  // Clearing the flags leaves no planet visited, but the stored maximum of 3 stays. As the value
  // does not change, the two-left sound is not played a second time.
  planets[0].visited = planets[4].visited = planets[9].visited = 0;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 3);
  EXPECT_EQ(Goal(cond.serial)->current, 3);
  EXPECT_EQ(GoalCount(cond.serial), 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"../_DSounds/3_frags.wav", "../_DSounds/2_frags.wav"}));
}

// The value is the largest number of planets held at one time, not a tally of captures. Holdings
// go 4, 2, 3, 5 and the value reads 4, 4, 4, 5; adding up each capture would give 7.
TEST_F(ConditionTest, CapturedValueNeverFallsWhenPlanetsAreLost) {
  TUpgradeVicPCaptures cond;
  cond.SetParam(10);
  for (int p : {1, 2, 3, 4}) planets[p].side = kPlayer;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.delay, 25);
  ASSERT_NE(Goal(cond.serial), nullptr);
  EXPECT_EQ(Goal(cond.serial)->text, "захвачено планет : %s / %s ");
  EXPECT_EQ(cond.GetValue(1), 4);

  planets[2].side = planets[3].side = kEnemy;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 4);
  EXPECT_EQ(Goal(cond.serial)->current, 4);
  planets[20].side = kPlayer;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 4) << "three held now, four before";
  planets[2].side = planets[3].side = kPlayer;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 5);
  EXPECT_EQ(Goal(cond.serial)->current, 5);
  EXPECT_EQ(cond.GetValue(0), 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ConditionTest, CapturesCountOnlyPlanetsInUse) {
  TUpgradeVicPCaptures cond;
  planets[1].side = kPlayer;
  planets[30].side = kPlayer;
  // The planet still belongs to the player, so only the exists flag can keep it out of the count.
  planets[30].exists = 0;
  cond.Act(ships, planets);
  EXPECT_EQ(cond.GetValue(1), 1);
}

TEST_F(ConditionTest, PlanetConditionsShowTheirLineAgainAfterALoad) {
  TUpgradeVicPCaptures cond;
  planets[1].side = kPlayer;
  cond.Act(ships, planets);
  ClearGoals();
  auto loaded = SavedAndLoaded<TUpgradeVicPCaptures>(cond);
  // Loading returns the stage to 0, which makes the next Act add the goal line again; the count
  // itself survives the load.
  EXPECT_EQ(loaded->stage, 0);
  EXPECT_EQ(loaded->GetValue(1), 1) << "the count is saved";
  loaded->Act(ships, planets);
  EXPECT_EQ(GoalCount(loaded->serial), 1);
}

TEST_F(ConditionTest, BattleTimerFollowsTheBattleTimeEvenBeforeItsFirstStep) {
  TUpgradeVictoryTimer timer;
  EXPECT_EQ(timer.delay, 10);
  EXPECT_EQ(timer.param, 0);
  EXPECT_EQ(timer.param2, 0);
  EXPECT_EQ(timer.counter, 0);
  informer->battleTime = 37;
  // GetValue(1) reads the informer's battle time directly, while counter stays 0 until Act copies
  // the time into it.
  EXPECT_EQ(timer.GetValue(1), 37);
  EXPECT_EQ(timer.GetValue(2), 0);
  EXPECT_EQ(timer.counter, 0);
}

TEST_F(ConditionTest, BattleTimerShowsATimeLineInBothModes) {
  // The mode is passed on only as the line's inverted flag. current holds the elapsed 12 in both
  // modes, not the remaining 288 when counting down.
  for (int countdown : {0, 1}) {
    SetUp();
    TUpgradeVictoryTimer timer;
    timer.SetParam(300);
    timer.SetParam2(countdown);
    informer->battleTime = 12;
    timer.Act(ships, planets);
    EXPECT_EQ(timer.delay, 10);
    const TDInfTextR* goal = Goal(timer.serial);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->text, "ВРЕМЯ : %s / %s ");
    EXPECT_EQ(goal->kind, 1);
    EXPECT_EQ(goal->inverted, countdown);
    EXPECT_EQ(goal->maximum, 300);
    EXPECT_EQ(goal->current, 12);
    EXPECT_EQ(timer.counter, 12);
    // The start message carries the condition's serial, so the expected text is built from the
    // object instead of being a fixed string.
    EXPECT_EQ(Posted(), std::vector<std::string>{"время " + std::to_string(timer.serial)});
    EXPECT_EQ(informer->messages[0].colour, 255u);
    EXPECT_GE(informer->messages[0].life, 1000);

    informer->battleTime = 13;
    timer.Act(ships, planets);
    EXPECT_EQ(Goal(timer.serial)->current, 13);
    EXPECT_EQ(GoalCount(timer.serial), 1);
  }
}

TEST_F(ConditionTest, BattleTimerAfterALoadAndReset) {
  TUpgradeVictoryTimer timer;
  timer.SetParam(600);
  timer.SetParam2(1);
  informer->battleTime = 90;
  timer.Act(ships, planets);
  // Removes the message from Act, so the one checked below can only come from loading, which posts
  // the elapsed time before any step runs.
  ClearMessages();
  auto loaded = SavedAndLoaded<TUpgradeVictoryTimer>(timer);
  EXPECT_EQ(loaded->stage, 0);
  EXPECT_EQ(loaded->counter, 90);
  EXPECT_EQ(loaded->param2, 1);
  EXPECT_EQ(Posted(), std::vector<std::string>{"прошло времени 90"});
  EXPECT_EQ(informer->messages[0].colour, 0x8000u);
  ClearMessages();
  loaded->Reset();
  EXPECT_EQ(loaded->counter, 0);
  EXPECT_EQ(Posted(), std::vector<std::string>{"прошло времени 0"});
}

// Absences add up and a check with the player present does not reset them. The first three, spread
// over nine checks, each post a warning; the fourth sets battleLost and posts the defeat text.
TEST_F(ConditionTest, DefeatAfterFourChecksWithoutThePlayerEvenFarApart) {
  planets[3].side = kPlayer;
  planets[8].side = kEnemy;
  TUpgradeVicPFly defeat;
  EXPECT_EQ(defeat.delay, 1);
  auto check = [&](bool playerPresent) {
    // Retires the ships of the previous check, so each call decides presence only from the ships
    // it adds itself.
    for (TFlyer& ship : ships.items) ship.alive = 0, ship.event = 0;
    if (playerPresent) AddShip(3, kPlayer);
    AddShips(8, kEnemy, 2);
    // Recount has to follow the ship changes and come before Act, so that the rule judges the
    // current fleet.
    Recount();
    defeat.Act(ships, planets);
    EXPECT_EQ(defeat.delay, 150);
  };
  check(false);
  check(true);
  check(false);
  for (int i = 0; i < 5; ++i) check(true);
  check(false);
  EXPECT_EQ(informer->battleLost, 0);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"кораблей игрока не обнаружено", "кораблей игрока не обнаружено",
                                                "кораблей игрока не обнаружено"}));
  ClearMessages();
  check(true);
  check(false);
  EXPECT_EQ(informer->battleLost, 1);
  EXPECT_EQ(Posted(), std::vector<std::string>{"кораблей игрока нету. поражение"});
  ClearMessages();
  check(false);
  EXPECT_TRUE(Posted().empty()) << "later absences change nothing";
  EXPECT_EQ(defeat.stage, 5);

  defeat.Restore();
  EXPECT_EQ(defeat.stage, 0);
}

TEST_F(ConditionTest, DefeatRuleCountsAttackersAtForeignPlanetsAndNotShipsInFlight) {
  planets[3].side = kPlayer;
  planets[8].side = kEnemy;
  TUpgradeVicPFly defeat;
  // The player's ship attacking a foreign planet is present.
  AddShip(8, kPlayer);
  Recount();
  defeat.Act(ships, planets);
  EXPECT_EQ(defeat.stage, 0);
  // A ship in flight is not.
  ships[0].planet = -1;
  Recount();
  defeat.Act(ships, planets);
  EXPECT_EQ(defeat.stage, 1);
  // Any attacker at a foreign planet counts, whatever its side.
  AddShip(8, 5);
  Recount();
  defeat.Act(ships, planets);
  EXPECT_EQ(defeat.stage, 1);
}

TEST_F(ConditionTest, VisitTrackerMarksPlanetsWithin40AndNeverFinishesWithFewerThan51) {
  planets.SetCount(20);  // slots 20..50 not in use
  TUpgradeVisitedPlanets tracker;
  EXPECT_EQ(tracker.delay, 1);
  const int near = AddShip(5, kPlayer);
  // The distance is rounded before it is compared with an inclusive limit of 40: offsets of 24 and
  // 32.4 give 40.3 and count as 40, while 24 and 32.7 give 40.6, become 41 and miss.
  ships[near].posX = planets[5].posX + 24.0f;
  ships[near].posY = planets[5].posY + 32.4f;  // 40.3 rounds to 40
  const int enemy = AddShip(7, kEnemy);
  (void)enemy;
  // A ship beside a planet out of use marks nothing.
  const int offField = AddShip(5, kPlayer);
  ships[offField].posX = planets[30].posX;
  ships[offField].posY = planets[30].posY + 200.0f;
  tracker.Act(ships, planets);
  EXPECT_EQ(tracker.delay, 9);
  EXPECT_EQ(planets[5].visited, 1);
  EXPECT_EQ(planets[7].visited, 0) << "only the player's ships see";
  EXPECT_EQ(Posted(), std::vector<std::string>{"Обнаружена новая планета"});
  EXPECT_EQ(informer->messages[0].colour, 8421376u);

  ships[near].posX = planets[4].posX + 24.0f;
  ships[near].posY = planets[4].posY + 32.7f;  // 40.6 rounds to 41
  tracker.Act(ships, planets);
  EXPECT_EQ(planets[4].visited, 0);

  // Every planet in use visited: still waiting for the others.
  for (int p = 0; p < 20; ++p) planets[p].visited = 1;
  // Finishing depends on 51 visited slots, not on the number in use, so with 20 planets the
  // tracker is still running after fifty more steps.
  for (int i = 0; i < 50; ++i) tracker.Act(ships, planets);
  EXPECT_FALSE(tracker.finished);
}

TEST_F(ConditionTest, VisitTrackerFinishesTheStepAfterAll51AreVisited) {
  TUpgradeVisitedPlanets tracker;
  for (int p = 0; p < 50; ++p) planets[p].visited = 1;
  AddShip(50, kPlayer);
  ClearMessages();
  tracker.Act(ships, planets);
  EXPECT_EQ(planets[50].visited, 1);
  EXPECT_FALSE(tracker.finished) << "the last planet was found in this step";
  // Drops the discovery message, so the next step must post only the closing text.
  ClearMessages();
  tracker.Act(ships, planets);
  EXPECT_TRUE(tracker.finished);
  EXPECT_EQ(Posted(), std::vector<std::string>{"все планеты найдены"});
  EXPECT_EQ(informer->messages[0].colour, 0u);
}

TEST_F(ConditionTest, AllPlanetsRuleOnlyWaits) {
  TUpgradeVictoryAllPlanets rule;
  rule.Act(ships, planets);
  EXPECT_EQ(rule.delay, 1000);
  EXPECT_FALSE(rule.finished);
  EXPECT_EQ(rule.GetValue(1), -1);
  // Set by hand so that Restore has a stage other than 0 to clear.
  rule.stage = 3;
  rule.Restore();
  EXPECT_EQ(rule.stage, 0);
  EXPECT_TRUE(Posted().empty());
}
