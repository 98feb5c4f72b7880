// The ship rules: combat, planet bonus, veteran ranks, speed and shield
// grants, merging, bonus ships and the explosions.
#include <cmath>

#include "battleFixture.h"
#include "common/sharedState.h"
#include "upgrades/upgradesBonusFlyes.h"
#include "upgrades/upgradesFlyAssault.h"
#include "upgrades/upgradesFlyKiller1.h"
#include "upgrades/upgradesFlyKiller2.h"
#include "upgrades/upgradesFlyLastBomb.h"
#include "upgrades/upgradesFlyShieldC.h"
#include "upgrades/upgradesFlySmartBomb.h"
#include "upgrades/upgradesFlySpeedC.h"
#include "upgrades/upgradesFromPlanet.h"

namespace {

// The tests also use planet kP + 1 as the other place, where ships must stay out of reach of a
// rule working at kP.
constexpr int kP = 5;

// Builds a rule outside the registry, so nothing counts down its delay or serves its request. Each
// direct call of Act is one turn of the rule, and the test can read or preset its fields between
// turns.
template <class T>
T OnShip(int ship, int planet = -1) {
  T u;
  u.flyerIndex = ship;
  u.planetIndex = planet;
  return u;
}

using ShipRulesTest = BattleTest;

// ---------------------------------------------------------------------------
// Combat

TEST_F(ShipRulesTest, AShotAtPower10AgainstShield100Takes5Point5AndIsRecorded) {
  planets()[kP].side = 2;
  const int s = Ship(kP, 1, 0, 0, 10.0f);
  // Offsets 3 and 4 put the target at distance 5, well inside both the search and the firing
  // range.
  const int t = Ship(kP, 2, 3, 4, 10.0f, 100.0f);
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  rule.Act(ships(), planets());  // acquires the target
  ASSERT_EQ(rule.target, t);
  EXPECT_FLOAT_EQ(ship(t).life, 100.0f);
  // Acquiring and firing take separate turns, so the target is still at 100 after the first Act.
  // The hit then takes 5.5 and leaves 94.5.
  rule.Act(ships(), planets());  // fires
  EXPECT_FLOAT_EQ(ship(t).life, 94.5f);
  EXPECT_GE(rule.delay, 1);
  EXPECT_LE(rule.delay, 10);
  // The attackers list is read through its index `last`, which must point at the entry just
  // written and hold the slot of the firing ship.
  EXPECT_EQ(ship(t).attackers.ids[static_cast<std::size_t>(ship(t).attackers.last)], s);
  const int text = damageMarkers->FindTextMarker(t);
  ASSERT_GE(text, 0);
  EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].amount, 6);  // 5.5 rounded half to even
  EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].colour, SideColor(2));
  EXPECT_EQ(rule.request, 0);

  // 5.0 - 5.5 is below zero, so this shot kills. The rule only leaves the request and the victim's
  // slot in `param`; the loss is already counted by the time Act returns.
  ship(t).life = 5.0f;  // the next shot kills and asks for the credit
  rule.Act(ships(), planets());
  EXPECT_FALSE(ship(t).alive);
  EXPECT_EQ(ship(t).event, 2);
  EXPECT_EQ(rule.param, t);
  EXPECT_EQ(rule.request, 1);
  EXPECT_EQ(informer->enemyShipsLost, 1);
}

TEST_F(ShipRulesTest, TheSearchStopsAtTheFifthImprovementNotAtTheClosest) {
  planets()[kP].side = 2;
  const int s = Ship(kP, 1);
  std::vector<int> enemies;
  // Each enemy is 0.13 closer than the one before, so every slot scanned improves on the last:
  // 13.9, 13.77, 13.64, 13.51, 13.38. The fifth, enemies[4], ends the search, although enemies[99]
  // stands at about 1.03.
  for (int i = 0; i < 100; ++i) enemies.push_back(Ship(kP, 2, 13.9f - 0.13f * static_cast<float>(i), 0.0f));
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, enemies[4]);
}

