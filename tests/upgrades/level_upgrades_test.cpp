// The battle clock, the technologies and bonuses, and the one-time events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/DConstants.h"
#include "levelFixture.h"
#include "platform/runtime/Clock.h"
#include "upgrades/upgradesFlyDoubleGuns.h"
#include "upgrades/upgradesFlyFastShoot.h"
#include "upgrades/upgradesFlyModernWeapon.h"
#include "upgrades/upgradesLevelFastFabric.h"
#include "upgrades/upgradesLevelFastFabric2.h"
#include "upgrades/upgradesLevelFuel1.h"
#include "upgrades/upgradesLevelLastBomb.h"
#include "upgrades/upgradesLevelRepair.h"
#include "upgrades/upgradesLevelRevolution.h"
#include "upgrades/upgradesLevelSecta.h"
#include "upgrades/upgradesLevelSmartBomb.h"
#include "upgrades/upgradesLevelSparce.h"
#include "upgrades/upgradesLevelTimer.h"
#include "upgrades/upgradesLevelWave.h"
#include "upgrades/upgradesStarDestroyer.h"

namespace {
// Runs an upgrade the way the registry does: count the delay down, act when
// it runs out. Returns the number of ticks until `finished` (or `ticks`).
int RunTicks(TUpgradeBase& u, TFlyers& ships, TPlanets& planets, int ticks) {
  // Ticks count from 1. A result equal to `ticks` can mean either that the upgrade finished on the
  // last tick or that it did not finish, so callers check `finished` as well.
  for (int t = 1; t <= ticks; ++t) {
    // The delay is lowered before it is tested, so a delay of 10 acts on the tenth tick. It lives
    // in the upgrade, so a second call goes on where the first stopped.
    if (--u.delay <= 0) u.Act(ships, planets);
    if (u.finished) return t;
  }
  return ticks;
}

// Saves an upgrade to a record and loads it into a fresh instance, as a save
// and a load of the battle do.
template <class T>
std::unique_ptr<T> SavedAndLoaded(const TUpgradeBase& u) {
  // T must be the concrete class of `u`, as nothing here checks that the record fits it. Whatever
  // T's constructor and LoadFrom post ends up in the message list, so clear the list first if the
  // texts are to be compared.
  TDFileRec rec;
  u.SaveTo(rec);
  auto loaded = std::make_unique<T>();
  loaded->LoadFrom(rec);
  return loaded;
}
}  // namespace

// ---- the battle clock ----

class LevelTimerTest : public LevelBattle {
 protected:
  void SetUp() override {
    LevelBattle::SetUp();
    // A fixed starting moment keeps the counts independent of the real time of the run.
    SetGameClock(EncodeDateTime(2026, 12, 15, 10, 0, 0, 0));
  }
  // The game clock goes 50 ms a world tick; set back, it starts anew from
  // an earlier moment.
  void Advance(double seconds) {
    // One second is 20 steps of 50 ms, so 0.05 gives 1 step and 41.7 gives 834. Rounding rather
    // than truncating keeps a product just below a whole number from losing a step. The clock
    // value is in days, hence the division when it is set back.
    if (seconds >= 0)
      AdvanceGameClock(static_cast<int>(std::lround(seconds * 20)));
    else
      SetGameClock(GameNow() + seconds / kSecondsPerDay);
  }
};

TEST_F(LevelTimerTest, CountsWholeGameClockSeconds) {
  TUpgradeLevelTimer timer;
  // The first step fixes the moment from which time is counted, so the count is still 0 after it.
  timer.Act(ships, planets);
  EXPECT_EQ(timer.delay, 5);
  EXPECT_EQ(timer.stage, 1);
  EXPECT_EQ(Posted(), std::vector<std::string>{"время 0"});
  EXPECT_EQ(informer->messages[0].colour, clRed);
  EXPECT_EQ(informer->battleTime, 0);

  // Many steps within one second change nothing; the count is truncated.
  for (int i = 0; i < 19; ++i) {
    Advance(0.05);
    timer.Act(ships, planets);
  }
  EXPECT_EQ(timer.counter, 0);
  // The 19 steps made 0.95 s, which truncates to 0. This one completes the first second.
  Advance(0.05);
  timer.Act(ships, planets);
  EXPECT_EQ(timer.counter, 1);
  // 1 + 41.7 = 42.7 seconds since the first step, counted as 42.
  Advance(41.7);
  timer.Act(ships, planets);
  EXPECT_EQ(timer.counter, 42);
  EXPECT_EQ(informer->battleTime, 42);
  EXPECT_EQ(Posted().size(), 1u) << "the warning is shown once";

  // A clock set back does not lower the count.
  Advance(-50);
  timer.Act(ships, planets);
  EXPECT_EQ(timer.counter, 42);
}

