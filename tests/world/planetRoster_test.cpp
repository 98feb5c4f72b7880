// The per-planet ship lists must give the rules exactly what a walk over all
// ship slots gives, however ships launch, die, leave, arrive, are moved or
// change side during a tick.
#include "world/planetRoster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradesFlyAssault.h"

namespace {

constexpr int kPlanets = 4;

// The combat rule's search as a plain walk over every slot.
int PlainTarget(int shooter, int planet, const TFlyers& ships) {
  const TFlyer& s = ships[shooter];
  float best = 100.0f;
  int chosen = -1;
  int improvements = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& e = ships[i];
    if (!e.alive || e.planet != planet || e.side == s.side) continue;
    const float dx = s.posX - e.posX;
    const float dy = s.posY - e.posY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < best) {
      best = d;
      chosen = i;
      if (++improvements >= 5) break;
    }
  }
  return best <= 14.0f ? chosen : -1;
}

class PlanetRosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    informer->playerSide = 1;
    field = std::make_unique<TField>(1);
    ships().ClearAll();
    for (int p = 0; p < kPlanetCount; ++p) {
      planets()[p].posX = 200.0f + 300.0f * static_cast<float>(p % 4);
      planets()[p].posY = 200.0f + 300.0f * static_cast<float>(p / 4);
      planets()[p].side = 1 + p % 4;
    }
  }

  void Scatter(TFlyer& s) {
    if (s.planet < 0) return;
    s.posX = planets()[s.planet].posX + static_cast<float>(rnd() * 40.0 - 20.0);
    s.posY = planets()[s.planet].posY + static_cast<float>(rnd() * 40.0 - 20.0);
  }

  int RandomShip() { return rnd(kFlyerCount); }

  // Every ship in use at a planet is listed there, in increasing order.
  void ExpectSuperset() {
    for (int p = 0; p < kPlanetCount; ++p) {
      const std::span<const int> list = ships().roster.At(p, ships());
      ASSERT_TRUE(std::is_sorted(list.begin(), list.end()));
      ASSERT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
      for (int i = 0; i < kFlyerCount; ++i) {
        const TFlyer& s = ships()[i];
        if (s.planet == p && (s.alive || s.event != 0)) {
          ASSERT_TRUE(std::binary_search(list.begin(), list.end(), i)) << "ship " << i << " at " << p;
        }
      }
    }
  }

  // One random change of the kinds that happen while the registry runs.
  void ChangeWithinTick() {
    TFlyer& s = ships()[RandomShip()];
    switch (rnd(8)) {
      case 0:
        if (s.alive) s.Kill();
        break;
      case 1:
        if (s.alive) s.Destroyed();
        break;
      case 2: {
        const int i = ships().LaunchAt(rnd(kPlanets), planets());
        if (i >= 0) {
          ships()[i].event = 1;
          ships()[i].side = 1 + rnd(4);
          Scatter(ships()[i]);
        }
        break;
      }
      case 3:
        if (s.alive) {
          s.PlaceAt(rnd(kPlanets), planets());
          Scatter(s);
        }
        break;
      case 4:
        s.side = 1 + rnd(4);
        break;
      case 5:
        s.planet = -1;  // leaves
        break;
      case 6: {
        // Code that sets a ship's planet itself reports it.
        const int p = rnd(kPlanets);
        s.planet = p;
        ships().roster.Joined(static_cast<int>(&s - ships().items.data()), p);
        Scatter(s);
        break;
      }
      default:
        if (s.event == 0) {
          const int i = static_cast<int>(&s - ships().items.data());
          s.Launch(rnd(kPlanets), i, planets());
          s.event = 1;
          Scatter(s);
        }
        break;
    }
  }

  // Between registry ticks anything may change without notice.
  void ChangeBetweenTicks() {
    for (int n = 0; n < 500; ++n) {
      TFlyer& s = ships()[RandomShip()];
      if (s.event == 0) continue;
      s.planet = rnd(kPlanets + 1) - 1;
      Scatter(s);
    }
    field->ProcessEvents();  // frees the dead ships' slots
  }

  std::vector<int> Listed(int planet) {
    const std::span<const int> list = ships().roster.At(planet, ships());
    return {list.begin(), list.end()};
  }
  TFlyers& ships() { return *field->flyers; }
  TPlanets& planets() { return *field->planets; }
  std::unique_ptr<TField> field;
};

TEST_F(PlanetRosterTest, TargetSearchMatchesAWalkOverAllSlotsUnderRandomChanges) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    SetRandomSeed(seed);
    SetUp();
    for (int i = 0; i < 6000; ++i) {
      const int slot = ships().LaunchAt(rnd(kPlanets), planets());
      TFlyer& s = ships()[slot];
      s.event = 1;
      s.side = 1 + rnd(4);
      if (rnd(10) == 0) s.planet = -1;
      Scatter(s);
    }
    int compared = 0;
    int found = 0;
    for (int tick = 0; tick < 25; ++tick) {
      ChangeBetweenTicks();
      ships().roster.MarkDirty();  // what the registry does at the start of its tick
      for (int step = 0; step < 400; ++step) {
        ChangeWithinTick();
        const int shooter = RandomShip();
        const TFlyer& s = ships()[shooter];
        if (!s.alive || s.planet < 0) continue;
        const int fast = TUpgradeFlyAssault::FindTarget(shooter, s.planet, ships());
        ASSERT_EQ(fast, PlainTarget(shooter, s.planet, ships())) << "tick " << tick << " step " << step;
        ++compared;
        if (fast >= 0) ++found;
      }
      ExpectSuperset();
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(found, compared / 4);  // the comparison saw real targets
  }
}

TEST_F(PlanetRosterTest, InvalidPlanetsHaveEmptyListsAndShipsOutsideTheStoreAreIgnored) {
  SetRandomSeed(5);
  const int i = ships().LaunchAt(2, planets());
  EXPECT_TRUE(ships().roster.At(-1, ships()).empty());
  EXPECT_TRUE(ships().roster.At(kPlanetCount, ships()).empty());
  EXPECT_EQ(Listed(2), std::vector<int>{i});
  TFlyer copy = ships()[i];
  copy.PlaceAt(3, planets());  // a copy is not a ship of the store
  EXPECT_TRUE(ships().roster.At(3, ships()).empty());
  ships()[i].PlaceAt(3, planets());
  EXPECT_EQ(Listed(3), std::vector<int>{i});
}

}  // namespace