TEST_F(ShipRulesTest, AFifthImprovementBeyond14GivesNoTarget) {
  planets()[kP].side = 2;
  const int s = Ship(kP, 1);
  // The first five ships are improvements one to five, and the fifth, at 16, lies beyond 14. The
  // search has then used up its improvements, so the ship at 5 is never considered.
  for (const float d : {20.0f, 19.0f, 18.0f, 17.0f, 16.0f, 5.0f}) Ship(kP, 2, d, 0.0f);
  Ship(kP, 1, 1.0f, 0.0f);  // an own ship is never a candidate
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, -1);
}

// Both limits are exclusive: at exactly 16.0 the ship no longer fires but still follows, and at
// exactly 22.0 it lets go. A delay of -1 in the table means that delay and stage are not checked
// for that case.
TEST_F(ShipRulesTest, ATargetIsFiredAtBelow16FollowedBelow22AndDroppedBeyond) {
  struct Case {
    float distance;
    bool fires;
    bool keeps;
    int delay;
  };
  for (const Case c : {Case{15.9f, true, true, -1}, Case{16.0f, false, true, 1}, Case{21.9f, false, true, 1},
                       Case{22.0f, false, false, -1}}) {
    SCOPED_TRACE(c.distance);
    SetUp();
    planets()[kP].side = 2;
    const int s = Ship(kP, 1);
    const int t = Ship(kP, 2, c.distance, 0.0f);
    Settle();
    auto rule = OnShip<TUpgradeFlyAssault>(s);
    // Presetting the target skips the search, which would not accept a ship at these distances.
    rule.target = t;
    rule.Act(ships(), planets());
    EXPECT_EQ(ship(t).life < 100.0f, c.fires);
    EXPECT_EQ(rule.target, c.keeps ? t : -1);
    if (c.delay >= 0) {
      EXPECT_EQ(rule.delay, c.delay);
      // `stage` is the number of follow turns left. It starts at 20, and one turn spent following
      // without a shot brings it to 19.
      EXPECT_EQ(rule.stage, 19);
    }
  }
}

TEST_F(ShipRulesTest, AShipFollowsItsFirstTargetFor20TicksAndLaterOnesFor2) {
  planets()[kP].side = 2;
  const int s = Ship(kP, 1);
  // 18 lies between the firing limit of 16 and the follow limit of 22, so no turn fires and each
  // one uses up patience.
  const int t = Ship(kP, 2, 18.0f, 0.0f);
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  EXPECT_EQ(rule.stage, 20);
  rule.target = t;
  // Nineteen turns keep the target. The twentieth, after the loop, uses up the last of the stage,
  // drops the target and sets the stage to 2 for the next one.
  for (int i = 1; i < 20; ++i) {
    rule.Act(ships(), planets());
    ASSERT_EQ(rule.target, t) << i;
  }
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, -1);
  EXPECT_EQ(rule.stage, 2);
  EXPECT_EQ(rule.delay, 2);

  // The second target gets the shorter allowance: it survives one turn and is dropped on the next.
  rule.target = t;
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, t);
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, -1);
}

TEST_F(ShipRulesTest, AShipAmongItsOwnSideDoesNotSearch) {
  planets()[kP].side = 1;
  const int s = Ship(kP, 1);
  const int enemyElsewhere = Ship(kP + 1, 2);
  // The position is overwritten so that distance alone would make this ship a good target. Only
  // its planet can keep it from being chosen.
  ship(enemyElsewhere).posX = ship(s).posX + 1.0f;  // close, but at another planet
  ship(enemyElsewhere).posY = ship(s).posY;
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  rule.Act(ships(), planets());
  EXPECT_EQ(rule.target, -1);
  // With no search to make, the rule sleeps for 20 to 59 ticks instead of the 1 to 10 between
  // shots.
  EXPECT_GE(rule.delay, 20);
  EXPECT_LE(rule.delay, 59);
}

