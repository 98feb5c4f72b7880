// The level-wide rules in a real battle: built by the registry's factory,
// run by its tick, and their flags read by the ship rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "probeUpgrade.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

namespace {
// A whole TField is built for each test, so the rules come from the registry's factory, run in its
// Tick and leave their results in the shared informer, where launches, power totals and the event
// step pick them up. Planet 0 belongs to the player and planet 1 to the enemy, so launching at one
// or the other picks the side of a ship.
class LevelFlagsTest : public ::testing::Test {
 protected:
  static constexpr int kPlayer = 1;
  static constexpr int kEnemy = 2;

  void SetUp() override {
    EnsureInformer();
    informer->playerSide = kPlayer;
    SetRandomSeed(11);
    // The new field is built while the old one still exists, and only then is the old one
    // destroyed. This matters where a test calls SetUp again.
    field = std::make_unique<TField>(kPlayer);
    planets().SetCount(50);
    planets()[0].side = kPlayer;
    planets()[1].side = kEnemy;
  }

  // These look the objects up through the field on each call. A reference kept across a second
  // SetUp would dangle.
  TPlanets& planets() { return *field->planets; }
  TFlyers& ships() { return *field->flyers; }
  TUpgradesAll& reg() { return *field->upgrades; }
  // Runs the registry only. Ship events and planet counts do not move on unless the test also
  // calls ProcessEvents or RecountPlanets.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) reg().Tick(ships(), planets());
  }

  std::unique_ptr<TField> field;
};

struct KindCase {
  int kind;
  const char* shortName;
  // The delay straight after creation, before any tick has counted it down.
  int firstDelay;
};
}  // namespace

TEST_F(LevelFlagsTest, FactoryBuildsEveryLevelRuleAndCondition) {
  const KindCase cases[] = {
      {8, "VicAllPlanets", 1000},   {15, "VisitedPlanets", 1},    {17, "LevelTimer", 5},
      {18, "LevelWave", 100},       {22, "VicFlyCreated", 10},    {23, "VicFlyDestroyed", 10},
      {24, "VicFlyCreatedW", 10},   {25, "VicFlyDestroyedW", 40}, {26, "VictoryTimer", 10},
      {27, "StarDestroyer", 40},    {29, "LevelFuel1", 70},       {30, "LevelFuel1", 70},
      {31, "LevelFuel1", 70},       {33, "VicVisPlanets", 1},     {35, "VicPCaptures", 1},
      {36, "LevelRepair", 30},      {37, "LevelRevolution", 50},  {38, "LevelSecta", 50},
      {39, "LevelSparce", 50},      {41, "FlyModernWeapon", 10},  {42, "FlyFastShoot", 10},
      {44, "FlyDoubleGuns", 10},    {48, "LevelLastBomb", 10},    {49, "LevelSmartBomb", 10},
      {56, "VicFlyJoined", 10},     {67, "LevelFastFabric", 70},  {68, "LevelFastFabric2", 70},
      {73, "VicPFly", 1},
  };
  for (const KindCase& c : cases) {
    const int slot = reg().CreateUpgrade(c.kind, -1, -1);
    // Must stop the test on failure, since the slot is used as an index next.
    ASSERT_GE(slot, 0) << c.kind;
    const TUpgradeBase* u = reg().At(slot);
    EXPECT_EQ(u->kind, c.kind);
    EXPECT_EQ(u->shortName, c.shortName) << c.kind;
    EXPECT_LE(u->shortName.size(), 16u) << c.kind;
    EXPECT_EQ(u->delay, c.firstDelay) << c.kind;
    EXPECT_EQ(u->active, 1);
  }
}

TEST_F(LevelFlagsTest, FuelBonusesRunByTheRegistryReachTheFuelOfNewPlayerShips) {
  for (int kind : {29, 30, 31}) reg().FindOrCreateForPlanet(kind, -1, -1);
  // The delay starts at 70, so 69 ticks leave 1 and the next tick acts. Each of the three kinds
  // then adds 120.
  Tick(69);
  EXPECT_EQ(informer->fuelBonus, 0);
  Tick(1);
  EXPECT_EQ(informer->fuelBonus, 360);
  Tick(500);
  EXPECT_EQ(informer->fuelBonus, 360) << "each adds once";

  // Launched after the bonus is in place, because the fuel limit is read at launch: 530 for the
  // player's ship, a plain 170 for the enemy's.
  const int mine = ships().LaunchAt(0, planets());
  const int theirs = ships().LaunchAt(1, planets());
  EXPECT_EQ(ships()[mine].fuelMax, 170 + 360);
  EXPECT_EQ(ships()[theirs].fuelMax, 170);
}

