// The planet weapons and hazards: the three guns and their scan positions,
// the burning and toxic atmospheres, the poison, the plague chain, the
// factory destruction, the cleaning and the reorganisation.
#include <functional>
#include <string>
#include <vector>

#include "battleFixture.h"
#include "common/sharedState.h"
#include "upgrades/upgradesFlyPlague.h"
#include "upgrades/upgradesFlyPlagueW.h"
#include "upgrades/upgradesPlanetCleanBomb.h"
#include "upgrades/upgradesPlanetConsortium.h"
#include "upgrades/upgradesPlanetDFabric.h"
#include "upgrades/upgradesPlanetFireField.h"
#include "upgrades/upgradesPlanetPlague.h"
#include "upgrades/upgradesPlanetPoisonC.h"
#include "upgrades/upgradesPlanetStarWeapon.h"
#include "upgrades/upgradesPlanetToxicField.h"
#include "upgrades/upgradesPlanetWeapon.h"
#include "upgrades/upgradesPlanetWeapon2.h"

namespace {

constexpr int kP = 8;  // the planet under test: column 1, row 1 of the grid

class PlanetWeaponsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    planetWeaponScanPos = planetWeapon2ScanPos = starWeaponScanPos = 0;
    for (TPlanet& p : planets().items) p.visited = 0;
  }

  // The upgrade of `kind` created by the registry at planet `planet`.
  TUpgradeBase& Make(int kind, int planet = kP, int flyer = -1) {
    const int slot = reg().CreateUpgrade(kind, flyer, planet);
    EXPECT_GE(slot, 0);
    return *reg().At(slot);
  }
  void Act(TUpgradeBase& u) { u.Act(ships(), planets()); }
  // Registry ticks, with the field's event step after each.
  void Run(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      reg().Tick(ships(), planets());
      field->ProcessEvents();
    }
  }

  // Seeds the generator so that the draws `draws` makes come out true.
  static void SeedWhere(const std::function<bool()>& draws) {
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
      SetRandomSeed(seed);
      if (draws()) {
        SetRandomSeed(seed);
        return;
      }
    }
    FAIL() << "no seed gives these draws";
  }

  // The live text marker following ship `s`, or nullptr.
  const TDViewDamageR* TextOn(int s) const {
    for (const TDViewDamageR& m : damageMarkers->markers)
      if (m.life >= 0 && m.kind == 2 && m.target == s) return &m;
    return nullptr;
  }
};

// ---------------------------------------------------------------------------
// The guns