TEST_F(ShipRulesTest, AFreedTargetSlotTakenByAnOwnShipIsNotFiredAt) {
  planets()[kP].side = 1;
  const int s = Ship(kP, 1);
  const int t = Ship(kP, 1, 3.0f, 0.0f);  // the target's slot now holds an own ship
  Settle();
  auto rule = OnShip<TUpgradeFlyAssault>(s);
  // A target is stored as a slot number, which says nothing about who occupies the slot now. The
  // side therefore has to be checked again before a shot, or the rule would hit its own side.
  rule.target = t;
  rule.Act(ships(), planets());
  EXPECT_FLOAT_EQ(ship(t).life, 100.0f);
}

TEST_F(ShipRulesTest, CombatRuleErrors) {
  auto detached = OnShip<TUpgradeFlyAssault>(-1);
  // The delay is cleared first so that the check below can show that the error path leaves it
  // untouched.
  detached.delay = 0;
  detached.Act(ships(), planets());
  EXPECT_EQ(LastMessage().text, "-1 (FA error)");
  EXPECT_EQ(detached.delay, 0);

  const int s = Ship(kP, 1);
  ship(s).alive = 0;
  // A dead ship still at event 1 is an inconsistent state. The rule reports it and moves the ship
  // to event 2, as for a ship that was shot down.
  ship(s).event = 1;
  auto orphan = OnShip<TUpgradeFlyAssault>(s);
  orphan.Act(ships(), planets());
  EXPECT_EQ(LastMessage().text, "-2 (FA error)");
  EXPECT_EQ(ship(s).event, 2);

  auto loaded = OnShip<TUpgradeFlyAssault>(s);
  loaded.target = 7;
  // Restore forgets the target slot, so the rule has to search again before it can fire.
  loaded.Restore();
  EXPECT_EQ(loaded.target, -1);
}

// ---------------------------------------------------------------------------
// Planet bonus and the one-time ship rules

TEST_F(ShipRulesTest, PlanetBonusAtAnOwnPlanetAndAtAForeignOne) {
  TPlanet& own = planets()[kP];
  own.side = 1;
  own.shipPower = 7.0f;
  own.shipLife = 150.0f;
  own.shipShield = 120.0f;
  own.speed = 2.0f;
  const int s = Ship(kP, 1);
  auto bonus = OnShip<TUpgradeFromPlanet>(s, kP);
  EXPECT_EQ(bonus.delay, 1);
  bonus.Act(ships(), planets());
  EXPECT_EQ(bonus.finished, 1);
  // Each total is the ship's own value plus the planet's: power 10 + 7, life 100 + 150, shield 100
  // + 120.
  EXPECT_FLOAT_EQ(ship(s).powerTotal, 17.0f);
  EXPECT_FLOAT_EQ(ship(s).lifeMax, 250.0f);
  EXPECT_FLOAT_EQ(ship(s).shieldTotal, 220.0f);
  EXPECT_FLOAT_EQ(ship(s).speedPlanet, 2.0f);
  EXPECT_FLOAT_EQ(ship(s).orbitPlanet, 10.0f);

  // At another side's planet it keeps its old bonuses and orbits farther out.
  TPlanet& foreign = planets()[kP + 1];
  foreign.side = 2;
  foreign.shipPower = 99.0f;
  foreign.speed = 3.0f;
  // The ship is moved by changing its planet field alone, so the bonuses from the first planet are
  // still on it when the second rule acts.
  ship(s).planet = kP + 1;
  auto there = OnShip<TUpgradeFromPlanet>(s, kP + 1);
  there.Act(ships(), planets());
  EXPECT_FLOAT_EQ(ship(s).powerPlanet, 7.0f);
  EXPECT_FLOAT_EQ(ship(s).powerTotal, 17.0f);
  EXPECT_FLOAT_EQ(ship(s).orbitPlanet, 15.0f);
  EXPECT_EQ(there.finished, 1);
}

