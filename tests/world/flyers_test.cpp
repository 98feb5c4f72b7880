// The ship store: lowest free slot, the full store, clearing and writing,
// and a store renewed for the next battle.
#include <cstdio>
#include <functional>
#include <tuple>
#include <string>
#include <span>
#include <vector>

#include "common/DConstants.h"
#include "platform/runtime/Random.h"
#include "upgrades/upgradesLevelWave.h"
#include "world_fixture.h"

using FlyersTest = WorldTest;

namespace {
const char* const kFull = "предел количества кораблей достигнут";

// Slot numbers of the records in a record file.
std::vector<int> SlotsInFile(const std::string& path) {
  std::vector<int> slots;
  OpenRecFileRead(path);
  TDFileRec rec;
  while (!RecFileEof()) {
    ReadFileRec(rec);
    EXPECT_EQ(rec.Kind(), 1);
    slots.push_back(rec.GetInt(100));
  }
  CloseRecFile();
  return slots;
}
}  // namespace

TEST_F(FlyersTest, StoreIsMadeOfFreeSlotsWithPlausibleValues) {
  EXPECT_EQ(ships().items.size(), 10001u);
  TFlyers fresh(planets());
  EXPECT_EQ(fresh.CountMinusOne(), -1);
  for (int i : {0, 5000, 10000}) {
    EXPECT_EQ(fresh[i].event, 0);
    EXPECT_FALSE(fresh[i].alive);
    EXPECT_EQ(fresh[i].slot, i);
    EXPECT_EQ(fresh[i].attackers.last, -1);
    EXPECT_GE(fresh[i].planet, 0);
  }
}

TEST_F(FlyersTest, LaunchAtTakesTheLowestFreeSlot) {
  EXPECT_EQ(ships().LaunchAt(0, planets()), 0);
  EXPECT_EQ(ships().LaunchAt(1, planets()), 1);
  EXPECT_EQ(ships().LaunchAt(2, planets()), 2);
  EXPECT_EQ(ship(1).event, 3);
  EXPECT_EQ(ship(1).side, 2);
  // A ship that died this tick keeps its slot until the event step.
  ship(1).Kill();
  EXPECT_EQ(ships().LaunchAt(0, planets()), 3);
  field->ProcessEvents();
  EXPECT_EQ(ship(1).event, 0);
  EXPECT_EQ(ships().LaunchAt(0, planets()), 1);
  EXPECT_EQ(ships().LaunchAt(0, planets()), 4);
}

TEST_F(FlyersTest, LaunchAtWithoutAPlanetMakesNothing) {
  const int before = CountAllMessages();
  EXPECT_EQ(ships().LaunchAt(-1, planets()), -1);
  EXPECT_EQ(ships().LaunchAt(51, planets()), -1);
  EXPECT_EQ(CountAllMessages(), before);  // no message
  EXPECT_EQ(ships().CountMinusOne(), -1);
}

TEST_F(FlyersTest, LastSlotThenFullStoreWarning) {
  for (int i = 0; i < 10000; ++i) ship(i).event = 1;  // filled by others
  EXPECT_EQ(ships().LaunchAt(0, planets()), 10000);
  EXPECT_EQ(ship(10000).event, 3);
  EXPECT_EQ(CountMessages(kFull), 0);
  EXPECT_EQ(ships().LaunchAt(0, planets()), -1);
  EXPECT_EQ(CountMessages(kFull), 1);
  ASSERT_NE(FindMessage(kFull), nullptr);
  EXPECT_EQ(FindMessage(kFull)->colour, clRed);
  EXPECT_EQ(ships().CountMinusOne(), 10000);
  // Freed by the event step, the slot is found again.
  ship(7).Kill();
  field->ProcessEvents();
  EXPECT_EQ(ships().LaunchAt(2, planets()), 7);
}

// The search hint must never hide a free slot: a random mix of launches,
// deaths, slots filled and freed by hand, compared with a plain scan.
TEST_F(FlyersTest, LaunchAtMatchesAPlainScanForTheLowestFreeSlot) {
  auto lowestFree = [&] {
    for (int i = 0; i < kFlyerCount; ++i)
      if (ship(i).event == 0) return i;
    return -1;
  };
  for (int i = 0; i < 9990; ++i) ship(i).event = 1;
  for (int round = 0; round < 3000; ++round) {
    const int op = rnd(10);
    if (op < 5) {
      const int expected = lowestFree();
      ASSERT_EQ(ships().LaunchAt(rnd(51), planets()), expected) << round;
    } else if (op < 8) {
      ship(rnd(kFlyerCount)).Kill();
      field->ProcessEvents();
    } else if (op < 9) {
      const int s = rnd(kFlyerCount);
      ship(s).event = 0;
      ships().NoteFree(s);
    } else {
      ship(rnd(kFlyerCount)).event = 1;
    }
  }
  ships().ClearAll();
  EXPECT_EQ(ships().LaunchAt(0, planets()), 0);
}

