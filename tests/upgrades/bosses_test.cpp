// The bosses: launching and equipping their ship, re-equipping after a load,
// finding and shooting, regeneration, the traveller's jumps, the carrier's
// escorts, the destroyer's volleys, and a full ship store.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battleFixture.h"
#include "common/DConstants.h"
#include "common/sharedState.h"
#include "sound/DSoundArray.h"
#include "upgrades/upgradesFlyBossBase.h"
#include "upgrades/upgradesFlyBossCarrier.h"
#include "upgrades/upgradesFlyBossDestroyer.h"
#include "upgrades/upgradesFlyBossFat.h"
#include "upgrades/upgradesFlyBossTravel.h"

namespace {

constexpr int kP = 8;  // the boss's planet: column 1, row 1 of the grid
const std::string kRegenSound = "../_DSounds/regeneration.wav";
const std::string kStoreFull = "предел количества кораблей достигнут";

class BossTest : public BattleTest {
 protected:
  // Each SetUp gives the test a fresh sound list of its own, so that a
  // played sound shows as an entry; the game's list comes back at the end.
  BossTest() : savedSounds(soundList) {}
  ~BossTest() override {
    delete ownSounds;
    soundList = savedSounds;
  }
  void SetUp() override {
    BattleTest::SetUp();
    planets()[kP].side = 2;
    delete ownSounds;
    ownSounds = new TDSoundArray();
    soundList = ownSounds;
  }

  // A boss of `kind` created by the registry at planet `planet`, after its
  // first action.
  TUpgradeFlyBossBase& Boss(int kind, int planet = kP) {
    const int slot = reg().CreateUpgrade(kind, -1, planet);
    EXPECT_GE(slot, 0);
    auto* boss = dynamic_cast<TUpgradeFlyBossBase*>(reg().At(slot));
    EXPECT_NE(boss, nullptr);
    boss->Act(ships(), planets());
    reg().Reindex(slot);  // the tick does this after every action
    return *boss;
  }
  TFlyer& BossShipOf(const TUpgradeFlyBossBase& boss) { return ship(boss.flyerIndex); }

  // Seeds the generator so that the draws `draws` makes come out true, and
  // leaves it just before those draws.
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

  // The live panel messages, oldest first.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const TDInfTextR& m : informer->messages)
      if (m.life > 0) out.push_back(m.text);
    std::reverse(out.begin(), out.end());
    return out;
  }

  bool SoundPlayed() const { return soundList->IndexOf(kRegenSound) >= 0; }

  TDSoundArray* savedSounds = nullptr;
  TDSoundArray* ownSounds = nullptr;
};

// ---------------------------------------------------------------------------
// Creation, first action and load