TEST_F(ShipRulesTest, VeteranRanksSpeedAndShieldGrantsApplyOnce) {
  const int s = Ship(kP, 1);
  auto k1 = OnShip<TUpgradeFlyKiller1>(s);
  auto k2 = OnShip<TUpgradeFlyKiller2>(s);
  auto fast = OnShip<TUpgradeFlySpeedC>(s);
  auto shield = OnShip<TUpgradeFlyShieldC>(s);
  EXPECT_EQ(k1.delay, 3);
  EXPECT_EQ(k2.delay, 3);
  EXPECT_EQ(fast.delay, 70);
  EXPECT_EQ(shield.delay, 70);
  // Every rule acts twice, but the sums below hold a single grant of each. A rule that forgot it
  // had already acted would double its share.
  for (int i = 0; i < 2; ++i) {
    k1.Act(ships(), planets());
    k2.Act(ships(), planets());
    fast.Act(ships(), planets());
    shield.Act(ships(), planets());
  }
  // A reference, not a copy, so the last check sees the life granted after Restore.
  const TFlyer& f = ship(s);
  // The two ranks add 400 to the starting 100. The repeat after Restore shows that the first rank
  // accounts for 100 of it, which leaves 300 for the second.
  EXPECT_FLOAT_EQ(f.life, 500.0f);
  EXPECT_FLOAT_EQ(f.powerKiller1 + f.powerKiller2, 50.0f);
  EXPECT_FLOAT_EQ(f.lifeKiller1 + f.lifeKiller2, 700.0f);
  EXPECT_FLOAT_EQ(f.speedKiller1 + f.speedKiller2, -1.4f);
  EXPECT_FLOAT_EQ(f.powerTotal, 10.0f);  // veteran totals wait for the next recompute
  EXPECT_FLOAT_EQ(f.speedTotal, 2.0f + 15.0f - 1.4f);  // the speed recompute takes the ranks in
  EXPECT_FLOAT_EQ(f.shieldTotal, 110.0f);
  EXPECT_EQ(k1.delay, 1000);
  EXPECT_EQ(fast.delay, 100);
  const int text = damageMarkers->FindTextMarker(s);
  ASSERT_GE(text, 0);
  EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].text1, "Shield");

  // Restore lets the rule grant again, so the next Act adds the first rank's 100 life once more:
  // 500 becomes 600.
  k1.Restore();
  k1.Act(ships(), planets());
  EXPECT_FLOAT_EQ(f.life, 600.0f);
}

// ---------------------------------------------------------------------------
// Merging

struct MergeCase {
  float speedA, speedB;
  float speedStep;  // change of the survivor's speed
};

TEST_F(ShipRulesTest, UnionMergesHalfOfTheWeakerShipAndItsSpeedByNine) {
  for (const MergeCase c : {MergeCase{2, 9, 1.0f}, MergeCase{-2, -9, -1.0f}, MergeCase{-2, 9, 0.0f},
                            MergeCase{2, -9, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.speedA << " <- " << c.speedB);
    SetUp();
    planets()[kP].side = 1;
    const int a = Ship(kP, 1, 0, 0, 10, 100, 100);
    const int b = Ship(kP, 1, 1, 0, 20, 60, 50);
    ship(a).speed = c.speedA;
    ship(b).speed = c.speedB;
    // The speeds were written directly into the base field, so the totals derived from them must
    // be recomputed before the union runs.
    ship(a).UpdateTotals();
    ship(b).UpdateTotals();
    const int joined = informer->shipsJoined;
    const int slot = reg().CreateUpgrade(16, -1, kP);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(reg().At(slot)->delay, 30);
    for (int t = 0; t < 30; ++t) reg().Tick(ships(), planets());
    const TFlyer& A = ship(a);
    EXPECT_FLOAT_EQ(A.speed, c.speedA + c.speedStep);
    // The survivor gains half of each value of the other ship: life 100 + 25, power 10 + 10,
    // shield 100 + 30, and fuelMax 170 + 85.
    EXPECT_FLOAT_EQ(A.life, 125.0f);
    EXPECT_FLOAT_EQ(A.power, 20.0f);
    EXPECT_FLOAT_EQ(A.shield, 130.0f);
    EXPECT_EQ(A.fuelMax, 170 + 85);
    EXPECT_EQ(A.event, 1);
    EXPECT_FALSE(ship(b).alive);
    EXPECT_EQ(ship(b).event, 2);
    EXPECT_EQ(informer->shipsJoined, joined + 1);
    const int text = damageMarkers->FindTextMarker(b);
    ASSERT_GE(text, 0);
    EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].text1, "Joined ");
    EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].colour, 0x8000u);
    // No second pair: the union ends at its next turn.
    for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
    EXPECT_LT(reg().FindKind(16), 0);
  }
}