TEST_F(LevelFlagsTest, WeaponTechnologiesRaiseThePlayersPowerAtBirthAndOnRecompute) {
  reg().CreateUpgrade(41, -1, 0);
  reg().CreateUpgrade(42, -1, 0);
  Tick(10);
  ASSERT_EQ(informer->bonusModernWeapon, 1);
  ASSERT_EQ(informer->bonusFastShoot, 1);

  const int mine = ships().LaunchAt(0, planets());
  const int theirs = ships().LaunchAt(1, planets());
  TFlyer& a = ships()[mine];
  TFlyer& b = ships()[theirs];
  a.powerTotal = 0.0f;  // what the slot held before
  b.powerTotal = 0.0f;
  // At birth: +50 and +20 on top of whatever the slot held.
  a.Launch(0, mine, planets());
  // Launching into the same slots a second time, from a known zero, leaves just the birth bonus: 0
  // + 50 + 20 = 70.
  b.Launch(1, theirs, planets());
  EXPECT_FLOAT_EQ(a.powerTotal, 70.0f);
  EXPECT_FLOAT_EQ(b.powerTotal, 0.0f);

  // On recompute: +50 per cent, then +20 per cent.
  a.powerPlanet = 10.0f;
  a.UpdateTotals();
  b.UpdateTotals();
  // The two bonuses multiply, giving a factor of 1.8 and not 1.7.
  EXPECT_FLOAT_EQ(a.powerTotal, (a.power + 10.0f) * 1.5f * 1.2f);
  EXPECT_FLOAT_EQ(b.powerTotal, b.power);
}

TEST_F(LevelFlagsTest, BombTechnologiesMakeDyingPlayerShipsExplode) {
  struct Case {
    std::vector<int> kinds;  // technologies bought
    int side;
    int bombKind;  // created by the event step, 0 = none
  };
  const Case cases[] = {{{}, kPlayer, 0},     {{48}, kPlayer, 50},      {{49}, kPlayer, 51},
                        {{48, 49}, kPlayer, 51}, {{48, 49}, kEnemy, 0}};
  for (const Case& c : cases) {
    // Each case needs a new field, or technologies and ships of the case before would still count.
    // The probes are made afterwards because they are bound to the new registry.
    SetUp();
    TProbeKinds probes;
    probes.Use(reg(), {50, 51});
    for (int kind : c.kinds) reg().CreateUpgrade(kind, -1, 0);
    Tick(10);
    const int ship = ships().LaunchAt(c.side == kPlayer ? 0 : 1, planets());
    // Two event passes bring the launched ship to event 1, the state it has to be in before it is
    // destroyed.
    field->ProcessEvents();
    field->ProcessEvents();
    ASSERT_EQ(ships()[ship].event, 1);

    ships()[ship].Destroyed();
    field->ProcessEvents();
    const int bomb50 = reg().FindKindOfFlyer(50, ship);
    const int bomb51 = reg().FindKindOfFlyer(51, ship);
    SCOPED_TRACE("technologies " + std::to_string(c.kinds.size()) + ", side " + std::to_string(c.side));
    if (c.bombKind == 0) {
      EXPECT_EQ(bomb50, -1);
      EXPECT_EQ(bomb51, -1);
      EXPECT_EQ(ships()[ship].event, 0) << "an ordinary death: the slot is freed";
    } else {
      // The slot is not yet free: event -1 holds it while the bomb exists. With both technologies
      // bought, kind 51 is made instead of 50, not beside it.
      EXPECT_EQ(ships()[ship].event, -1);
      EXPECT_EQ(bomb50 >= 0, c.bombKind == 50);
      EXPECT_EQ(bomb51 >= 0, c.bombKind == 51);
    }
  }
}

TEST_F(LevelFlagsTest, BattleStartRulesAreTheRealOnes) {
  reg().CreateStartUpgrades(ships(), planets());
  for (int kind : {8, 15, 73}) {
    const int slot = reg().FindKind(kind);
    ASSERT_GE(slot, 0) << kind;
    EXPECT_EQ(reg().At(slot)->planetIndex, -1);
  }
  // The defeat rule ends a battle in which the player has no ship at all.
  for (int t = 0; t < 1 + 150 * 3; ++t) {
    // The recount after each tick lets the next tick judge by the present ships.
    reg().Tick(ships(), planets());
    field->RecountPlanets();
  }
  EXPECT_EQ(informer->battleLost, 1);
}

TEST_F(LevelFlagsTest, FactoryBonusesShortenOnlyThePlayersFactoryDelays) {
  reg().CreateUpgrade(67, -1, 0);
  reg().CreateUpgrade(68, -1, 0);
  Tick(70);
  ASSERT_EQ(informer->fabricBonus, 50);

  const int mine = reg().CreateUpgrade(4, -1, 0);
  const int theirs = reg().CreateUpgrade(4, -1, 1);
  reg().At(mine)->counter = 120;  // ships built so far: 2 ticks off
  reg().At(mine)->delay = 1;
  reg().At(theirs)->delay = 1;
  Tick(1);
  // Integer division: 120 / 50 is 2, so the delay is 99 - 50 - 2 = 47. The enemy factory keeps the
  // full 99.
  EXPECT_EQ(reg().At(mine)->delay, 99 - 50 - 120 / 50);
  EXPECT_EQ(reg().At(theirs)->delay, 99);
}