TEST_F(PlanetWeaponsTest, GunsWithoutAnEnemyInOrbitWait) {
  struct Case {
    int kind;
    int busy;
    int idle;
  };
  for (const Case c : {Case{57, 15, 200}, Case{58, 10, 200}, Case{59, 2, 500}}) {
    SCOPED_TRACE(c.kind);
    SetUp();
    planets()[kP].side = 1;
    planets()[kP].visited = 1;
    Ship(kP, 1, 3.0f);                          // its own
    ship(Ship(kP, 2, 4.0f)).event = 4;          // an enemy leaving
    ship(Ship(kP, 2, 5.0f)).planet = -1;        // an enemy in flight
    Settle();
    TUpgradeBase& gun = Make(c.kind);
    Act(gun);
    EXPECT_EQ(gun.delay, c.idle);

    const int enemy = Ship(kP, 2, 6.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
    Settle();
    Act(gun);
    EXPECT_EQ(gun.delay, c.busy);
    EXPECT_LT(ship(enemy).life, 1000.0f);
  }
}

TEST_F(PlanetWeaponsTest, GunDamageAndTheWayItsVictimsDie) {
  struct Case {
    int kind;
    float damage;
    int deathEvent;
  };
  for (const Case c : {Case{57, 80.0f, 2}, Case{58, 200.0f, -1}}) {
    SCOPED_TRACE(c.kind);
    SetUp();
    planets()[kP].side = 1;
    const int enemy = Ship(kP, 2, 3.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
    Settle();
    TUpgradeBase& gun = Make(c.kind);
    Act(gun);
    EXPECT_FLOAT_EQ(ship(enemy).life, 1000.0f - c.damage);
    ship(enemy).life = c.damage + 0.5f;  // left with 0.5: below 1
    Act(gun);
    EXPECT_EQ(ship(enemy).alive, 0);
    EXPECT_EQ(ship(enemy).event, c.deathEvent);
    EXPECT_EQ(informer->enemyShipsLost, 1);
  }
}

TEST_F(PlanetWeaponsTest, ShotsPassThroughTheShipsInSlotOrderWithAPositionPerClass) {
  planets()[kP].side = 1;
  planets()[kP + 1].side = 1;
  Ship(20, 2);  // slot 0, elsewhere: the scans start after position 0
  const int a = Ship(kP, 2, 3.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  const int other = Ship(kP + 1, 2, 3.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  const int b = Ship(kP, 3, 4.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  const int c = Ship(kP, 2, 5.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  Settle();
  TUpgradeBase& gun = Make(57);
  TUpgradeBase& second = Make(57, kP + 1);
  TUpgradeBase& better = Make(58);

  Act(gun);  // a
  Act(gun);  // b
  EXPECT_EQ(planetWeaponScanPos, b);
  Act(better);  // its own position: a
  EXPECT_EQ(planetWeaponScanPos, b);
  EXPECT_EQ(planetWeapon2ScanPos, a);
  Act(gun);     // c
  Act(second);  // from c onwards, wrapping: `other`
  Act(gun);     // from `other` onwards: b, not a
  EXPECT_FLOAT_EQ(ship(a).life, 1000.0f - 80.0f - 200.0f);
  EXPECT_FLOAT_EQ(ship(b).life, 1000.0f - 160.0f);
  EXPECT_FLOAT_EQ(ship(c).life, 1000.0f - 80.0f);
  EXPECT_FLOAT_EQ(ship(other).life, 1000.0f - 80.0f);
}

// ---------------------------------------------------------------------------
// The star gun

TEST_F(PlanetWeaponsTest, StarGunTakesTheNearestVisitedPlanetInRangeLowerSlotOnATie) {
  planets()[kP].side = 1;
  planets()[kP].speed = 3.0f;  // range 300: the four neighbours at 200, not 400
  auto& star = static_cast<TUpgradePlanetStarWeapon&>(Make(59));
  // Not visited, nearest and hostile: ignored.
  planets()[7].side = 2;
  Ship(7, 2);
  // Visited, held by the owner without attackers: no enemies there.
  planets()[1].side = 1;
  planets()[1].visited = 1;
  Ship(1, 1);
  // Visited and hostile, out of range.
  planets()[10].side = 2;
  planets()[10].visited = 1;
  Ship(10, 2);
  Settle();
  EXPECT_EQ(star.FindTargetPlanet(planets()), -1);

  // Two visited hostile planets at the same distance: the lower slot.
  planets()[15].side = 3;
  planets()[15].visited = 1;
  Ship(15, 3);
  planets()[9].side = 1;  // the owner's planet with attackers
  planets()[9].visited = 1;
  Ship(9, 2);
  Settle();
  EXPECT_EQ(star.FindTargetPlanet(planets()), 9);

  // The owner planet itself counts once it is visited and attacked.
  planets()[kP].visited = 1;
  Ship(kP, 2);
  Settle();
  EXPECT_EQ(star.FindTargetPlanet(planets()), kP);
}

TEST_F(PlanetWeaponsTest, StarGunShotMarksAndBlowsUpItsVictim) {
  planets()[kP].side = 1;
  planets()[kP].speed = 3.0f;
  planets()[9].side = 2;
  planets()[9].visited = 1;
  const int v = Ship(9, 2, 3.0f, 0.0f, 10.0f, 100.0f, 300.0f);
  Settle();
  TUpgradeBase& star = Make(59);
  EXPECT_EQ(star.delay, 30);
  Act(star);
  EXPECT_EQ(star.delay, 2);
  EXPECT_FLOAT_EQ(ship(v).life, 100.0f);
  const TDViewDamageR* text = TextOn(v);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text1, "PlanetGun ");
  EXPECT_EQ(text->colour, 255u);
  EXPECT_EQ(text->amount, 0);

  ship(v).life = 200.5f;  // left with 0.5
  Act(star);
  EXPECT_EQ(ship(v).alive, 0);
  EXPECT_EQ(ship(v).event, -2);
  EXPECT_EQ(informer->enemyShipsLost, 1);
  field->ProcessEvents();
  EXPECT_GE(reg().FindKindOfFlyer(51, v), 0);  // a smart-bomb explosion
}

// ---------------------------------------------------------------------------
// Atmospheres and poison

TEST_F(PlanetWeaponsTest, FireFieldBurnAndMarkerByPass) {
  struct Case {
    int pass;
    int shown;
  };
  for (const Case c : {Case{1, 1}, Case{72, 1}, Case{73, 0}, Case{100, 0}}) {
    SCOPED_TRACE(c.pass);
    SetUp();
    const int s = Ship(kP, 3, 3.0f);
    Settle();
    TUpgradeBase& fire = Make(52);
    fire.stage = c.pass - 1;
    SeedWhere([] { return rnd(3) == 1; });
    Act(fire);
    EXPECT_EQ(fire.delay, 5);
    EXPECT_EQ(fire.finished, 0);
    const float expected = static_cast<float>(100.0f - (120 - c.pass) / 95.0);
    EXPECT_FLOAT_EQ(ship(s).life, expected);
    const TDViewDamageR* text = TextOn(s);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->amount, c.shown);
    EXPECT_EQ(text->text1, "яд");
    EXPECT_EQ(text->colour, SideColor(3));
  }
  EXPECT_NEAR(TUpgradePlanetFireField::Burn(1), 119.0 / 95.0, 1e-12);
  EXPECT_NEAR(TUpgradePlanetFireField::Burn(100), 20.0 / 95.0, 1e-12);
}

TEST_F(PlanetWeaponsTest, FireFieldBurnsEverySideAndEndsAfterAHundredPasses) {
  planets()[kP].side = 1;
  const int mine = Ship(kP, 1, 3.0f);
  const int theirs = Ship(kP, 2, 4.0f);
  const int leaving = Ship(kP, 2, 5.0f);
  ship(leaving).event = 4;
  Settle();
  TUpgradeBase& fire = Make(52);
  for (int pass = 0; pass < 100; ++pass) Act(fire);
  EXPECT_EQ(fire.finished, 0);
  EXPECT_LT(ship(mine).life, 100.0f);
  EXPECT_LT(ship(theirs).life, 100.0f);
  EXPECT_FLOAT_EQ(ship(leaving).life, 100.0f);
  const float after = ship(mine).life;
  Act(fire);
  EXPECT_EQ(fire.finished, 1);
  EXPECT_FLOAT_EQ(ship(mine).life, after);
}

TEST_F(PlanetWeaponsTest, ToxicFieldTakesThreeAPassForThreeHundredPasses) {
  const int s = Ship(kP, 2, 3.0f, 0.0f, 10.0f, 100.0f, 2000.0f);
  const int weak = Ship(kP, 4, 4.0f, 0.0f, 10.0f, 100.0f, 2.5f);
  Settle();
  TUpgradeBase& toxic = Make(53);
  Act(toxic);
  EXPECT_FLOAT_EQ(ship(s).life, 1997.0f);
  const TDViewDamageR* text = TextOn(s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->amount, 3);
  EXPECT_EQ(text->text1, "яд");
  EXPECT_EQ(text->colour, SideColor(2));
  EXPECT_EQ(ship(weak).alive, 0);  // 2.5 - 3 is below 0
  for (int pass = 1; pass < 300; ++pass) Act(toxic);
  EXPECT_FLOAT_EQ(ship(s).life, 2000.0f - 900.0f);
  EXPECT_EQ(toxic.finished, 0);
  Act(toxic);
  EXPECT_EQ(toxic.finished, 1);
  EXPECT_FLOAT_EQ(ship(s).life, 1100.0f);
}

TEST_F(PlanetWeaponsTest, PoisonHandsThePlanetToSideTwoEveryFiftyFiveTicks) {
  planets()[kP].side = 1;
  const int s = Ship(kP, 1, 3.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  Settle();
  Make(28);
  Run(54);
  EXPECT_EQ(planets()[kP].side, 1);
  Run(1);
  EXPECT_EQ(planets()[kP].side, 2);
  EXPECT_FLOAT_EQ(ship(s).life, 1000.0f - 11 * 10.0f);

  // Whoever owns it next, 55 ticks later it is side 2's again.
  planets()[kP].side = 5;
  Run(54);
  EXPECT_EQ(planets()[kP].side, 5);
  Run(1);
  EXPECT_EQ(planets()[kP].side, 2);
  EXPECT_GE(reg().FindKind(28), 0);  // never ends by itself
}

// ---------------------------------------------------------------------------
// The plague

TEST_F(PlanetWeaponsTest, ALaboratoryWithoutPlayersShipsRaisesNothingAndEndsAfterFivePasses) {
  planets()[kP].side = 1;
  Ship(kP, 2, 3.0f);
  Ship(kP + 1, 1, 3.0f);  // the player's ship at another planet
  Settle();
  const int slot = reg().CreateUpgrade(45, -1, kP);
  auto& lab = static_cast<TUpgradePlanetPlague&>(*reg().At(slot));
  for (int pass = 1; pass <= 5; ++pass) {
    Act(lab);
    EXPECT_EQ(lab.request, 0);
    EXPECT_EQ(lab.param, -1);
    EXPECT_EQ(lab.finished, 0);
  }
  Act(lab);
  EXPECT_EQ(lab.finished, 1);

  // Through the registry: 50 + 5 x 30 ticks, no carrier, then gone.
  reg().RemoveAt(slot);
  reg().CreateUpgrade(45, -1, kP);
  Run(50 + 5 * 30 - 1);
  EXPECT_GE(reg().FindKind(45), 0);
  Run(1);
  EXPECT_LT(reg().FindKind(45), 0);
  EXPECT_LT(reg().FindKind(46), 0);
}

TEST_F(PlanetWeaponsTest, TheLaboratoryMakesCarriersOfThePlayersShipsInTurn) {
  planets()[kP].side = 1;
  Ship(kP, 2, 3.0f);
  const int a = Ship(kP, 1, 3.0f);
  const int b = Ship(kP, 1, 4.0f);
  Settle();
  TUpgradePlanetPlague lab;
  lab.planetIndex = kP;
  const std::vector<int> expected = {a, b, a, b, a};
  for (const int want : expected) {
    Act(lab);
    EXPECT_EQ(lab.request, 45);
    EXPECT_EQ(lab.param, want);
    lab.request = 0;
  }

  // Served by the registry: a carrier on the ship, attached to the planet.
  reg().CreateUpgrade(45, -1, kP);
  Run(50);
  const int carrier = reg().FindKind(46);
  ASSERT_GE(carrier, 0);
  EXPECT_EQ(reg().At(carrier)->flyerIndex, a);
  EXPECT_EQ(reg().At(carrier)->planetIndex, kP);
}

TEST_F(PlanetWeaponsTest, ACarrierInfectsOtherSidesShipsInOrbitAndEnds) {
  planets()[kP].side = 1;
  const int carrierShip = Ship(kP, 1, 3.0f);
  Ship(kP, 1, 4.0f);  // the player's own: never infected
  const int enemy = Ship(kP, 2, 5.0f, 0.0f, 10.0f, 100.0f, 10.0f);
  Settle();
  TUpgradeFlyPlague carrier;
  carrier.flyerIndex = carrierShip;
  carrier.planetIndex = kP;
  EXPECT_EQ(carrier.delay, 30);

  SeedWhere([] { return rnd(20) != 7; });
  Act(carrier);
  EXPECT_EQ(carrier.request, 0);
  EXPECT_EQ(carrier.delay, 10);

  SeedWhere([] { return rnd(20) == 7; });
  Act(carrier);
  EXPECT_EQ(carrier.request, 46);
  EXPECT_EQ(carrier.param, enemy);

  carrier.counter = 100;
  carrier.request = 0;
  Act(carrier);
  EXPECT_EQ(carrier.finished, 1);
  EXPECT_EQ(carrier.request, 0);

  // The infection: 3 a pass, marked, and a kill that counts no loss.
  const int slot = reg().CreateUpgrade(47, enemy, kP);
  TUpgradeBase& infection = *reg().At(slot);
  EXPECT_EQ(infection.delay, 30);
  Act(infection);
  EXPECT_EQ(infection.delay, 10);
  EXPECT_FLOAT_EQ(ship(enemy).life, 7.0f);
  const TDViewDamageR* text = TextOn(enemy);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text1, "Plague ");
  EXPECT_EQ(text->colour, 255u);
  Act(infection);
  Act(infection);
  EXPECT_EQ(ship(enemy).alive, 1);  // 1.0 is not below 1
  Act(infection);
  EXPECT_EQ(ship(enemy).alive, 0);
  EXPECT_EQ(informer->enemyShipsLost, 0);
  Act(infection);  // its ship is gone: nothing more happens
  EXPECT_FLOAT_EQ(ship(enemy).life, -1.0f);
  field->ProcessEvents();
  EXPECT_LT(reg().FindKind(47), 0);
}

// ---------------------------------------------------------------------------
// Factory destruction, cleaning and reorganisation

TEST_F(PlanetWeaponsTest, FactoryDestructionAsksOnceAndLeavesAfterTwoThousandTicks) {
  planets()[kP].side = 2;
  for (int i = 0; i < 4; ++i) reg().CreateUpgrade(4, -1, kP);
  reg().CreateUpgrade(57, -1, kP);
  reg().CreateUpgrade(13, -1, kP);
  const int slot = reg().CreateUpgrade(43, -1, kP);
  Run(29);
  EXPECT_GE(reg().FindKindOfPlanet(57, kP), 0);
  Run(1);
  EXPECT_LT(reg().FindKindOfPlanet(57, kP), 0);
  EXPECT_GE(reg().FindKindOfPlanet(4, kP), 0);  // one of four factories stays
  EXPECT_GE(reg().FindKindOfPlanet(13, kP), 0);
  EXPECT_EQ(CountMessages("фабрики на планете уничтожены"), 1);
  ASSERT_EQ(reg().At(slot)->kind, 43);
  EXPECT_EQ(reg().At(slot)->delay, 2000);
  EXPECT_EQ(reg().At(slot)->request, 0);
  Run(1999);
  EXPECT_EQ(reg().FindKindOfPlanet(43, kP), slot);
  Run(1);
  EXPECT_LT(reg().FindKindOfPlanet(43, kP), 0);
  EXPECT_GE(reg().FindKindOfPlanet(4, kP), 0);  // asked only once
}

TEST_F(PlanetWeaponsTest, CleaningRemovesThePlanetsPlagueAlsoWhereItsShipsMovedOn) {
  planets()[kP].side = 1;
  const int q = kP + 1;
  const int moved = Ship(q, 1, 3.0f);      // a carrier from kP, now at q
  const int infected = Ship(q, 2, 4.0f);   // infected by it at kP, now at q
  const int local = Ship(q, 2, 5.0f);      // infected from q's own laboratory
  const int stayed = Ship(kP, 2, 3.0f);    // infected at kP
  Settle();
  reg().CreateUpgrade(46, moved, kP);
  reg().CreateUpgrade(47, infected, kP);
  reg().CreateUpgrade(47, stayed, kP);
  reg().CreateUpgrade(47, local, q);
  reg().CreateUpgrade(52, -1, kP);
  reg().CreateUpgrade(53, -1, q);
  TUpgradeBase& bomb = Make(54);
  EXPECT_EQ(bomb.delay, 30);

  Act(bomb);
  EXPECT_EQ(bomb.request, 54);
  EXPECT_EQ(bomb.delay, 2000);
  reg().ServeRequest(reg().FindKind(54), ships(), planets());
  EXPECT_LT(reg().FindKind(46), 0);
  EXPECT_LT(reg().FindKindOfFlyer(47, infected), 0);
  EXPECT_LT(reg().FindKindOfFlyer(47, stayed), 0);
  EXPECT_GE(reg().FindKindOfFlyer(47, local), 0);
  EXPECT_LT(reg().FindKindOfPlanet(52, kP), 0);
  EXPECT_GE(reg().FindKindOfPlanet(53, q), 0);

  bomb.request = 0;
  Act(bomb);
  EXPECT_EQ(bomb.finished, 1);
}

TEST_F(PlanetWeaponsTest, ReorganisationStrengthensEveryUndisturbedPlanetNotThePlayers) {
  planets()[0].side = 0;  // neutral, two defenders
  const int n1 = Ship(0, 0, 3.0f);
  const int n2 = Ship(0, 0, 4.0f);
  planets()[1].side = 3;  // one defender, and a ship just launched there
  const int d = Ship(1, 3, 3.0f);
  planets()[2].side = 2;  // disturbed: an attacker
  const int held = Ship(2, 2, 3.0f);
  Ship(2, 1, 4.0f);
  planets()[3].side = 1;  // the player's
  const int mine = Ship(3, 1, 3.0f);
  Settle();
  const int fresh = ships().LaunchAt(1, planets());  // not yet counted, event 3
  const int before = ships().CountMinusOne();

  TUpgradeBase& reorg = Make(40);
  EXPECT_EQ(reorg.delay, 50);
  Act(reorg);
  EXPECT_EQ(reorg.finished, 1);
  EXPECT_EQ(LastMessage().text, "Флот реформирован ");
  for (const int s : {n1, n2, d}) {
    EXPECT_FLOAT_EQ(ship(s).life, 1100.0f) << s;
    EXPECT_FLOAT_EQ(ship(s).lifeBase, 300.0f) << s;
    EXPECT_EQ(ship(s).event, 7) << s;
  }
  EXPECT_EQ(ship(fresh).event, 3);  // keeps its launch: it still gets its combat rule
  for (const int s : {held, mine}) {
    EXPECT_FLOAT_EQ(ship(s).life, 100.0f) << s;
    EXPECT_EQ(ship(s).event, 1) << s;
  }
  EXPECT_EQ(ships().CountMinusOne() - before, (3 * 2 + 1) + (3 * 1 + 1));
  int atNeutral = 0, atThree = 0;
  for (const TFlyer& s : ships().items) {
    if (!s.alive) continue;
    if (s.planet == 0) ++atNeutral;
    if (s.planet == 1) ++atThree;
  }
  EXPECT_EQ(atNeutral, 2 + 7);
  EXPECT_EQ(atThree, 2 + 4);

  field->ProcessEvents();
  EXPECT_GE(reg().FindKindOfFlyer(1, fresh), 0);
  EXPECT_FLOAT_EQ(ship(n1).lifeMax, 300.0f + ship(n1).lifePlanet + ship(n1).lifeKiller1 + ship(n1).lifeKiller2);
}

}  // namespace