TEST_F(BossTest, EachKindAnnouncesItselfInOrder) {
  struct Case {
    int kind;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {71, {"Boss Base Создан"}},
      {74, {"Boss Base Создан", "Boss Fat Создан"}},
      {75, {"Boss Travel Создан"}},
      {76, {"Boss Carrier Создан"}},
      {77, {"Boss Base Создан", "Boss Destroyer Создан"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    ASSERT_GE(reg().CreateUpgrade(c.kind, -1, kP), 0);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST_F(BossTest, FirstActionLaunchesAndEquipsTheShip) {
  struct Case {
    int kind;
    float power;
    float life;
  };
  const Case cases[] = {{71, 300.0f, 5000.0f},
                        {74, 200.0f, 1000000.0f},
                        {75, 200.0f, 50000.0f},
                        {76, 500.0f, 100000.0f},
                        {77, 1000.0f, 100000.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    planets()[kP].shipLife = 120.0f;
    TUpgradeFlyBossBase& boss = Boss(c.kind);
    ASSERT_GE(boss.flyerIndex, 0);
    const TFlyer& s = BossShipOf(boss);
    EXPECT_EQ(boss.stage, 1);
    EXPECT_EQ(boss.delay, 6);
    EXPECT_EQ(boss.targetSide, 1);
    EXPECT_EQ(s.planet, kP);
    EXPECT_EQ(s.side, 2);  // its planet's owner
    EXPECT_FLOAT_EQ(s.lifeBase, 120.0f + c.life);
    EXPECT_GE(s.power, 5.0f + c.power);
    EXPECT_LE(s.power, 14.0f + c.power);
    EXPECT_FLOAT_EQ(s.speed, 1.0f);
    EXPECT_EQ(s.boss, 1);
    EXPECT_EQ(s.event, 7);
    EXPECT_FLOAT_EQ(s.life, s.lifeMax);
    EXPECT_FLOAT_EQ(s.lifeMax, s.lifeBase + s.lifePlanet + s.lifeKiller1 + s.lifeKiller2);

    // The event step gives it its planet bonus but no combat rule.
    field->ProcessEvents();
    EXPECT_EQ(s.event, 1);
    EXPECT_LT(reg().FindKindOfFlyer(1, boss.flyerIndex), 0);
  }
}

TEST_F(BossTest, AfterALoadTheBossEquipsItsSavedShipAgainAndRefillsIt) {
  TUpgradeFlyBossBase& boss = Boss(71);
  const int shipSlot = boss.flyerIndex;
  field->ProcessEvents();
  ship(shipSlot).life = 10.0f;
  boss.target = 3;

  TDFileRec rec;
  boss.SaveTo(rec);
  reg().RemoveAt(reg().FindKindOfFlyer(71, shipSlot));
  const int loaded = reg().LoadRecord(rec);
  ASSERT_GE(loaded, 0);
  auto* again = dynamic_cast<TUpgradeFlyBossBase*>(reg().At(loaded));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->stage, 0);
  EXPECT_EQ(again->GetValue(1), -1);
  EXPECT_EQ(again->flyerIndex, shipSlot);

  again->Act(ships(), planets());
  EXPECT_EQ(ships().CountMinusOne(), 0);  // no second ship
  EXPECT_FLOAT_EQ(ship(shipSlot).lifeBase, 100.0f + 2 * 5000.0f);  // a second Equip
  EXPECT_FLOAT_EQ(ship(shipSlot).life, ship(shipSlot).lifeMax);
  EXPECT_EQ(again->stage, 1);
}

TEST_F(BossTest, ValueOneIsTheLastTargetAndSettingItForgetsIt) {
  TUpgradeFlyBossBase& boss = Boss(71);
  boss.target = 12;
  EXPECT_EQ(boss.GetValue(1), 12);
  EXPECT_EQ(boss.GetValue(2), 0);
  boss.SetValue(2, 5);
  EXPECT_EQ(boss.target, 12);
  boss.SetValue(1, 5);
  EXPECT_EQ(boss.target, -1);
}

// ---------------------------------------------------------------------------
// A full ship store and a lost ship

TEST_F(BossTest, WithTheStoreFullTheBossWaitsWithoutAShipAndLaunchesLater) {
  while (ships().LaunchAt(3, planets()) >= 0) {
  }
  for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
  const TFlyer before = ship(0);

  const int slot = reg().CreateUpgrade(71, -1, kP);
  auto& boss = *dynamic_cast<TUpgradeFlyBossBase*>(reg().At(slot));
  for (int i = 0; i < 5; ++i) boss.Act(ships(), planets());
  EXPECT_EQ(boss.flyerIndex, -1);
  EXPECT_EQ(boss.stage, 0);
  EXPECT_EQ(CountMessages(kStoreFull), 5);  // one try per action
  for (const TFlyer& s : ships().items) {
    EXPECT_EQ(s.boss, 0);
    EXPECT_EQ(s.event, 3);
  }
  EXPECT_FLOAT_EQ(ship(0).lifeBase, before.lifeBase);
  EXPECT_FLOAT_EQ(ship(0).power, before.power);

  // A slot comes free: the next action takes it.
  ship(77).Kill();
  field->ProcessEvents();
  boss.Act(ships(), planets());
  EXPECT_EQ(boss.flyerIndex, 77);
  EXPECT_EQ(boss.stage, 1);
  EXPECT_EQ(ship(77).boss, 1);
  EXPECT_EQ(ship(77).planet, kP);
}

TEST_F(BossTest, ABossWhoseShipHasDiedLeavesItAlone) {
  TUpgradeFlyBossBase& boss = Boss(71);
  TFlyer& s = BossShipOf(boss);
  const int victim = Ship(kP, 1, 5.0f);
  Settle();
  s.Destroyed();
  const float lifeMax = s.lifeMax;
  for (int i = 0; i < 20; ++i) boss.Act(ships(), planets());
  EXPECT_FLOAT_EQ(ship(victim).life, 100.0f);
  EXPECT_FLOAT_EQ(s.life, -1.0f);
  EXPECT_EQ(s.event, 2);
  EXPECT_FLOAT_EQ(s.lifeMax, lifeMax);

  // Restored while its ship is dying, it does not bring the ship back.
  boss.Restore();
  boss.Act(ships(), planets());
  EXPECT_EQ(s.alive, 0);
  EXPECT_EQ(s.event, 2);
  EXPECT_EQ(boss.flyerIndex, s.slot);

  // The event step removes the boss with its ship.
  field->ProcessEvents();
  EXPECT_LT(reg().FindKind(71), 0);
}

TEST_F(BossTest, ABossNamingAFreeSlotLaunchesAShipOfItsOwn) {
  const int slot = reg().CreateUpgrade(71, 40, kP);  // slot 40 holds no ship
  auto& boss = *dynamic_cast<TUpgradeFlyBossBase*>(reg().At(slot));
  boss.Act(ships(), planets());
  EXPECT_EQ(boss.flyerIndex, 0);
  EXPECT_EQ(ship(0).boss, 1);
  EXPECT_EQ(ship(40).event, 0);
}

// ---------------------------------------------------------------------------
// Finding and shooting

TEST_F(BossTest, NoneOfThePlayersShipsWithinTwentyMeansNoShot) {
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  const int far = Ship(kP, 1, 20.5f);
  const int enemy = Ship(kP, 3, 3.0f);
  const int leaving = Ship(kP, 1, 0.0f, 4.0f);
  ship(leaving).event = 4;
  const int flying = Ship(kP, 1, 2.0f, 2.0f);
  ship(flying).planet = -1;  // in flight right over the planet
  ship(flying).motion = kMotionFlight;
  const int elsewhere = Ship(kP + 1, 1);
  ship(elsewhere).posX = BossShipOf(boss).posX + 1.0f;
  ship(elsewhere).posY = BossShipOf(boss).posY;
  Settle();

  for (int i = 0; i < 200; ++i) boss.Act(ships(), planets());
  for (const int i : {far, enemy, leaving, flying, elsewhere}) EXPECT_FLOAT_EQ(ship(i).life, 100.0f) << i;
  EXPECT_EQ(boss.GetValue(1), -1);
  EXPECT_EQ(damageMarkers->LiveCount(), 0);
}

TEST_F(BossTest, AShotTakesOneHundredFiftyFromTheNearestAndMarksIt) {
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  const int a = Ship(kP, 1, 15.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  const int b = Ship(kP, 1, 0.0f, -10.0f, 10.0f, 100.0f, 1000.0f);
  const int c = Ship(kP, 1, 20.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  Settle();

  boss.Shoot(ships(), planets());
  EXPECT_EQ(boss.GetValue(1), b);
  EXPECT_FLOAT_EQ(ship(b).life, 850.0f);
  EXPECT_FLOAT_EQ(ship(a).life, 1000.0f);
  EXPECT_FLOAT_EQ(ship(c).life, 1000.0f);
  bool line = false;
  for (const TDViewDamageR& m : damageMarkers->markers) {
    if (m.life >= 0 && m.kind == 1) {
      line = true;
      EXPECT_EQ(m.colour, 0u);
      EXPECT_EQ(m.amount, 150);
      EXPECT_EQ(m.source, boss.flyerIndex);
      EXPECT_EQ(m.target, b);
    }
  }
  EXPECT_TRUE(line);
}

TEST_F(BossTest, AShipBelowZeroIsDestroyedAndCountedAsLost) {
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  const int v = Ship(kP, 1, 5.0f, 0.0f, 10.0f, 100.0f, 150.0f);
  Settle();
  boss.Shoot(ships(), planets());
  EXPECT_FLOAT_EQ(ship(v).life, 0.0f);  // not below zero yet
  EXPECT_EQ(ship(v).alive, 1);
  ship(v).life = 100.0f;
  boss.Shoot(ships(), planets());
  EXPECT_EQ(ship(v).alive, 0);
  EXPECT_EQ(ship(v).event, 2);
  EXPECT_EQ(informer->playerShipsLost, 1);
}

TEST_F(BossTest, TheSearchStopsAtTheEleventhCloserShip) {
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  // Each ship in slot order is closer than the one before.
  std::vector<int> line;
  for (int k = 0; k < 12; ++k) line.push_back(Ship(kP, 1, 19.0f - static_cast<float>(k)));
  Settle();
  EXPECT_EQ(boss.FindTarget(ships(), planets()), line[10]);
  // A farther ship between them does not count as a candidate.
  ship(line[3]).posX += 30.0f;
  EXPECT_EQ(boss.FindTarget(ships(), planets()), line[11]);
}

TEST_F(BossTest, ABossAtAPlayersPlanetIsThePlayersAndStillFiresAtThePlayer) {
  planets()[kP].side = 1;
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  TFlyer& s = BossShipOf(boss);
  EXPECT_EQ(s.side, 1);
  const float full = s.life;

  // Alone, it never turns its gun on itself.
  for (int i = 0; i < 30; ++i) boss.Act(ships(), planets());
  EXPECT_FLOAT_EQ(s.life, full);
  EXPECT_EQ(boss.GetValue(1), -1);

  const int mine = Ship(kP, 1, 6.0f, 0.0f, 10.0f, 100.0f, 1000.0f);
  Settle();
  boss.Act(ships(), planets());
  EXPECT_EQ(boss.GetValue(1), mine);
  EXPECT_FLOAT_EQ(ship(mine).life, 850.0f);
}

TEST_F(BossTest, TheLifeShareIsReportedWhenItChanges) {
  TUpgradeFlyBossBase& boss = Boss(71);
  field->ProcessEvents();
  TFlyer& s = BossShipOf(boss);
  planets()[kP].attackers = 1;  // no regeneration in between
  s.life = s.lifeMax * 0.5f;
  for (TDInfTextR& m : informer->messages) m = TDInfTextR{};

  SeedWhere([] { return rnd(20) == 7; });
  boss.Act(ships(), planets());
  EXPECT_EQ(boss.counter, 50);
  EXPECT_EQ(CountMessages("BossBase : 50 % "), 1);

  SeedWhere([] { return rnd(20) == 7; });
  boss.Act(ships(), planets());
  EXPECT_EQ(CountMessages("BossBase : 50 % "), 1);  // unchanged: no repeat

  SeedWhere([] { return rnd(20) != 7; });
  s.life = s.lifeMax * 0.25f;
  boss.Act(ships(), planets());
  EXPECT_EQ(boss.counter, 50);
}

// ---------------------------------------------------------------------------
// Regeneration

TEST_F(BossTest, RegenerationDependsOnTheClassAndOnAttackers) {
  struct Case {
    int kind;
    float amount;
  };
  for (const Case c : {Case{71, 30.0f}, Case{74, 1.0f}, Case{75, 50.0f}, Case{76, 50.0f}, Case{77, 1.0f}}) {
    SCOPED_TRACE(c.kind);
    SetUp();
    TUpgradeFlyBossBase& boss = Boss(c.kind);
    field->ProcessEvents();
    TFlyer& s = BossShipOf(boss);
    s.life = s.lifeMax - 100.0f;
    const float start = s.life;

    planets()[kP].attackers = 2;
    boss.Behave(ships(), planets());
    EXPECT_FLOAT_EQ(s.life, start);
    EXPECT_FALSE(SoundPlayed());

    planets()[kP].attackers = 0;
    boss.Behave(ships(), planets());
    EXPECT_FLOAT_EQ(s.life, start + c.amount);
    EXPECT_TRUE(SoundPlayed());

    // A full ship is left as it is.
    s.life = s.lifeMax;
    boss.Behave(ships(), planets());
    EXPECT_FLOAT_EQ(s.life, s.lifeMax);
  }
}

// ---------------------------------------------------------------------------
// The destroyer

TEST_F(BossTest, DestroyerVolleySizes) {
  struct Case {
    int r;
    int shots;
  };
  for (const Case c : {Case{0, 6}, Case{1, 10}, Case{2, 6}, Case{9, 6}, Case{10, 3}, Case{25, 3}, Case{29, 3}})
    EXPECT_EQ(TUpgradeFlyBossDestroyer::VolleyShots(c.r), c.shots) << c.r;
}

TEST_F(BossTest, DestroyerFiresTenShotsForOneAndThreeForTwentyFive) {
  for (const auto& [r, shots] : {std::pair{1, 10}, std::pair{25, 3}}) {
    SCOPED_TRACE(r);
    SetUp();
    TUpgradeFlyBossBase& boss = Boss(77);
    field->ProcessEvents();
    // Twelve ships that each die of one shot.
    for (int k = 0; k < 12; ++k) Ship(kP, 1, 1.0f + static_cast<float>(k));
    Settle();
    SeedWhere([r = r] { return rnd(30) == r; });
    boss.Attack(ships(), planets());
    EXPECT_EQ(informer->playerShipsLost, shots);
  }
}

// ---------------------------------------------------------------------------
// The traveller and the carrier

TEST_F(BossTest, TheFiveNearestPicksAndTheirTies) {
  // Around slot 8 of the grid: four planets at 200, then 0, 2, 14, 16 at 283.
  const std::array<int, 5> picks = TUpgradeFlyBossTravel::NearestFive(planets(), kP);
  EXPECT_EQ(picks, (std::array<int, 5>{1, 7, 9, 15, 0}));
  // Around slot 16 the fifth is the lowest of the four diagonals.
  EXPECT_EQ(TUpgradeFlyBossTravel::NearestFive(planets(), 16), (std::array<int, 5>{9, 15, 17, 23, 8}));
}

TEST_F(BossTest, ATravellerWithFewerThanFiveOtherPlanetsNeverGoesNowhereOrHome) {
  for (int p = 0; p < kPlanetCount; ++p) planets()[p].exists = 0;
  for (const int p : {kP, 9, 22}) planets()[p].exists = 1;
  // Slot 0 stands in for the three picks there are no planets for.
  EXPECT_EQ(TUpgradeFlyBossTravel::NearestFive(planets(), kP), (std::array<int, 5>{9, 22, 0, 0, 0}));

  TUpgradeFlyBossBase& boss = Boss(75);
  auto& travel = dynamic_cast<TUpgradeFlyBossTravel&>(boss);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(travel.ChooseDestination(ships(), planets()));
  EXPECT_EQ(seen, (std::set<int>{-1, 9, 22}));

  // When slot 0 is its own planet, that pick is no destination either.
  for (int p = 0; p < kPlanetCount; ++p) planets()[p].exists = p == 0 || p == 1;
  BossShipOf(boss).planet = 0;
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(travel.ChooseDestination(ships(), planets()));
  EXPECT_EQ(seen, (std::set<int>{-1, 1}));

  BossShipOf(boss).planet = -1;  // in flight
  EXPECT_EQ(travel.ChooseDestination(ships(), planets()), -1);
}

TEST_F(BossTest, TheTravellerJumpsAfterAThousandActions) {
  TUpgradeFlyBossBase& boss = Boss(75);
  field->ProcessEvents();
  auto& travel = dynamic_cast<TUpgradeFlyBossTravel&>(boss);
  TFlyer& s = BossShipOf(boss);
  planets()[kP].attackers = 1;
  travel.travelCount = 999;
  travel.Behave(ships(), planets());
  EXPECT_EQ(travel.travelCount, 1000);
  EXPECT_EQ(s.event, 1);

  travel.Behave(ships(), planets());
  EXPECT_EQ(travel.travelCount, 0);
  EXPECT_EQ(s.event, 5);
  EXPECT_EQ(LastMessage().text, "bossTravel " + std::to_string(s.targetPlanet));
  const std::array<int, 5> picks = TUpgradeFlyBossTravel::NearestFive(planets(), kP);
  EXPECT_NE(std::find(picks.begin(), picks.end(), s.targetPlanet), picks.end());
  EXPECT_FLOAT_EQ(s.targetOrbit, 2.0f * 3.0f + 4.0f);
  EXPECT_FLOAT_EQ(s.targetX, planets()[s.targetPlanet].posX);
}

TEST_F(BossTest, TheCarrierNeverFires) {
  TUpgradeFlyBossBase& boss = Boss(76);
  field->ProcessEvents();
  const int mine = Ship(kP, 1, 3.0f);
  Settle();
  for (int i = 0; i < 100; ++i) boss.Act(ships(), planets());
  EXPECT_FLOAT_EQ(ship(mine).life, 100.0f);
  EXPECT_EQ(boss.GetValue(1), -1);
}

TEST_F(BossTest, TheCarrierLaunchesAnEscortOnTheEleventhActionWithOneInFive) {
  TUpgradeFlyBossBase& boss = Boss(76);
  field->ProcessEvents();
  auto& carrier = dynamic_cast<TUpgradeFlyBossCarrier&>(boss);
  planets()[kP].side = 3;  // the escort takes the boss ship's side, not the planet's
  for (int i = 0; i < 10; ++i) boss.Act(ships(), planets());
  EXPECT_EQ(carrier.spawnCount, 10);
  EXPECT_EQ(ships().CountMinusOne(), 0);

  // The eleventh action draws rnd(20) for the life report, then rnd(5).
  SeedWhere([] {
    rnd(20);
    return rnd(5) == 1;
  });
  boss.Act(ships(), planets());
  EXPECT_EQ(carrier.spawnCount, 0);
  EXPECT_EQ(CountMessages("создание корабля"), 1);
  ASSERT_EQ(ships().CountMinusOne(), 1);
  const TFlyer& e = ship(1);
  EXPECT_EQ(e.planet, kP);
  EXPECT_EQ(e.side, 2);
  EXPECT_EQ(e.boss, 0);
  EXPECT_EQ(e.event, 7);
  EXPECT_FLOAT_EQ(e.lifeBase, 500.0f);
  EXPECT_FLOAT_EQ(e.speed, 1.0f);
  EXPECT_GE(e.power, 205.0f);
  EXPECT_FLOAT_EQ(e.life, e.lifeMax);

  // Over many actions: about one escort in 55 actions.
  for (int i = 0; i < 5500; ++i) boss.Act(ships(), planets());
  const int escorts = ships().CountMinusOne() - 1;
  EXPECT_GT(escorts, 60);
  EXPECT_LT(escorts, 140);
}

}  // namespace