TEST_F(FlyersTest, ClearAllFreesEverySlot) {
  for (int i = 0; i < 5; ++i) IdleShipAt(i % 3);
  ship(2).centerX = 99.0f;
  ships().ClearAll();
  EXPECT_EQ(ships().CountMinusOne(), -1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(ship(i).alive);
    EXPECT_EQ(ship(i).event, 0);
    EXPECT_EQ(ship(i).life, 0.0f);
    EXPECT_EQ(ship(i).centerX, 0.0f);
    EXPECT_EQ(ship(i).centerY, 0.0f);
  }
  const std::string path = ::testing::TempDir() + "zemtar_flyers_empty.rec";
  OpenRecFileWrite(path);
  ships().WriteAll();
  CloseRecFile();
  EXPECT_TRUE(SlotsInFile(path).empty());
  std::remove(path.c_str());
}

namespace {
// Every game value of a slot (not the roster it reports to).
auto Values(const TFlyer& f) {
  return std::tie(f.power, f.lifeBase, f.shield, f.speed, f.orbitBase, f.targetOrbit, f.alive, f.life, f.powerTotal,
                  f.powerPlanet, f.powerKiller1, f.powerKiller2, f.lifeMax, f.lifePlanet, f.lifeKiller1,
                  f.lifeKiller2, f.shieldTotal, f.shieldPlanet, f.shieldBonus2, f.shieldBonus3, f.shieldBonus4,
                  f.speedTotal, f.speedPlanet, f.speedBonus2, f.speedKiller1, f.speedKiller2, f.orbitRadius,
                  f.orbitPlanet, f.orbitShift, f.orbitJitter, f.posX, f.posY, f.angle, f.fuel, f.fuelMax, f.centerX,
                  f.centerY, f.targetX, f.targetY, f.planet, f.targetPlanet, f.motion, f.attackers.ids,
                  f.attackers.last, f.kills, f.side, f.event, f.slot, f.rank, f.boss);
}
}  // namespace

// A field that ends hands its store to the next field, which renews it: the
// renewed store must be a new one, slot for slot, and take the same random
// draws, so that a battle plays the same whichever it got.
namespace {
// The first slot whose values differ, -1 when none.
int FirstDifferentSlot(const TFlyers& a, const TFlyers& b) {
  for (int i = 0; i < kFlyerCount; ++i)
    if (Values(a[i]) != Values(b[i])) return i;
  return -1;
}
}  // namespace

