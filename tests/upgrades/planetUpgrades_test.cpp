// The planet rules: capture, factories, repair, bonuses, the crowding rule,
// the planetary shield, the teleport and the reinforcements.
#include <map>
#include <vector>

#include "battleFixture.h"
#include "upgrades/upgradesFlyCreate.h"
#include "upgrades/upgradesPlanetAddFly.h"
#include "upgrades/upgradesPlanetCapFly.h"
#include "upgrades/upgradesPlanetCapital.h"
#include "upgrades/upgradesPlanetCapture.h"
#include "upgrades/upgradesPlanetDefance.h"
#include "upgrades/upgradesPlanetEngines.h"
#include "upgrades/upgradesPlanetRepair.h"

namespace {

constexpr int kP = 5;  // the planet under test
const std::string kCaptured = "Планета захвачена";
const std::string kFull = "на планете много кораблей";

template <class T>
T AttachedTo(int planet) {
  // Made outside the registry, so no tick counts its delay down: the test calls Act itself and
  // then reads the delay it left. Rules that need creation or removal by the registry are tested
  // through reg() instead.
  T u;
  u.planetIndex = planet;
  u.flyerIndex = -1;
  return u;
}

using PlanetRulesTest = BattleTest;

// ---------------------------------------------------------------------------
// Capture

TEST_F(PlanetRulesTest, CaptureNeedsSixAttackersNoDefendersAndTakesTheHighestSlotsSide) {
  struct Case {
    int attackers;
    int defenders;
    int expectedSide;
  };
  // Five attackers are one too few, six are enough, and a single defender stops the same six.
  for (const Case c : {Case{5, 0, 2}, Case{6, 0, 3}, Case{6, 1, 2}, Case{9, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << c.attackers << " attackers, " << c.defenders << " defenders");
    SetUp();
    planets()[kP].side = 2;
    for (int d = 0; d < c.defenders; ++d) Ship(kP, 2);
    // Side 4 has the majority, but side 3 holds the highest attacking slot.
    for (int a = 0; a < c.attackers - 1; ++a) Ship(kP, 4);
    // Kept as the slot of the one side 3 ship, which is outnumbered by side 4 in every row. The
    // ships added below get higher slots and would win if the rule failed to check life or planet.
    const int last = Ship(kP, 3);
    // Neither a dead ship nor a ship at another planet in a higher slot counts.
    ship(Ship(kP, 7)).Kill();
    Ship(kP + 1, 8);
    Settle();
    // Set after Settle, so that the rule still finds this state when it acts.
    ship(last - 1).event = 4;  // a departing attacker: counted, but does not settle
    const int beforeEvent = ship(last - 1).event;

    auto u = AttachedTo<TUpgradePlanetCapture>(kP);
    u.Act(ships(), planets());
    // The next delay varies, so only its range, 30 to 49, can be checked.
    EXPECT_GE(u.delay, 30);
    EXPECT_LE(u.delay, 49);
    EXPECT_EQ(planets()[kP].side, c.expectedSide);
    if (c.expectedSide == 3) {
      EXPECT_EQ(LastMessage().text, kCaptured);
      EXPECT_EQ(LastMessage().colour, 255u);
      EXPECT_EQ(ship(last).event, 8);  // the new owner's idle ships settle
      EXPECT_EQ(ship(last - 1).event, beforeEvent);
      // The side 4 ships helped to take the planet but do not own it, so they stay idle at event
      // 1. The loop stops short of last - 1, whose event was changed by hand.
      for (int i = 0; i < last - 1; ++i) {
        if (ship(i).side == 4) {
          EXPECT_EQ(ship(i).event, 1);
        }
      }
    } else {
      // This needs SetUp to drop older messages, since the row before may have posted the capture
      // text.
      EXPECT_NE(LastMessage().text, kCaptured);
      EXPECT_EQ(ship(last).event, 1);
    }
  }
}

TEST_F(PlanetRulesTest, CaptureByThePlayerIsGreenAndTheSettledShipsBecomeDefenders) {
  // The planet has no ships of its own side, so the six player ships below are attackers facing no
  // defender.
  planets()[kP].side = 2;
  std::vector<int> mine;
  for (int a = 0; a < 6; ++a) mine.push_back(Ship(kP, 1));
  Settle();
  const int slot = reg().CreateUpgrade(2, -1, kP);
  // Makes the rule act on the very next tick, whatever delay it was created with.
  reg().At(slot)->delay = 1;
  reg().Tick(ships(), planets());
  EXPECT_EQ(planets()[kP].side, 1);
  EXPECT_EQ(LastMessage().colour, 0x8000u);
  // One event pass takes the settled ships from event 8 to 7 and moves them from the attackers to
  // the defenders.
  field->ProcessEvents();  // event 8: counted as defenders
  EXPECT_EQ(planets()[kP].defenders, 6);
  EXPECT_EQ(planets()[kP].attackers, 0);
  for (const int i : mine) EXPECT_EQ(ship(i).event, 7);
}

// ---------------------------------------------------------------------------
// Factories

TEST_F(PlanetRulesTest, CapturedFactoryBuildsForTheNewOwnerWithItsDelayRule) {
  planets()[kP].side = 2;
  auto factory = AttachedTo<TUpgradeFlyCreate>(kP);
  // For the player this count would take 120 / 50 = 2 ticks off the delay.
  factory.counter = 120;
  factory.Act(ships(), planets());
  EXPECT_EQ(factory.delay, 99);  // a computer side's factory does not speed up
  EXPECT_EQ(CountAt(kP, 2), 1);

  for (int a = 0; a < 6; ++a) Ship(kP, 1);
  // Slot 0 holds the ship the factory has just built, the planet's only defender. The capture
  // needs it gone.
  ship(0).Kill();  // the defender is gone
  Settle();
  auto capture = AttachedTo<TUpgradePlanetCapture>(kP);
  capture.Act(ships(), planets());
  ASSERT_EQ(planets()[kP].side, 1);

  informer->fabricBonus = 3;
  // The same factory object is used after the capture: it reads the owner from the planet at each
  // step and so needs no change of its own.
  factory.Act(ships(), planets());
  // The first build raised the counter to 121, and 121 / 50 is 2, so the delay is 99 - 3 - 2 = 94.
  EXPECT_EQ(factory.delay, 99 - 3 - 121 / 50);
  // The six attackers that took the planet and the one ship built now.
  EXPECT_EQ(CountAt(kP, 1), 7);
  EXPECT_EQ(factory.counter, 122);
}

TEST_F(PlanetRulesTest, PlayersFactoryAtCounter4950BuildsOnEveryTick) {
  planets()[kP].side = 1;
  const int slot = reg().CreateUpgrade(4, -1, kP);
  TUpgradeBase* u = reg().At(slot);
  ASSERT_NE(dynamic_cast<TUpgradeFlyCreate*>(u), nullptr);
  // 4950 / 50 = 99 takes away the whole base delay of 99, leaving 0. The quotient stays 99 through
  // 4955, so all six ticks of the loop build a ship.
  u->counter = 4950;
  u->delay = 1;
  for (int t = 1; t <= 6; ++t) {
    reg().Tick(ships(), planets());
    EXPECT_EQ(CountAt(kP, 1), t);
    EXPECT_LE(u->delay, 0);
  }
  EXPECT_EQ(u->counter, 4956);
}

TEST_F(PlanetRulesTest, FactoryStopsAtThirtyShipsAndWarnsThePlayerOnce) {
  for (const int side : {1, 2}) {
    SCOPED_TRACE(side);
    SetUp();
    // Counted after SetUp and subtracted below, so warnings from the first round of the loop
    // cannot disturb the second.
    const int warned = CountMessages(kFull);
    planets()[kP].side = side;
    for (int i = 0; i < 29; ++i) Ship(kP, side);
    Ship(kP, 3);  // an attacker does not count
    Settle();
    auto factory = AttachedTo<TUpgradeFlyCreate>(kP);
    factory.Act(ships(), planets());  // 29 own ships: builds the 30th
    EXPECT_EQ(CountAt(kP, side), 30);
    // The planet now holds 30 ships, but the factory has not noticed: it checks before building,
    // so the flag is raised at the next step.
    EXPECT_EQ(factory.full, 0);

    factory.Act(ships(), planets());
    factory.Act(ships(), planets());
    EXPECT_EQ(factory.delay, 200);
    EXPECT_EQ(factory.full, 1);
    EXPECT_EQ(CountAt(kP, side), 30);
    // The two refused steps left the counter at 1, so waiting on a full planet does not speed the
    // factory up.
    EXPECT_EQ(factory.counter, 1);
    EXPECT_EQ(CountMessages(kFull) - warned, side == 1 ? 1 : 0);

    // One ship lost: it builds again and would warn again when full.
    ship(0).Kill();
    // No Settle comes after the kill: the factory has to notice the missing ship by itself.
    // Building clears the flag, and that allows a second warning.
    factory.Act(ships(), planets());
    EXPECT_EQ(factory.full, 0);
    factory.Act(ships(), planets());
    EXPECT_EQ(CountMessages(kFull) - warned, side == 1 ? 2 : 0);
  }
}

TEST_F(PlanetRulesTest, FactoryOnAFullStoreCountsTheAttempt) {
  planets()[kP].side = 2;
  // The store is filled at another planet, so the limit of thirty ships at this planet plays no
  // part in the failure.
  for (int i = 0; i < kFlyerCount; ++i) ships().LaunchAt(kP + 1, planets());
  auto factory = AttachedTo<TUpgradeFlyCreate>(kP);
  factory.Act(ships(), planets());
  // The counter goes up although no ship could be launched.
  EXPECT_EQ(factory.counter, 1);
  EXPECT_EQ(LastMessage().text, "предел количества кораблей достигнут");
}

// ---------------------------------------------------------------------------
// Repair, engines, capital

TEST_F(PlanetRulesTest, RepairHealsDamagedOwnShipsOnlyWhileThePlanetIsNotAttacked) {
  planets()[kP].side = 2;
  const int hurt = Ship(kP, 2, 0, 0, 10, 100, 100);
  ship(hurt).life = 85.0f;
  const int whole = Ship(kP, 2);
  auto repair = AttachedTo<TUpgradePlanetRepair>(kP);
  const int enemy = Ship(kP, 3);
  ship(enemy).life = 50.0f;
  // The repair goes by the planet's attacker count, so the counts must be brought up to date after
  // the enemy arrives, and again after it is killed.
  Settle();
  repair.Act(ships(), planets());
  EXPECT_EQ(repair.delay, 200);
  EXPECT_FLOAT_EQ(ship(hurt).life, 85.0f);

  ship(enemy).Kill();
  Settle();
  repair.Act(ships(), planets());
  EXPECT_EQ(repair.delay, 30);
  // A step adds 10: 85 becomes 95, and 95, still below 100, becomes 105.
  EXPECT_FLOAT_EQ(ship(hurt).life, 95.0f);
  EXPECT_FLOAT_EQ(ship(whole).life, 100.0f);
  repair.Act(ships(), planets());
  EXPECT_FLOAT_EQ(ship(hurt).life, 105.0f);  // the last step may overshoot the maximum
  // Nobody is damaged now, so this step reports and waits longer. The next step goes back to the
  // delay of 30 without reporting again.
  repair.Act(ships(), planets());
  EXPECT_EQ(repair.delay, 100);
  EXPECT_EQ(LastMessage().text, "корабли отремонтированы");
  repair.Act(ships(), planets());
  EXPECT_EQ(repair.delay, 30);
  EXPECT_EQ(CountMessages("корабли отремонтированы"), 1);
}

TEST_F(PlanetRulesTest, EnginesAndCapitalApplyOnceAndAgainAfterRestore) {
  planets()[kP].side = 1;
  const int idle = Ship(kP, 1);
  const int busy = Ship(kP, 1);
  // A ship that is not idle must keep its event, or its current action would be cut short.
  ship(busy).event = 5;
  auto engines = AttachedTo<TUpgradePlanetEngines>(kP);
  auto capital = AttachedTo<TUpgradePlanetCapital>(kP);
  EXPECT_EQ(engines.delay, 70);
  EXPECT_EQ(capital.delay, 70);
  // The second round must change nothing, since each of the two rules applies its bonus once.
  for (int i = 0; i < 2; ++i) {
    engines.Act(ships(), planets());
    capital.Act(ships(), planets());
  }
  EXPECT_FLOAT_EQ(planets()[kP].speed, 2.0f + 7.0f + 5.0f);
  EXPECT_FLOAT_EQ(planets()[kP].shipShield, 130.0f);
  EXPECT_FLOAT_EQ(planets()[kP].shipPower, 55.0f);
  EXPECT_EQ(ship(idle).event, 7);  // released to take the new values
  EXPECT_EQ(ship(busy).event, 5);
  EXPECT_EQ(CountMessages("Столица создана"), 1);
  EXPECT_EQ(engines.delay, 1000);

  engines.Restore();
  capital.Restore();
  EXPECT_EQ(capital.delay, 2);
  engines.Act(ships(), planets());
  capital.Act(ships(), planets());
  // Nothing put the planet's speed back in between, so the second application lands on top of the
  // first: 2 + 12 + 12 = 26.
  EXPECT_FLOAT_EQ(planets()[kP].speed, 2.0f + 2 * 12.0f);
}

// ---------------------------------------------------------------------------
// The planetary shield

TEST_F(PlanetRulesTest, PlanetaryShieldAddsAndTakesBack300AndCanBeBoughtAgain) {
  planets()[kP].side = 1;
  const int s = Ship(kP, 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int slot = reg().CreateUpgrade(60, -1, kP);
    ASSERT_GE(slot, 0);
    // One purchase lasts 10 ticks until the shield is on, 1000 while it is on and 300 more until
    // it can be bought again, 1310 in all.
    for (int t = 0; t < 10; ++t) reg().Tick(ships(), planets());
    EXPECT_FLOAT_EQ(planets()[kP].shipShield, 400.0f);
    EXPECT_EQ(LastMessage().text, "Планетарный щит активирован");
    EXPECT_EQ(ship(s).event, 7);
    // Put back to idle by hand, so that the release when the shield goes off can be told from the
    // one when it came on.
    ship(s).event = 1;
    for (int t = 0; t < 1000; ++t) reg().Tick(ships(), planets());
    EXPECT_FLOAT_EQ(planets()[kP].shipShield, 100.0f);
    EXPECT_EQ(LastMessage().text, "Планетарный щит отключен");
    EXPECT_EQ(LastMessage().colour, clRed);
    EXPECT_EQ(ship(s).event, 7);
    ship(s).event = 1;
    for (int t = 0; t < 299; ++t) reg().Tick(ships(), planets());
    // The rule stays in the registry through the waiting time, one tick short of its end here.
    // Once it is gone, the second round can create it afresh.
    EXPECT_GE(reg().FindKindOfPlanet(60, kP), 0);
    reg().Tick(ships(), planets());
    EXPECT_EQ(LastMessage().text, "Планетарный щит снова доступен");
    EXPECT_LT(reg().FindKindOfPlanet(60, kP), 0);
  }
}

// ---------------------------------------------------------------------------
// Teleport

TEST_F(PlanetRulesTest, TeleportMovesThePlayersIdleShipsFromAnOpenStartPoint) {
  constexpr int kFrom = 3;
  planets()[kFrom].side = 1;
  const int idle = Ship(kFrom, 1);
  const int foreign = Ship(kFrom, 2);
  const int busy = Ship(kFrom, 1);
  ship(busy).event = 5;
  // The start point is created before the end point, and both get the same five ticks, after which
  // the transfer has been made.
  reg().CreateUpgrade(61, -1, kFrom);
  reg().CreateUpgrade(62, -1, kP);
  for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
  EXPECT_EQ(ship(idle).planet, kP);
  EXPECT_EQ(ship(idle).event, 7);
  EXPECT_EQ(ship(foreign).planet, kFrom);
  EXPECT_EQ(ship(busy).planet, kFrom);
  // The transfer uses up the start point at once, while the end point stays for up to 100 more
  // ticks.
  EXPECT_LT(reg().FindKind(61), 0);
  EXPECT_EQ(CountMessages("перемещение кораблей завершено"), 1);
  for (int t = 0; t < 100; ++t) reg().Tick(ships(), planets());
  EXPECT_LT(reg().FindKind(62), 0);
}

TEST_F(PlanetRulesTest, TeleportEndWithoutAnOpenStartMovesNothing) {
  constexpr int kFrom = 3;
  planets()[kFrom].side = 1;
  const int idle = Ship(kFrom, 1);
  // A start point that has closed by itself.
  reg().CreateUpgrade(61, -1, kFrom);
  for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
  EXPECT_EQ(LastMessage().text, "портал открыт");
  // With no end point to use it, the start point closes and leaves the registry after 500 ticks.
  for (int t = 0; t < 500; ++t) reg().Tick(ships(), planets());
  EXPECT_EQ(LastMessage().text, "портал закрыт");
  EXPECT_LT(reg().FindKind(61), 0);

  reg().CreateUpgrade(62, -1, kP);
  for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
  // The end point announces itself even though there is no open start. Only the closing message of
  // a transfer is missing, and it still removes itself afterwards.
  EXPECT_EQ(LastMessage().text, "начало телепортации");
  EXPECT_EQ(ship(idle).planet, kFrom);
  EXPECT_EQ(ship(idle).event, 1);
  EXPECT_EQ(CountMessages("перемещение кораблей завершено"), 0);
  for (int t = 0; t < 100; ++t) reg().Tick(ships(), planets());
  EXPECT_LT(reg().FindKind(62), 0);
}

// ---------------------------------------------------------------------------
// The crowding rule

TEST_F(PlanetRulesTest, CrowdingRuleLooksAtEachPlanetAtMostOncePer51TicksAndPausesAfter54) {
  auto rule = AttachedTo<TUpgradePlanetCapFly>(-1);
  EXPECT_EQ(rule.delay, 10);
  std::map<int, int> lastLook;
  std::vector<int> gaps;
  int looks = 0;
  // Two full cycles of 54 looks take about 300 ticks, so 600 leaves ample room for the 108 gaps
  // checked at the end.
  for (int tick = 1; tick <= 600; ++tick) {
    if (--rule.delay > 0) continue;
    const int before = rule.cursor;
    rule.Act(ships(), planets());
    ++looks;
    // The cursor moves one planet at each look and wraps from 50 to 0, so a round covers 51
    // planets.
    EXPECT_EQ(rule.cursor, before == 50 ? 0 : before + 1);
    auto it = lastLook.find(rule.cursor);
    if (it != lastLook.end()) {
      // Returning to a planet takes 51 looks at least one tick apart. When the pause of 100 falls
      // inside the round, the gap is 150.
      EXPECT_GE(tick - it->second, 51);
    }
    lastLook[rule.cursor] = tick;
    gaps.push_back(rule.delay);
  }
  // 53 looks one tick apart, then the 54th look is followed by a pause.
  ASSERT_GE(gaps.size(), 108u);
  for (std::size_t i = 0; i < 108; ++i) EXPECT_EQ(gaps[i], i % 54 == 53 ? 100 : 1) << i;
}

TEST_F(PlanetRulesTest, CrowdingRuleAsksForAUnionOnlyOnACrowdedPlayersPlanetInPeace) {
  struct Case {
    int side;
    int defenders;
    int attackers;
    bool asks;
  };
  for (const Case c : {Case{1, 200, 0, true}, Case{1, 199, 0, false}, Case{1, 300, 1, false}, Case{2, 300, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.defenders << " " << c.attackers);
    // The counts are written straight into the planet, so the rule can be tested without launching
    // hundreds of ships.
    planets()[7].side = c.side;
    planets()[7].defenders = c.defenders;
    planets()[7].attackers = c.attackers;
    auto rule = AttachedTo<TUpgradePlanetCapFly>(-1);
    // The cursor is moved on before the look, so 6 leads to planet 7.
    rule.cursor = 6;
    rule.scanCount = 20;
    rule.Act(ships(), planets());
    // The rule joins no ships itself. It leaves the kind it wants in `request` and the planet in
    // `param`, and starts its count of looks again.
    EXPECT_EQ(rule.request, c.asks ? 34 : 0);
    EXPECT_EQ(rule.param, c.asks ? 7 : -1);
    EXPECT_EQ(rule.scanCount, c.asks ? 0 : 21);
    if (c.asks) {
      EXPECT_EQ(LastMessage().text, "объединяем корабли на орбите (7)");
    }
  }
}

// ---------------------------------------------------------------------------
// Reinforcements

TEST_F(PlanetRulesTest, ReinforcementsLaunchTheirBatchOnceWithTheirExtraValues) {
  struct Case {
    int kind;
    int ships;
    float life;
    float power;
  };
  for (const Case c : {Case{63, 51, 50, 0}, Case{64, 151, 150, 0}, Case{65, 51, 350, 50}, Case{66, 51, 700, 150}}) {
    SCOPED_TRACE(c.kind);
    SetUp();
    planets()[kP].side = 2;
    const int slot = reg().CreateUpgrade(c.kind, -1, kP);
    TUpgradeBase* u = reg().At(slot);
    // All four kinds share this base and differ in the size of the batch and the values its ships
    // get.
    ASSERT_NE(dynamic_cast<TUpgradePlanetAddFlyBase*>(u), nullptr);
    EXPECT_EQ(u->delay, 5);
    for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
    EXPECT_EQ(CountAt(kP, 2), c.ships);
    EXPECT_FLOAT_EQ(ship(0).lifeBase, 100.0f + c.life);
    // The extra is in the base life and in the life itself, so the ships start with it: 100 + 50 =
    // 150 for kind 63 and 800 for kind 66.
    EXPECT_FLOAT_EQ(ship(0).life, 100.0f + c.life);
    EXPECT_EQ(ship(0).event, 3);
    EXPECT_EQ(u->delay, 900);
    // Runs the whole delay of 900 out once, so a rule that launched again on its next step would
    // be caught.
    for (int t = 0; t < 900; ++t) reg().Tick(ships(), planets());
    EXPECT_EQ(CountAt(kP, 2), c.ships);  // stays, doing nothing more
    EXPECT_EQ(reg().At(slot), u);
  }
}

TEST_F(PlanetRulesTest, ReinforcementsStopAtTheFirstFailure) {
  planets()[kP].side = 2;
  // Leaves ten free slots, fewer than the batch needs.
  for (int i = 0; i < kFlyerCount - 10; ++i) ships().LaunchAt(kP + 1, planets());
  auto u = AttachedTo<TUpgradePlanetAddFly>(kP);
  u.Act(ships(), planets());
  EXPECT_EQ(CountAt(kP, 2), 10);
  // A single message shows that the batch was broken off at the first refused launch; trying the
  // rest would have posted it again each time.
  EXPECT_EQ(CountMessages("предел количества кораблей достигнут"), 1);
  // The batch counts as done although it is incomplete.
  EXPECT_EQ(u.stage, 1);
}

}  // namespace
