// The world phases of one battle tick with a full ship store: 10001 live
// ships spread over the 51 planets, a share of them always on the move.
// Each iteration is one tick; the "median_us" counter is the median tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct World {
  TField field{1};

  World() {
    TFlyers& ships = *field.flyers;
    ships.ClearAll();
    for (int i = 0; i < kFlyerCount; ++i) ships.LaunchAt(i % kPlanetCount, *field.planets);
    field.ProcessEvents();
    field.ProcessEvents();
    Orders();
  }

  // Sends about one idle ship in eight to another planet, as players and
  // the computer opponent keep doing.
  void Orders() {
    TFlyers& ships = *field.flyers;
    const TPlanets& planets = *field.planets;
    for (TFlyer& f : ships.items) {
      if (f.event != 1 || rnd(8) != 0) continue;
      const TPlanet& p = planets[rnd(kPlanetCount)];
      f.OrderFlight(p.index, 3 * p.speed + 4, p.posX, p.posY);
    }
  }
};

double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

enum class Phase { Move, Events, Both };

void RunTicks(benchmark::State& state, Phase phase) {
  EnsureInformer();
  SetRandomSeed(20261215);
  World world;
  std::vector<double> ticks;
  ticks.reserve(static_cast<size_t>(state.max_iterations));
  int tick = 0;
  for (auto _ : state) {
    if (++tick % 50 == 0) world.Orders();
    const auto t0 = Clock::now();
    if (phase != Phase::Events) world.field.MoveShips();
    const auto t1 = Clock::now();
    if (phase == Phase::Events) world.field.MoveShips();
    const auto t2 = Clock::now();
    if (phase != Phase::Move) world.field.ProcessEvents();
    const auto t3 = Clock::now();
    if (phase == Phase::Move) world.field.ProcessEvents();
    const double seconds = std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
    state.SetIterationTime(seconds);
    ticks.push_back(seconds * 1e6);
  }
  int live = 0;
  for (const TFlyer& f : world.field.flyers->items) live += f.alive ? 1 : 0;
  state.counters["median_us"] = Median(ticks);
  state.counters["live_ships"] = live;
}

void BM_MoveShips(benchmark::State& state) { RunTicks(state, Phase::Move); }
void BM_ProcessEvents(benchmark::State& state) { RunTicks(state, Phase::Events); }
void BM_MoveAndEvents(benchmark::State& state) { RunTicks(state, Phase::Both); }

// The factories' launch into a nearly full store: one slot is freed at
// random and LaunchAt must find it.
void BM_LaunchAtNearlyFull(benchmark::State& state) {
  EnsureInformer();
  SetRandomSeed(7);
  World world;
  TFlyers& ships = *world.field.flyers;
  for (auto _ : state) {
    state.PauseTiming();
    const int s = rnd(kFlyerCount);
    ships[s].event = 0;
    ships.NoteFree(s);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ships.LaunchAt(0, *world.field.planets));
  }
}

}  // namespace

BENCHMARK(BM_MoveShips)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessEvents)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveAndEvents)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaunchAtNearlyFull)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