TEST_F(FlyersTest, ARenewedStoreIsANewStore) {
  // A renewal from where the last one started copies the slots that one
  // made; from another seed, other planets or another player it makes
  // them again. Either way the store must be a new one (a cleared renewal:
  // a new one that ClearAll has run over, whether its cleared slots were
  // kept already or not).
  struct TCase {
    const char* what;
    std::uint64_t seed;
    float planetShipLife;
    int playerSide;
    bool cleared;
  };
  const TCase cases[] = {
      {"the first renewal", 99, 100.0f, 1, false},
      {"from where the last one started", 99, 100.0f, 1, false},
      {"cleared, from where the last one started", 99, 100.0f, 1, true},
      {"cleared again, from there", 99, 100.0f, 1, true},
      {"not cleared, after cleared ones", 99, 100.0f, 1, false},
      {"from another seed", 98, 100.0f, 1, false},
      {"cleared, from yet another seed", 97, 100.0f, 1, true},
      {"cleared, from where that one started", 97, 100.0f, 1, true},
      {"over another planet", 98, 250.0f, 1, false},
      {"for another player", 98, 250.0f, 2, false},
      {"from where the last one started again", 98, 250.0f, 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    planets()[0].shipLife = c.planetShipLife;
    informer->playerSide = c.playerSide;
    SetRandomSeed(c.seed);
    TFlyers fresh(planets());
    const int drawnAfterFresh = rnd(1 << 30);
    if (c.cleared) fresh.ClearAll();

    // The fixture's store, played on: ships of every side, hit, moved,
    // flying, dead, with bonuses; then renewed from the same seed.
    for (int i = 0; i < 40; ++i) IdleShipAt(i % 3);
    for (int i = 0; i < 40; i += 3) {
      ship(i).attackers.Add(7);
      ship(i).lifeMax = 555.0f;
      ship(i).speedBonus2 = 3.0f;
      ship(i).OrderFlight(1, 2.0f, 800.0f, 500.0f);
    }
    ship(4).Kill();
    ship(9999).rank = 4;
    ASSERT_FALSE(ships().roster.At(0, ships()).empty());
    SetRandomSeed(c.seed);
    if (c.cleared)
      ships().RenewCleared(planets());
    else
      ships().Renew(planets());
    EXPECT_EQ(rnd(1 << 30), drawnAfterFresh) << "the same draws as a new store";

    EXPECT_EQ(FirstDifferentSlot(ships(), fresh), -1) << "a slot differs from a new store's";
    EXPECT_EQ(ships().CountMinusOne(), -1);
    EXPECT_EQ(ships().LaunchAt(2, planets()), 0) << "the lowest slot is free again";
    for (int planet = 0; planet < 3; ++planet) {
      const std::span<const int> at = ships().roster.At(planet, ships());
      const std::vector<int> listed(at.begin(), at.end());
      EXPECT_EQ(listed, planet == 2 ? std::vector<int>{0} : std::vector<int>{}) << "planet " << planet;
    }
  }
}

TEST_F(FlyersTest, WriteAllWritesSlotsInUseInOrder) {
  for (int i = 0; i < 6; ++i) ships().LaunchAt(0, planets());
  ship(1).Kill();  // dead but not yet freed: still written
  ship(3).event = 0;
  ship(5).event = 12;
  EXPECT_EQ(ships().CountMinusOne(), 4);
  const std::string path = ::testing::TempDir() + "zemtar_flyers.rec";
  OpenRecFileWrite(path);
  ships().WriteAll();
  CloseRecFile();
  EXPECT_EQ(SlotsInFile(path), (std::vector<int>{0, 1, 2, 4, 5}));
  std::remove(path.c_str());
}

// The passes over the ships stop at the store's bound on its slots in use:
// every way a slot comes into use must raise it, or the ship in that slot
// would be passed over. Each case puts the highest slot in use while all
// below it are free, or filled by hand.
TEST_F(FlyersTest, EveryWayASlotComesIntoUseRaisesTheBound) {
  constexpr int kTop = kFlyerHigh;
  // Fills every slot below the top by hand, as a test does, and reports it.
  auto fillBelowTop = [&] {
    for (int i = 0; i < kTop; ++i) ship(i).event = 1;
    ships().NoteInUse(kTop - 1);
  };
  struct TCase {
    const char* what;
    std::function<void()> putInUse;
  };
  const TCase cases[] = {
      {"a launch", [&] {
         fillBelowTop();
         ASSERT_EQ(ships().LaunchAt(1, planets()), kTop);
       }},
      {"a ship read from a save",
       [&] {
         TFlyer saved;
         saved.Launch(1, kTop, planets());
         TDFileRec rec;
         saved.WriteTo(rec);
         ship(kTop).ReadFrom(rec);
       }},
      {"a free slot killed by a stale index", [&] { ship(kTop).Kill(); }},
      {"a free slot placed at a planet", [&] { ship(kTop).PlaceAt(1, planets()); }},
      {"a wave of enemies, whose upgrade sets the events itself",
       [&] {
         fillBelowTop();
         TUpgradeLevelWave wave;
         wave.wavePlanet = 1;
         wave.Act(ships(), planets());
         ASSERT_EQ(ship(kTop).event, 3);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ships().ClearAll();
    EXPECT_EQ(ships().InUseEnd(), 0);
    c.putInUse();
    EXPECT_EQ(ships().InUseEnd(), kFlyerCount);
    EXPECT_TRUE(ships().InUseEndHolds());
    ASSERT_NE(ship(kTop).event, 0);
    // The event step reaches the top slot and takes its event further.
    const int before = ship(kTop).event;
    field->ProcessEvents();
    EXPECT_NE(ship(kTop).event, before);
  }
}

TEST_F(FlyersTest, TheBoundStaysAtTheHighestSlotEverInUse) {
  EXPECT_EQ(ships().InUseEnd(), 0);
  for (int i = 0; i < 3; ++i) IdleShipAt(1);
  EXPECT_EQ(ships().InUseEnd(), 3);
  // A ship in the top slot in use is counted, moved and hashed.
  ship(2).Kill();
  field->ProcessEvents();
  EXPECT_EQ(ships().InUseEnd(), 3) << "freeing leaves the bound where it is";
  EXPECT_EQ(ships().LaunchAt(1, planets()), 2);
  field->ProcessEvents();
  field->ProcessEvents();
  EXPECT_EQ(planets()[1].defenders, 3);
  EXPECT_EQ(ships().CountMinusOne(), 2);
  ships().ClearAll();
  EXPECT_EQ(ships().InUseEnd(), 0);
  ships().Renew(planets());
  EXPECT_EQ(ships().InUseEnd(), 0) << "a renewed store holds no ship";
}
