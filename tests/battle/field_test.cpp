// The field: the event step, the planet counts and paying with ships.
//
// The event step also creates upgrades (the planet bonus, combat rules,
// bombs); these tests look only at what the field itself does, so they hold
// whatever the registry answers.
#include <cmath>
#include <set>
#include <vector>

#include "upgrades/upgradeBase.h"
#include "upgrades/upgradesAll.h"
#include "world/world_fixture.h"

using FieldTest = WorldTest;

namespace {
// Puts three ids into the ring, so that RingEmpty can later tell a cleared ring from an untouched
// one.
void FillRing(TFlyer& f) {
  for (int id : {4, 5, 6}) f.attackers.Add(id);
}
// True only after a full reset: last is back at -1 and each id is -1. Resetting last alone would
// leave 4, 5 and 6 behind and fail.
bool RingEmpty(const TFlyer& f) {
  if (f.attackers.last != -1) return false;
  for (int id : f.attackers.ids)
    if (id != -1) return false;
  return true;
}
}  // namespace

// Each row puts one ship in slot 0, runs a single event step and compares the code and the ring.
// Code -1 depends on the informer: with both bonuses off it becomes 2, with either one on it stays
// -1, and the ring is cleared in all three rows.
TEST_F(FieldTest, EventStepHandlesEveryCode) {
  struct Case {
    int event;
    int side;
    bool lastBomb, smartBomb;
    int eventAfter;
    bool ringCleared;
  };
  const Case cases[] = {
      {2, 1, false, false, 0, true},   {3, 1, false, false, 7, false},  {3, 2, false, false, 7, false},
      {5, 1, false, false, 4, false},  {6, 2, false, false, 7, false},  {7, 1, false, false, 1, false},
      {8, 2, false, false, 7, false},  {11, 1, false, false, 1, false}, {11, 2, false, false, 1, false},
      {-2, 1, false, false, -2, false}, {-1, 1, false, false, 2, true},  {-1, 1, true, false, -1, true},
      {-1, 1, false, true, -1, true},  {1, 1, false, false, 1, false},  {4, 1, false, false, 4, false},
      {12, 1, false, false, 12, false}, {9, 1, false, false, 9, false},  {0, 1, false, false, 0, false},
  };
  for (const Case& c : cases) {
    // A row with event 3 raises a built counter, so without a reset here the zeros expected by the
    // next rows would fail.
    ResetInformer();
    informer->bonusLastBomb = c.lastBomb;
    informer->bonusSmartBomb = c.smartBomb;
    ships().ClearAll();
    TFlyer& f = ship(0);
    // The side comes from the planet: a launch at planet 0 gives side 1, at planet 1 side 2.
    // Launch leaves event 3, so the row's own code has to be written after it.
    f.Launch(c.side == 1 ? 0 : 1, 0, planets());
    f.event = c.event;
    FillRing(f);
    field->ProcessEvents();
    EXPECT_EQ(f.event, c.eventAfter) << "event " << c.event;
    EXPECT_EQ(RingEmpty(f), c.ringCleared) << "event " << c.event;
    const bool built = c.event == 3;
    EXPECT_EQ(informer->playerShipsBuilt, built && c.side == 1 ? 1 : 0) << "event " << c.event;
    EXPECT_EQ(informer->enemyShipsBuilt, built && c.side == 2 ? 1 : 0) << "event " << c.event;
  }
}

// A new ship is 3 when launched, 7 after the same event step, and takes
// its planet's bonus (totals recomputed) and becomes 1 in the next one.
TEST_F(FieldTest, NewShipChainAdvancesOneLinkPerStep) {
  const int s = ships().LaunchAt(0, planets());
  TFlyer& f = ship(s);
  // Changed after the launch, so that lifeMax shows which step recomputes the totals: it keeps its
  // old value through the first step and is built on 321 in the second.
  f.lifeBase = 321.0f;
  const float oldLifeMax = f.lifeMax;
  field->ProcessEvents();
  EXPECT_EQ(f.event, 7);
  EXPECT_EQ(f.lifeMax, oldLifeMax);
  EXPECT_EQ(planets()[0].defenders, 1);
  field->ProcessEvents();
  EXPECT_EQ(f.event, 1);
  EXPECT_EQ(f.lifeMax, 321.0f + f.lifePlanet + f.lifeKiller1 + f.lifeKiller2);
}