TEST_F(ShipRulesTest, TheStrongerShipSurvivesAndAHeavyOneGetsEvent11) {
  planets()[kP].side = 1;
  const int weak = Ship(kP, 1, 0, 0, 10, 100, 300);
  const int strong = Ship(kP, 1, 1, 0, 10, 100, 900);
  // The survivor is picked by life, not by argument order, so the caller must use the returned
  // slot. Here 900 + 0.5 * 300 gives 1050, which is above 1000 and brings event 11.
  const int survivor = MergeShips(weak, strong, 0.5f, 9.0f, false, ships(), planets());
  EXPECT_EQ(survivor, strong);
  EXPECT_FLOAT_EQ(ship(strong).lifeMax, 1050.0f);
  EXPECT_EQ(ship(strong).event, 11);
  EXPECT_EQ(ship(weak).event, 2);
  const int text = damageMarkers->FindTextMarker(strong);
  ASSERT_GE(text, 0);
  EXPECT_EQ(damageMarkers->markers[static_cast<std::size_t>(text)].text1, "FlyWeaponMass ");

  // Exactly 1000 is not yet heavy.
  const int c = Ship(kP, 1, 0, 0, 10, 100, 500);
  const int d = Ship(kP, 1, 0, 0, 10, 100, 1000);
  // A share of 0 adds nothing, which keeps the survivor at exactly 1000, the highest life that
  // still gets event 1.
  MergeShips(c, d, 0.0f, 9.0f, false, ships(), planets());
  EXPECT_EQ(ship(d).event, 1);
}

TEST_F(ShipRulesTest, AUnionWithOneShipFinishesAtOnce) {
  planets()[kP].side = 1;
  const int only = Ship(kP, 1);
  Ship(kP, 2);      // not the owner's
  Ship(kP + 1, 1);  // not at the planet
  const int joined = informer->shipsJoined;
  reg().CreateUpgrade(16, -1, kP);
  for (int t = 0; t < 30; ++t) reg().Tick(ships(), planets());
  EXPECT_LT(reg().FindKind(16), 0);
  EXPECT_TRUE(ship(only).alive);
  EXPECT_EQ(informer->shipsJoined, joined);
}

TEST_F(ShipRulesTest, UnionPairsFollowTheSharedPositionWrapAndStopAt20Joins) {
  planets()[kP].side = 1;
  std::vector<int> mine;
  for (int i = 0; i < 50; ++i) {
    // Life rises with the index, so in a pair of neighbours the later ship survives and the
    // earlier one is swallowed.
    mine.push_back(Ship(kP, 1, 0, 0, 10, 100, 100.0f + static_cast<float>(i)));
    Ship(kP + 1, 1);  // interleaved ships of another planet
  }
  // The scan starts after the shared position, so setting it to ship 45 makes 46 and 47 the first
  // pair. Those slots are not adjacent, because a ship of the other planet sits between them.
  unionScanPos[kP] = mine[45];
  const int slot = reg().CreateUpgrade(16, -1, kP);
  TUpgradeBase* u = reg().At(slot);
  // Shortens the first wait of 30 ticks to one; later joins come every 5 ticks.
  u->delay = 1;
  reg().Tick(ships(), planets());
  // The first pair is 46 and 47 (the higher life survives), the second wraps.
  EXPECT_FALSE(ship(mine[46]).alive);
  EXPECT_TRUE(ship(mine[47]).alive);
  EXPECT_EQ(unionScanPos[kP], mine[47]);
  for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
  EXPECT_FALSE(ship(mine[48]).alive);
  EXPECT_TRUE(ship(mine[49]).alive);
  for (int t = 0; t < 5; ++t) reg().Tick(ships(), planets());
  EXPECT_FALSE(ship(mine[0]).alive);  // wrapped to the lowest slots
  // Fifty ships would allow 49 joins and 200 ticks leave time for about 40, so stopping at 20
  // comes from the limit and not from a lack of ships or time.
  for (int t = 0; t < 200; ++t) reg().Tick(ships(), planets());
  EXPECT_EQ(informer->shipsJoined, 20);
  EXPECT_LT(reg().FindKind(16), 0);
}

