// A whole battle tick (movement, the upgrade registry, the event step) with
// the ship store full: 10001 ships of three sides fighting around all 51
// planets, each planet with its capture rule and a factory. Ships that die
// are replaced between ticks, outside the timing, so that the battle stays
// at full strength. Each iteration is one tick; "median_us" is the median
// tick, "registry_median_us" the median of the registry's part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "world/DViewDamage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSides = 3;

struct Battle {
  TField field{1};

  Battle() {
    TPlanets& planets = *field.planets;
    for (int p = 0; p < kPlanetCount; ++p) planets[p].side = 1 + p % kSides;
    TUpgradesAll& reg = *field.upgrades;
    reg.CreateUpgrade(34, -1, -1);
    for (int p = 0; p < kPlanetCount; ++p) {
      reg.CreateUpgrade(2, -1, p);
      reg.CreateUpgrade(4, -1, p);
    }
    field.flyers->ClearAll();
    Reinforce();
    field.ProcessEvents();
    field.ProcessEvents();
  }

  // Fills every free slot with a ship at a random planet, of the planet's
  // side or, as often, of an attacking side.
  void Reinforce() {
    TFlyers& ships = *field.flyers;
    const TPlanets& planets = *field.planets;
    for (int i = 0; i < kFlyerCount; ++i) {
      if (ships[i].event != 0) continue;
      const int p = rnd(kPlanetCount);
      ships[i].Launch(p, i, planets);
      if (rnd(2) == 0) ships[i].side = 1 + rnd(kSides);
    }
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_BattleTick(benchmark::State& state) {
  EnsureInformer();
  informer->playerSide = 1;
  if (!damageMarkers) damageMarkers = new TDViewDamage();
  SetRandomSeed(20261215);
  Battle battle;
  TField& field = battle.field;
  // Let the first targets be found and the planet bonuses settle.
  for (int t = 0; t < 30; ++t) {
    field.MoveShips();
    field.upgrades->Tick(*field.flyers, *field.planets);
    field.ProcessEvents();
    battle.Reinforce();
  }
  std::vector<double> ticks;
  std::vector<double> registry;
  ticks.reserve(static_cast<size_t>(state.max_iterations));
  registry.reserve(static_cast<size_t>(state.max_iterations));
  const int lostBefore = informer->playerShipsLost + informer->enemyShipsLost;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    field.MoveShips();
    const auto t1 = Clock::now();
    field.upgrades->Tick(*field.flyers, *field.planets);
    const auto t2 = Clock::now();
    field.ProcessEvents();
    const auto t3 = Clock::now();
    damageMarkers->Update(*field.flyers, *field.planets);  // the overlay's part, not timed
    battle.Reinforce();
    const double seconds = std::chrono::duration<double>(t3 - t0).count();
    state.SetIterationTime(seconds);
    ticks.push_back(seconds * 1e6);
    registry.push_back(std::chrono::duration<double>(t2 - t1).count() * 1e6);
  }
  int live = 0;
  for (const TFlyer& f : field.flyers->items) live += f.alive ? 1 : 0;
  state.counters["median_us"] = Median(ticks);
  state.counters["registry_median_us"] = Median(registry);
  state.counters["live_ships"] = live;
  state.counters["kills_per_tick"] =
      static_cast<double>(informer->playerShipsLost + informer->enemyShipsLost - lostBefore) /
      static_cast<double>(ticks.size());
}

}  // namespace

BENCHMARK(BM_BattleTick)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