// The stale 77 and 55 must be overwritten, not added to, even at planet 2 where no ship stands.
// Planet 0 ends with 2 defenders (lives 100 and 0.5) and 1 attacker; a ship with life 0 or below
// is left out although alive is still true.
TEST_F(FieldTest, RecountPlanetsCountsLiveShipsOnly) {
  planets()[0].defenders = 77;
  planets()[2].attackers = 55;
  struct Ship {
    int planet, side;
    bool alive;
    float life;
  };
  const Ship list[] = {
      {0, 1, true, 100.0f},  // defender of planet 0
      {0, 1, true, 0.5f},    // defender
      {0, 2, true, 10.0f},   // attacker
      {0, 1, true, 0.0f},    // died this tick, not yet processed
      {0, 2, true, -1.0f},   // likewise
      {0, 1, false, 50.0f},  // dead
      {-1, 1, true, 50.0f},  // in flight
      {1, 3, true, 50.0f},   // attacker of planet 1
  };
  for (int i = 0; i < 8; ++i) {
    TFlyer& f = ship(i);
    f.alive = list[i].alive;
    f.planet = list[i].planet;
    f.side = list[i].side;
    f.life = list[i].life;
    f.event = 1;
  }
  field->RecountPlanets();
  EXPECT_EQ(planets()[0].defenders, 2);
  EXPECT_EQ(planets()[0].attackers, 1);
  EXPECT_EQ(planets()[1].defenders, 0);
  EXPECT_EQ(planets()[1].attackers, 1);
  EXPECT_EQ(planets()[2].attackers, 0);
}

// True adds one and false takes one off; the ship's side against the planet's owner picks the
// count. Launching counts nothing by itself, and adding the same ship twice does give 2 attackers,
// so callers must pair their calls.
TEST_F(FieldTest, AdjustPlanetCountByOwnership) {
  const int mine = ships().LaunchAt(0, planets());
  const int theirs = ships().LaunchAt(0, planets());
  ship(theirs).side = 2;
  field->AdjustPlanetCount(mine, true);
  field->AdjustPlanetCount(theirs, true);
  field->AdjustPlanetCount(theirs, true);
  EXPECT_EQ(planets()[0].defenders, 1);
  EXPECT_EQ(planets()[0].attackers, 2);
  field->AdjustPlanetCount(theirs, false);
  EXPECT_EQ(planets()[0].attackers, 1);
  // A ship in flight has no planet, so this removal must leave the 1 defender in place.
  ship(mine).planet = -1;
  field->AdjustPlanetCount(mine, false);
  EXPECT_EQ(planets()[0].defenders, 1);
}

// Of six ships at planet 0 one sinks, one has side 3 and one is killed, which leaves 6 - 3 = 3
// that can pay.
TEST_F(FieldTest, CountPayableSkipsSinkingForeignAndDeadShips) {
  for (int i = 0; i < 6; ++i) IdleShipAt(0);
  ship(1).motion = kMotionSink;
  ship(2).side = 3;
  ship(3).Kill();
  IdleShipAt(1);
  EXPECT_EQ(field->CountPayable(0), 3);
  EXPECT_EQ(field->CountPayable(1), 1);
  EXPECT_EQ(field->CountPayable(2), 0);
  EXPECT_EQ(field->CountPayable(-1), 0);
  EXPECT_EQ(field->CountPayable(51), 0);
}