TEST_F(ShipRulesTest, TransformMergesUpTo50ShipsOfTheOwnerWhereverTheyAre) {
  planets()[kP].side = 1;
  // Every third ship is at kP, which gives 20 there and 40 at the next planet. Fifty joins are
  // possible only if both groups are merged, and 60 - 50 leaves 10.
  for (int i = 0; i < 60; ++i) Ship(i % 3 == 0 ? kP : kP + 1, 1, 0, 0, 10, 100, 100);
  Ship(kP, 2);
  const int slot = reg().CreateUpgrade(55, -1, kP);
  EXPECT_EQ(reg().At(slot)->delay, 30);
  for (int t = 0; t < 30; ++t) reg().Tick(ships(), planets());
  EXPECT_LT(reg().FindKind(55), 0);
  EXPECT_EQ(informer->shipsJoined, 50);
  EXPECT_EQ(CountAt(kP, 1) + CountAt(kP + 1, 1), 10);
  EXPECT_EQ(CountAt(kP, 2), 1);
  // The survivor took 3/4 of each ship it swallowed.
  float most = 0.0f;
  for (const TFlyer& f : ships().items)
    if (f.alive && f.side == 1) most = std::max(most, f.lifeBase);
  // One ship that swallows all 50 others reaches 100 + 50 * 75 = 3850. The bound of 3775 is one
  // ship short of that, so merges spread over several survivors would fail here.
  EXPECT_GT(most, 100.0f + 49 * 75.0f);
}

// ---------------------------------------------------------------------------
// Bonus ships

TEST_F(ShipRulesTest, BonusShipsFillTheLowestFreeSlotsAndAtLeastOne) {
  // An amount of 0 still brings one ship. With two ships left in orbit, the amounts 0, 1 and 3
  // must give 3, 3 and 5.
  for (const int extra : {0, 1, 3}) {
    SCOPED_TRACE(extra);
    SetUp();
    planets()[kP].side = 2;
    Ship(kP, 2);
    Ship(kP, 2);
    Ship(kP, 2);
    ship(1).event = 0;  // a free slot between ships in use
    ship(1).alive = 0;
    auto bonus = OnShip<TUpgradeBonusFlyes>(-1, kP);
    bonus.SetValue(1, extra);
    EXPECT_EQ(bonus.delay, 1);
    bonus.Act(ships(), planets());
    EXPECT_EQ(bonus.finished, 1);
    EXPECT_EQ(ship(1).event, 3);
    EXPECT_EQ(CountAt(kP, 2), 2 + std::max(extra, 1));
  }
}

// ---------------------------------------------------------------------------
// Explosions