TEST_F(LevelTimerTest, BattleTimeGoesOnFromTheSavedCountAfterALoad) {
  TUpgradeLevelTimer timer;
  timer.Act(ships, planets);
  Advance(75.5);
  timer.Act(ships, planets);
  ASSERT_EQ(timer.counter, 75);

  // The game is loaded much later: the time between does not count.
  Advance(3600);
  // Puts the informer back as for a new battle, so the battle time checked below has to come from
  // the loaded record.
  informer->ResetAll();
  ClearMessages();
  auto loaded = SavedAndLoaded<TUpgradeLevelTimer>(timer);
  EXPECT_EQ(loaded->counter, 75);
  // Stage 0 makes the next step take the present moment as its start, with the loaded 75 kept as a
  // base. That is how the 3600 seconds between save and load drop out.
  EXPECT_EQ(loaded->stage, 0);
  EXPECT_EQ(informer->battleTime, 75);
  EXPECT_EQ(Posted(), std::vector<std::string>{"инициализировано 75 LevelTimer"});

  loaded->Act(ships, planets);
  EXPECT_EQ(loaded->counter, 75);
  // 75 from the record plus 10 since the first step after the load.
  Advance(10);
  loaded->Act(ships, planets);
  EXPECT_EQ(loaded->counter, 85);
  EXPECT_EQ(informer->battleTime, 85);

  // Reset clears the informer's battle time at once, without waiting for a step, and the count
  // then runs from zero again.
  loaded->Reset();
  EXPECT_EQ(loaded->counter, 0);
  EXPECT_EQ(informer->battleTime, 0);
  Advance(3);
  loaded->Act(ships, planets);
  EXPECT_EQ(loaded->counter, 3);
}

// ---- technologies and bonuses ----

struct TechCase {
  // The name becomes part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  // Makes a fresh instance on each call, since the test needs two of the same technology.
  std::unique_ptr<TUpgradeBase> (*make)();
  // Points to the informer field that the technology sets, read as informer->*flag, so one test
  // body serves every row.
  std::uint8_t TDInformer::*flag;
  const char* message;
};

// Found by googletest through the argument's type. Without it a failure would print the raw bytes
// of the row.
void PrintTo(const TechCase& c, std::ostream* os) { *os << c.name; }

// Each instantiation has the same signature whatever T is, which lets it be stored in
// TechCase::make. The object is later deleted through the base pointer.
template <class T>
std::unique_ptr<TUpgradeBase> Make() {
  return std::make_unique<T>();
}

// LevelBattle already is a Test, so only the parameter interface is added, which supplies
// GetParam.
class TechnologyTest : public LevelBattle, public ::testing::WithParamInterface<TechCase> {};

