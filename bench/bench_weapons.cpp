// The planet weapons and the bosses with the ship store full: every planet
// carries the three guns, a burning and a toxic atmosphere and a plague
// laboratory, and every fifth planet a boss of one of the five kinds.
// Ships that die are replaced between ticks, outside the timing. Each
// iteration is one registry tick; "median_us" is its median.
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

void Reinforce(TField& field) {
  TFlyers& ships = *field.flyers;
  const TPlanets& planets = *field.planets;
  for (int i = 0; i < kFlyerCount; ++i) {
    if (ships[i].event != 0) continue;
    ships[i].Launch(rnd(kPlanetCount), i, planets);
    if (rnd(2) == 0) ships[i].side = 1 + rnd(kSides);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_WeaponsTick(benchmark::State& state) {
  EnsureInformer();
  informer->playerSide = 1;
  if (!damageMarkers) damageMarkers = new TDViewDamage();
  SetRandomSeed(20261215);
  TField field{1};
  TPlanets& planets = *field.planets;
  for (int p = 0; p < kPlanetCount; ++p) {
    planets[p].side = 1 + p % kSides;
    planets[p].visited = 1;
  }
  field.flyers->ClearAll();
  Reinforce(field);
  field.ProcessEvents();
  field.ProcessEvents();
  TUpgradesAll& reg = *field.upgrades;
  const int bosses[] = {71, 74, 75, 76, 77};
  for (int p = 0; p < kPlanetCount; ++p) {
    for (const int kind : {57, 58, 59, 52, 53, 45}) reg.CreateUpgrade(kind, -1, p);
    if (p % 5 == 0) reg.CreateUpgrade(bosses[(p / 5) % 5], -1, p);
  }
  for (int t = 0; t < 60; ++t) {
    reg.Tick(*field.flyers, planets);
    field.ProcessEvents();
    Reinforce(field);
  }
  std::vector<double> ticks;
  ticks.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = Clock::now();
    reg.Tick(*field.flyers, planets);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    ticks.push_back(seconds * 1e6);
    field.ProcessEvents();
    Reinforce(field);
  }
  state.counters["median_us"] = Median(ticks);
  state.counters["upgrades"] = reg.CountMinusOne() + 1;
}

}  // namespace

BENCHMARK(BM_WeaponsTick)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