TEST_F(FieldTest, SpendShipsTakesTheWeakest) {
  struct Case {
    std::vector<float> lives;
    int count;
    std::set<int> spent;
  };
  // The rows fit a scan in slot order, where a ship replaces the pick if its life is not above the
  // pick's life rounded to a whole number. After 20.4 the limit is 20, so 19.6 takes over but 20.3
  // does not, although it is the weaker ship.
  const Case cases[] = {
      {{50, 20, 30}, 1, {1}},
      {{20, 20, 30}, 1, {1}},        // a tie goes to the later slot
      {{20.4f, 19.6f}, 1, {1}},      // both round to 20: the later slot
      {{19.6f, 20.4f}, 1, {0}},
      {{20.4f, 20.3f}, 1, {0}},      // compared with the previous pick's rounded life
      {{10, 30, 20}, 2, {0, 2}},
      {{10, 30}, 5, {0, 1}},         // too few ships: what there is
      {{150000.0f, 200000.0f}, 1, {0}},  // any life can pay
  };
  for (const Case& c : cases) {
    ships().ClearAll();
    for (size_t i = 0; i < c.lives.size(); ++i) {
      const int s = ships().LaunchAt(0, planets());
      ship(s).event = 1;
      ship(s).life = c.lives[i];
      FillRing(ship(s));
    }
    field->SpendShips(0, c.count);
    for (size_t i = 0; i < c.lives.size(); ++i) {
      const TFlyer& f = ship(static_cast<int>(i));
      const bool spent = c.spent.count(static_cast<int>(i)) > 0;
      // Paying shows in three places at once: the sinking motion, event 12 and an emptied ring. A
      // ship that was not picked must keep event 1 and its three ids.
      EXPECT_EQ(f.motion == kMotionSink, spent) << "case " << c.lives[0] << " slot " << i;
      EXPECT_EQ(f.event, spent ? 12 : 1);
      EXPECT_EQ(RingEmpty(f), spent);
    }
  }
}

// The foreign, sinking and distant ships have life 1 against the payer's 500, so a missing check
// would pick one of them first. Three ships are asked for but only one qualifies.
TEST_F(FieldTest, SpendShipsPassesOverOthers) {
  ships().ClearAll();
  const int weakForeign = IdleShipAt(0);
  ship(weakForeign).side = 2;
  ship(weakForeign).life = 1.0f;
  const int sinking = IdleShipAt(0);
  ship(sinking).motion = kMotionSink;
  ship(sinking).life = 1.0f;
  const int dead = IdleShipAt(0);
  const int elsewhere = IdleShipAt(2);
  ship(elsewhere).side = 1;
  ship(elsewhere).life = 1.0f;
  const int payer = IdleShipAt(0);
  ship(payer).life = 500.0f;
  ship(dead).Kill();
  field->SpendShips(0, 3);
  EXPECT_EQ(ship(payer).event, 12);
  EXPECT_EQ(ship(weakForeign).motion, kMotionOrbit);
  EXPECT_EQ(ship(elsewhere).motion, kMotionOrbit);
  EXPECT_EQ(ship(dead).event, 2);
  // A payment would have set 12, so the 1 shows that a ship already sinking is not charged twice.
  EXPECT_EQ(ship(sinking).event, 1);
}

// Both sides at planet 0 die and planet 1 is untouched. The loss counters stay at 0, and the
// planet counts are read only after an event step.
TEST_F(FieldTest, KillShipsAtKillsQuietly) {
  const int a = IdleShipAt(0);
  const int b = IdleShipAt(0);
  ship(b).side = 2;
  const int c = IdleShipAt(1);
  field->KillShipsAt(0);
  EXPECT_EQ(ship(a).event, 2);
  EXPECT_EQ(ship(b).event, 2);
  EXPECT_FALSE(ship(a).alive);
  EXPECT_TRUE(ship(c).alive);
  EXPECT_EQ(informer->playerShipsLost + informer->enemyShipsLost, 0);
  field->ProcessEvents();
  EXPECT_EQ(planets()[0].defenders + planets()[0].attackers, 0);
  EXPECT_EQ(planets()[1].defenders, 1);
}

TEST_F(FieldTest, RegeneratePlanetsEmptiesTheStore) {
  for (int i = 0; i < 4; ++i) IdleShipAt(0);
  field->RegeneratePlanets(10);
  EXPECT_EQ(CountMessages(" запуск создания планет "), 1);
  // The count is given less one, so -1 means no ships at all; the launch below then gets slot 0.
  EXPECT_EQ(ships().CountMinusOne(), -1);
  EXPECT_EQ(planets().count, 10);
  EXPECT_TRUE(planets()[9].exists);
  EXPECT_FALSE(planets()[10].exists);
  EXPECT_EQ(ships().LaunchAt(3, planets()), 0);
}