TEST_P(TechnologyTest, TwoOfAKindSetTheFlagOnceAndALoadSetsItAgain) {
  const TechCase& c = GetParam();
  auto first = c.make();
  auto second = c.make();
  EXPECT_EQ(first->delay, 10);
  EXPECT_EQ(first->stage, 0);
  EXPECT_EQ(informer->*c.flag, 0);

  // Ten ticks use up the starting delay exactly, so each instance acts once. The second also posts
  // its message, but the flag is set and not added to, so it stays at 1.
  RunTicks(*first, ships, planets, 10);
  RunTicks(*second, ships, planets, 10);
  EXPECT_EQ(informer->*c.flag, 1);
  EXPECT_EQ(first->delay, 2500);
  EXPECT_EQ(Posted(), (std::vector<std::string>{c.message, c.message}));

  // Further steps repeat nothing.
  ClearMessages();
  first->Act(ships, planets);
  EXPECT_EQ(first->delay, 2500);
  EXPECT_TRUE(Posted().empty());
  EXPECT_FALSE(first->finished);

  // A new battle field clears the flags; a loaded technology applies again.
  informer->ResetAll();
  ClearMessages();
  // Restore puts the stage back to 0, which is what lets the next step set the flag and post the
  // message a second time.
  first->Restore();
  EXPECT_EQ(first->stage, 0);
  first->Act(ships, planets);
  EXPECT_EQ(informer->*c.flag, 1);
  EXPECT_EQ(Posted(), std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(
    Level, TechnologyTest,
    ::testing::Values(
        TechCase{"ModernWeapon", Make<TUpgradeFlyModernWeapon>, &TDInformer::bonusModernWeapon,
                 "современное оружие доступно кораблям "},
        TechCase{"FastShoot", Make<TUpgradeFlyFastShoot>, &TDInformer::bonusFastShoot,
                 "скорострельность кораблей увеличена "},
        TechCase{"DoubleGuns", Make<TUpgradeFlyDoubleGuns>, &TDInformer::bonusDoubleGuns,
                 "дополнительное оружие разработано "},
        TechCase{"LastBomb", Make<TUpgradeLevelLastBomb>, &TDInformer::bonusLastBomb,
                 "корабельная бомба \"surprise\" активирована на всех кораблях "},
        TechCase{"SmartBomb", Make<TUpgradeLevelSmartBomb>, &TDInformer::bonusSmartBomb,
                 "алгоритм управляемого распада для бомбы surprise запущен "}),
    [](const ::testing::TestParamInfo<TechCase>& info) { return std::string(info.param.name); });

TEST_F(LevelBattle, FuelAndFactoryBonusesAddUpOncePerUpgrade) {
  // Two of the same kind, to show that the bonus adds up per instance: 120 + 120 = 240. The two
  // factory bonuses make 50 together.
  TUpgradeLevelFuel1 fuelA, fuelB;
  TUpgradeLevelFastFabric fabric;
  TUpgradeLevelFastFabric2 fabric2;
  // The element type is spelled out because a braced list of pointers to different classes has no
  // common type to deduce.
  for (TUpgradeBase* u : std::vector<TUpgradeBase*>{&fuelA, &fuelB, &fabric, &fabric2}) {
    EXPECT_EQ(u->delay, 70);
    // Calls the step directly, without counting down the 70 ticks.
    u->Act(ships, planets);
    EXPECT_EQ(u->delay, 100);
    u->Act(ships, planets);  // acts once only
  }
  EXPECT_EQ(informer->fuelBonus, 240);
  EXPECT_EQ(informer->fabricBonus, 50);
  EXPECT_TRUE(Posted().empty()) << "the bonuses are silent";

  // Loading clears the fuel bonus and applies every bonus again.
  informer->Clear();
  // Restore allows each upgrade to add its bonus once more. After the clearing this gives 240
  // again, neither 0 nor 480.
  fuelA.Restore();
  fuelB.Restore();
  fuelA.Act(ships, planets);
  fuelB.Act(ships, planets);
  EXPECT_EQ(informer->fuelBonus, 240);
}

// ---- events ----

TEST_F(LevelBattle, RepairHealsTheDamagedPlayerShipsUntilNoneNeedsIt) {
  const int hurt = AddShip(3, kPlayer);
  const int healthy = AddShip(3, kPlayer);
  const int enemy = AddShip(3, kEnemy);
  // AddShip gives a life of 100, so with this maximum a ship counts as damaged until its life is
  // set to 500.
  for (int s : {hurt, healthy, enemy}) ships[s].lifeMax = 500.0f;
  ships[hurt].life = 100.0f;
  ships[healthy].life = 500.0f;
  ships[enemy].life = 10.0f;

  TUpgradeLevelRepair repair;
  EXPECT_EQ(repair.delay, 30);
  repair.Act(ships, planets);
  // A step adds a flat 300 to a player's ship below its maximum: 100 becomes 400, and 400, still
  // under 500, becomes 700.
  EXPECT_FLOAT_EQ(ships[hurt].life, 400.0f);
  EXPECT_FLOAT_EQ(ships[healthy].life, 500.0f);
  EXPECT_FLOAT_EQ(ships[enemy].life, 10.0f);
  EXPECT_EQ(repair.delay, 30);
  repair.Act(ships, planets);
  EXPECT_FLOAT_EQ(ships[hurt].life, 700.0f) << "not capped at the maximum";
  EXPECT_TRUE(Posted().empty());

  // The third step finds no player's ship below its maximum, as 700 is over 500. It only reports
  // and waits; the step after that finishes the upgrade. The enemy ship at 10 does not keep the
  // repair going.
  repair.Act(ships, planets);
  EXPECT_EQ(repair.stage, 1);
  EXPECT_EQ(repair.delay, 500);
  EXPECT_FALSE(repair.finished);
  EXPECT_EQ(Posted(), std::vector<std::string>{"корабли на карте отремонтированы"});
  repair.Act(ships, planets);
  EXPECT_TRUE(repair.finished);
}

TEST_F(LevelBattle, RevolutionWithNoShipsConvertsNothingAndStillReports) {
  TUpgradeLevelRevolution revolution;
  // The constructor posts this text, so the list is cleared before the step's own message is
  // checked.
  EXPECT_EQ(Posted(), std::vector<std::string>{"Подготовка к революции "});
  EXPECT_EQ(revolution.delay, 50);
  ClearMessages();
  revolution.Act(ships, planets);
  EXPECT_EQ(revolution.delay, 0);
  EXPECT_TRUE(revolution.finished);
  EXPECT_EQ(Posted(), std::vector<std::string>{"Revolution!"});
}

TEST_F(LevelBattle, RevolutionTurnsTheMostCrowdedPlanet) {
  // Below 100 enemy ships all of them turn. From 100 on only every third does: 100 / 3 = 33 and
  // 150 / 3 = 50. The rows 99 and 100 stand on either side of that limit.
  struct Case {
    int enemies;  // at the chosen planet
    int turned;
  };
  for (const Case c : {Case{5, 5}, Case{99, 99}, Case{100, 33}, Case{150, 50}}) {
    // Empties the ship store and makes every planet neutral again, so that slots are handed out
    // from 0 in each case.
    SetUp();
    // Planet 4 is the player's with c.enemies attackers; planet 9 has fewer
    // defenders; planet 2, the player's, has many defenders, which do not count.
    planets[4].side = kPlayer;
    planets[2].side = kPlayer;
    planets[9].side = kEnemy;
    // The enemies must be added first: they then hold slots 0 to c.enemies - 1, which the slot
    // check below relies on. The largest case puts 361 ships in the store, and AddShips gives no
    // sign if it runs out of slots.
    AddShips(4, kEnemy, c.enemies);
    AddShips(4, kPlayer, 7);
    AddShips(9, kEnemy, 4);
    AddShips(2, kPlayer, 200);
    // AddShip does not touch the planet counts, and the choice of planet is made by them.
    Recount();
    informer->bonusModernWeapon = 1;
    TUpgradeLevelRevolution revolution;
    revolution.Act(ships, planets);
    EXPECT_EQ(CountShips(4, kPlayer), 7 + c.turned) << c.enemies;
    EXPECT_EQ(CountShips(4, kEnemy), c.enemies - c.turned) << c.enemies;
    EXPECT_EQ(CountShips(9, kEnemy), 4) << c.enemies;
    if (c.enemies >= 100) {
      // Every third enemy ship in slot order turns: the 3rd, the 6th, ...
      for (int slot = 0; slot < c.enemies; ++slot)
        EXPECT_EQ(ships[slot].side, (slot + 1) % 3 == 0 ? kPlayer : kEnemy) << "slot " << slot;
      // A turned ship is recomputed as the player's, with the player's power bonus.
      const TFlyer& turned = ships[2];
      // Slot 2 holds the third enemy ship, the first to turn. The factor 1.5 is the modern weapon
      // bonus, which it gets only when its total is computed as a player's ship.
      EXPECT_FLOAT_EQ(turned.powerTotal,
                      (turned.power + turned.powerPlanet + turned.powerKiller1 + turned.powerKiller2) * 1.5f);
    }
  }
}

TEST_F(LevelBattle, RevolutionTakesTheLowestSlotOnATie) {
  planets[6].side = kEnemy;
  planets[8].side = kEnemy;
  // Planet 8 is filled first, so its ships have the lower ship slots. That planet 6 still wins
  // shows that the planet's index decides the tie.
  AddShips(8, kEnemy, 3);
  AddShips(6, kEnemy, 3);
  Recount();
  TUpgradeLevelRevolution revolution;
  revolution.Act(ships, planets);
  EXPECT_EQ(CountShips(6, kPlayer), 3);
  EXPECT_EQ(CountShips(8, kPlayer), 0);
}

TEST_F(LevelBattle, SectKillsAQuarterAndAtLeastOneOfTheForeignShips) {
  planets[1].side = kEnemy;  // 3 defenders: one dies
  planets[2].side = kEnemy;  // 8 defenders: two die
  planets[3].side = kPlayer; // the player's planet: its 5 attackers count, 1 dies
  planets[4].side = kEnemy;  // no ships: nothing
  // Slots follow the order of these calls: 0 to 2 at planet 1, 3 to 10 at planet 2, then the
  // player's twelve and the five attackers at planet 3.
  AddShips(1, kEnemy, 3);
  AddShips(2, kEnemy, 8);
  AddShips(3, kPlayer, 12);
  AddShips(3, kEnemy, 5);
  Recount();
  const int lostBefore = informer->enemyShipsLost;

  TUpgradeLevelSecta sect;
  EXPECT_EQ(Posted(), std::vector<std::string>{"создаём секту"});
  ClearMessages();
  // With 50 ticks between steps, 499 ticks hold nine steps, the last at tick 450. The tenth falls
  // on tick 500 and does the killing.
  EXPECT_EQ(RunTicks(sect, ships, planets, 499), 499);
  EXPECT_FALSE(sect.finished);
  EXPECT_EQ(sect.stage, 9);
  EXPECT_EQ(CountShips(1, kEnemy), 3) << "nobody dies before the tenth step";
  EXPECT_EQ(RunTicks(sect, ships, planets, 1), 1);
  EXPECT_TRUE(sect.finished);

  // Integer quarters with a minimum of one: 3 / 4 gives 0 and becomes 1, 8 / 4 gives 2, 5 / 4
  // gives 1.
  EXPECT_EQ(CountShips(1, kEnemy), 2);
  EXPECT_EQ(CountShips(2, kEnemy), 6);
  EXPECT_EQ(CountShips(3, kEnemy), 4);
  EXPECT_EQ(CountShips(3, kPlayer), 12);
  EXPECT_EQ(informer->enemyShipsLost, lostBefore) << "no loss is counted";
  // The lowest slots at a planet die first.
  EXPECT_FALSE(ships[0].alive);
  EXPECT_TRUE(ships[1].alive);

  const std::vector<std::string> posted = Posted();
  // Ten progress lines and the closing one. It has to stop the test on failure, because the
  // entries are then read by index.
  ASSERT_EQ(posted.size(), 11u);
  EXPECT_EQ(posted.front(), " 1% планов секты воплощено");
  EXPECT_EQ(posted[9], " 10% планов секты воплощено");
  EXPECT_EQ(posted.back(), "Работа секты завершена");
}

TEST_F(LevelBattle, StormOnAFieldWithoutPlanetsMovesNobodyAndStillReportsItsEnd) {
  AddShips(5, kEnemy, 3);
  // Cleared after the ships are placed, so they still name planet 5 when the storm looks for
  // somewhere to send them.
  for (TPlanet& planet : planets.items) planet.exists = 0;
  TUpgradeLevelSparce storm;
  EXPECT_EQ(Posted(), std::vector<std::string>{"Галактический шторм"});
  ClearMessages();
  storm.Act(ships, planets);
  EXPECT_TRUE(storm.finished);
  EXPECT_EQ(storm.cursor, -1);
  EXPECT_EQ(CountShips(5, kEnemy), 3);
  EXPECT_EQ(ships[0].event, 1);
  EXPECT_EQ(Posted(), std::vector<std::string>{"Галактический шторм завершен"});
}

TEST_F(LevelBattle, StormDealsTheForeignShipsOutOverTheExistingPlanets) {
  for (TPlanet& planet : planets.items) planet.exists = 0;
  planets[3].exists = planets[10].exists = planets[50].exists = 1;
  AddShips(10, kEnemy, 4);    // slots 0..3
  AddShips(10, kPlayer, 2);   // slots 4, 5 stay
  AddShips(10, 7, 1);         // slot 6, another side
  TUpgradeLevelSparce storm;
  storm.Act(ships, planets);
  // The foreign ships go round 3, 10, 50 in slot order, so slots 0 to 3 get 3, 10, 50, 3. The
  // player's slots 4 and 5 are passed over without using a turn, and slot 6 gets the next planet,
  // 10, where it already was.
  const int expected[] = {3, 10, 50, 3, 10, 10, 10};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(ships[s].planet, expected[s]) << "slot " << s;
  EXPECT_EQ(ships[0].event, 7) << "moved ships take their new planet's bonus";
  EXPECT_EQ(ships[4].event, 1);
  // This is what shows that slot 6 was dealt out too: after slot 3 the cursor stood at planet 3.
  EXPECT_EQ(storm.cursor, 10);
}

TEST_F(LevelBattle, CountdownShowsTenMessagesFortyTicksApartAndABang) {
  TUpgradeStarDestroyer countdown;
  std::vector<int> ticksOfMessages;
  std::vector<std::string> texts;
  // The limit of 1000 only keeps a countdown that fails to finish from looping forever; the end is
  // due at tick 400.
  for (int t = 1; t <= 1000 && !countdown.finished; ++t) {
    if (--countdown.delay <= 0) {
      // Cleared before each step so that Posted returns the texts of this step alone.
      ClearMessages();
      countdown.Act(ships, planets);
      ticksOfMessages.push_back(t);
      for (const std::string& s : Posted()) texts.push_back(s);
    }
  }
  ASSERT_TRUE(countdown.finished);
  EXPECT_EQ(countdown.stage, 0);
  // Ten steps but eleven texts: the last step posts both the zero and the bang.
  ASSERT_EQ(ticksOfMessages.size(), 10u);
  for (size_t i = 0; i < ticksOfMessages.size(); ++i) EXPECT_EQ(ticksOfMessages[i], 40 * static_cast<int>(i + 1));
  const std::vector<std::string> expected = {"9.....", "8.....", "7.....", "6.....", "5.....", "4.....",
                                             "3.....", "2.....", "1.....", "0.....", " BOOOOM "};
  EXPECT_EQ(texts, expected);
}

TEST_F(LevelBattle, AWaveIsOneShipOfSideTwoFlyingToPlanetZero) {
  planets[0].side = kPlayer;
  planets[0].posX = 700.0f;
  planets[0].posY = 800.0f;
  planets[0].speed = 3.0f;
  // Shows that the wave takes the next free slot and leaves the ship in slot 0 alone.
  AddShip(5, kPlayer);  // slot 0 taken
  TUpgradeLevelWave wave;
  EXPECT_EQ(wave.delay, 100);
  wave.Act(ships, planets);
  EXPECT_TRUE(wave.finished);
  EXPECT_EQ(wave.delay, 400);
  EXPECT_EQ(wave.waveCount, 1);

  const TFlyer& ship = ships[1];
  EXPECT_TRUE(ship.alive);
  EXPECT_EQ(ship.side, kEnemy);
  EXPECT_EQ(ship.event, 3);
  EXPECT_EQ(ship.planet, -1);
  EXPECT_EQ(ship.targetPlanet, 0);
  EXPECT_FLOAT_EQ(ship.life, 100.0f);
  EXPECT_FLOAT_EQ(ship.targetOrbit, 13.0f);
  EXPECT_EQ(ship.motion, kMotionDepart);
  EXPECT_FLOAT_EQ(ship.orbitShift, 16.5f) << "one departure step from 15";
  EXPECT_FLOAT_EQ(ship.centerX, 700.0f);
  // A single ship gets angle 0, where the sine is 0 and the cosine 1, so its orbit centre lies 420
  // from the planet along y alone.
  EXPECT_FLOAT_EQ(ship.centerY, 800.0f + 420.0f);
  // One orbit step around the far centre, at most a few units off the ring.
  EXPECT_NEAR(std::hypot(ship.posX - 700.0, ship.posY - 800.0), 400.0, 45.0);
  EXPECT_EQ(ships[2].event, 0) << "only one ship";
}

TEST_F(LevelBattle, LargerWavesSpreadOnTheRingAndDouble) {
  TUpgradeLevelWave wave;
  // A wave launches one ship more than waveSize, so 3 gives four ships. The size then doubles to 6
  // and the second wave gives seven.
  wave.waveSize = 3;
  wave.waveTotal = 2;
  wave.wavePlanet = 7;
  wave.Act(ships, planets);
  EXPECT_FALSE(wave.finished);
  EXPECT_EQ(wave.waveSize, 6);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(ships[s].targetPlanet, 7);
    // The orbit centres sit on the 420 ring at quarter turns.
    const double a = s * 2.0 * 3.14159265358979 / 4.0;
    // Planet 7 is at (940, 100). For s = 1 the angle is a quarter turn, so that ship's centre is
    // at (1360, 100).
    EXPECT_NEAR(ships[s].centerX, planets[7].posX + std::sin(a) * 420.0, 1e-3) << s;
    EXPECT_NEAR(ships[s].centerY, planets[7].posY + std::cos(a) * 420.0, 1e-3) << s;
  }
  EXPECT_EQ(ships[4].event, 0);
  wave.Act(ships, planets);
  EXPECT_TRUE(wave.finished);
  // The first wave took slots 0 to 3 and the second takes 4 to 10, so 10 is the last slot in use.
  EXPECT_EQ(ships[10].event, 3);
  EXPECT_EQ(ships[11].event, 0);
}