TEST_F(ShipRulesTest, BombsHitWithinTheirRadiusAndSpareThePlayersShips) {
  // Damage is power times a factor times (radius + 1 - distance), divided by the victim's shield.
  // For kind 50 that is 20 * 200 * 7 / 100 = 280 at the centre and 40 at the edge; for kind 51 it
  // is 20 and 2.
  struct Case {
    int kind;
    float radius;
    float atZero;     // damage at distance 0 to shield 100
    float playerCut;  // the player's ships take this share
  };
  for (const Case c : {Case{50, 6.0f, 20.0f * 200 * 7 / 100, 2.0f}, Case{51, 9.0f, 20.0f * 10 * 10 / 100, 7.0f}}) {
    SCOPED_TRACE(c.kind);
    SetUp();
    planets()[kP].side = 2;
    const int bomb = Ship(kP, 1, 0, 0, 20.0f);
    const int enemy = Ship(kP, 2, 0, 0, 10, 100, 1000);
    const int mine = Ship(kP, 1, 0, 0, 10, 100, 1000);
    // The radius is inclusive: this ship stands exactly on it and is hit, while the next one, 0.01
    // farther out, is not.
    const int edge = Ship(kP, 2, c.radius, 0, 10, 100, 1000);
    const int outside = Ship(kP, 2, c.radius + 0.01f, 0, 10, 100, 1000);
    const int weak = Ship(kP, 2, 0, 0, 10, 100, 10);
    const int dead = Ship(kP, 2, 0, 0, 10, 100, 10);
    const int elsewhere = Ship(kP + 1, 2, 0, 0, 10, 100, 1000);
    // Placed on top of the bomb but belonging to another planet, so distance alone would let the
    // explosion reach it.
    ship(elsewhere).posX = ship(bomb).posX;
    ship(elsewhere).posY = ship(bomb).posY;
    ship(dead).Kill();
    // This must be set before Destroyed, which then leaves the ship at event -1, waiting for its
    // explosion.
    informer->bonusLastBomb = 1;
    ship(bomb).Destroyed();  // the player's ship dies with the technology on
    ASSERT_EQ(ship(bomb).event, -1);
    // Read after Kill and Destroyed, so that whatever the setup itself counted does not enter the
    // comparison.
    const int lostBefore = informer->enemyShipsLost;
    Settle();
    const int slot = reg().CreateUpgrade(c.kind, bomb, -1);
    // With a delay of 0 the bomb explodes and leaves the registry within a single tick.
    EXPECT_EQ(reg().At(slot)->delay, 0);
    reg().Tick(ships(), planets());
    EXPECT_LT(reg().FindKind(c.kind), 0);
    EXPECT_NEAR(ship(enemy).life, 1000.0f - c.atZero, 1e-3);
    // The player's own ships are hit too, but only by a share: 280 / 2 = 140 for kind 50, and 20 /
    // 7, about 2.86, for kind 51.
    EXPECT_NEAR(ship(mine).life, 1000.0f - c.atZero / c.playerCut, 1e-3);
    EXPECT_NEAR(ship(edge).life, 1000.0f - (c.kind == 50 ? 20.0f * 200 / 100 : 20.0f * 10 / 100), 1e-3);
    EXPECT_FLOAT_EQ(ship(outside).life, 1000.0f);
    EXPECT_FLOAT_EQ(ship(elsewhere).life, 1000.0f);
    EXPECT_FALSE(ship(weak).alive);
    // Only the weak ship is counted lost; the ship that was already dead is
    // not counted a second time.
    EXPECT_EQ(informer->enemyShipsLost, lostBefore + 1);
    EXPECT_EQ(ship(bomb).event, 2);
  }
}

TEST_F(ShipRulesTest, AShipWithMoreThan5LifeDoesNotExplode) {
  const int bomb = Ship(kP, 1, 0, 0, 20.0f);
  const int enemy = Ship(kP, 2, 0, 0, 10, 100, 1000);
  // Just above the limit of 5. The rule then ends without touching anyone, although the enemy at
  // distance 0 would take the full damage.
  ship(bomb).life = 5.5f;
  auto u = OnShip<TUpgradeFlyLastBomb>(bomb);
  u.Act(ships(), planets());
  EXPECT_EQ(u.finished, 1);
  EXPECT_FLOAT_EQ(ship(enemy).life, 1000.0f);
  EXPECT_TRUE(ship(bomb).alive);
}

}  // namespace