// With ships spread over the planets, the counts of one tick equal a
// recount, and a long run keeps every slot's state consistent.
TEST_F(FieldTest, BattleTicksKeepCountsAndSlotsConsistent) {
  // Slots 0 to 299 are dealt out in turn, which gives planets 0, 1 and 2 exactly 100 ships each.
  for (int i = 0; i < 300; ++i) ships().LaunchAt(i % 3, planets());
  for (int tick = 0; tick < 400; ++tick) {
    if (tick % 50 == 10) {
      for (int i = 0; i < kFlyerCount; ++i) {
        if (ship(i).event == 1 && ship(i).planet == 0 && rnd(3) == 0)
          ship(i).OrderFlight(2, 11.5f, planets()[2].posX, planets()[2].posY);
      }
    }
    // Runs at ticks 20, 90, 160, 230, 300 and 370. The last payment still has 30 ticks to finish
    // sinking before the counts are compared.
    if (tick % 70 == 20) field->SpendShips(1, 5);
    Tick();
    for (int i = 0; i < 300; ++i) {
      const TFlyer& f = ship(i);
      ASSERT_TRUE(std::isfinite(f.posX) && std::isfinite(f.posY)) << i;
      if (f.alive) {
        ASSERT_NE(f.event, 0) << i;
      }
    }
  }
  int defenders = 0;
  // The sum takes in defenders and attackers, since the ships counted below are not split by side.
  // Both must leave out ships in flight or without life.
  for (const TPlanet& p : planets().items) defenders += p.defenders + p.attackers;
  int counted = 0;
  for (const TFlyer& f : ships().items)
    if (f.alive && f.life > 0 && f.planet >= 0) ++counted;
  EXPECT_EQ(defenders, counted);
  EXPECT_EQ(planets()[1].defenders, 300 / 3 - 5 * 6);  // six payments of five have sunk
  EXPECT_EQ(planets()[2].defenders, 100);
  EXPECT_GT(planets()[2].attackers, 20);  // arrivals from planet 0
}

// A new field reuses the registry of one that ended: it must hold nothing
// of the old battle, and a kind an earlier field stubbed is the factory's
// again.
TEST_F(FieldTest, ANewFieldStartsWithAnEmptyRegistry) {
  constexpr int kCapture = 2;
  // Outlives the first field, but is only compared as an address and never read through.
  const TUpgradesAll* used = nullptr;
  {
    TField old(1);
    TUpgradesAll& reg = *old.upgrades;
    used = &reg;
    for (int p = 0; p < 5; ++p) ASSERT_GE(reg.CreateUpgrade(kCapture, -1, p), 0);
    // A creator that returns null makes CreateUpgrade answer -1. The replacement is stored in the
    // registry, so it would reach the next field if it were not undone.
    reg.SetKindCreator(kCapture, [] { return std::unique_ptr<TUpgradeBase>(); });
    EXPECT_EQ(reg.CreateUpgrade(kCapture, -1, 9), -1) << "the stub builds nothing";
  }
  TField next(1);
  TUpgradesAll& reg = *next.upgrades;
  EXPECT_EQ(&reg, used) << "the arrays are kept";
  EXPECT_EQ(reg.CountMinusOne(), -1);
  EXPECT_EQ(reg.FindKind(kCapture), -1);
  EXPECT_EQ(reg.FindKindOfPlanet(kCapture, 3), -1);
  const int slot = reg.CreateUpgrade(kCapture, -1, 3);
  ASSERT_EQ(slot, 0) << "the factory builds the kind again, in the lowest slot";
  EXPECT_EQ(reg.At(slot)->kind, kCapture);
}

// A field that ends hands its ship store and its registry to the next one
// (a renewed store is a new one: FlyersTest.ARenewedStoreIsANewStore), so
// that a battle start takes no memory from the system.
TEST_F(FieldTest, ANewFieldTakesTheStoresOfTheOneThatEnded) {
  const TFlyers* store = field->flyers.get();
  const TUpgradesAll* registry = field->upgrades.get();
  IdleShipAt(0);
  field.reset();
  field = std::make_unique<TField>(1);
  EXPECT_EQ(field->flyers.get(), store);
  EXPECT_EQ(field->upgrades.get(), registry);
  EXPECT_EQ(field->flyers->CountMinusOne(), -1);
  EXPECT_EQ(field->upgrades->CountMinusOne(), -1);
  // While it stands, another field gets stores of its own.
  const TField other(1);
  EXPECT_NE(other.flyers.get(), store);
  EXPECT_NE(other.upgrades.get(), registry);
}
