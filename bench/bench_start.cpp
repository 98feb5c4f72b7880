// Starting a battle: a star-map level started from its file as the player
// starts it (the old battle discarded, the field made, the level file read,
// the start-up upgrades and the victory table set), in a headless game open
// on the committed campaign. Each iteration is one start; the levels are
// the first one, a middling one and the largest file of the campaign.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "controller/DLevels.h"
#include "hosts/null/HeadlessGame.h"

namespace {

THeadlessGame& Game() {
  static THeadlessGame game;
  if (!game.IsOpen()) {
    THeadlessOptions options;
    options.campaign = std::string(ZEMTAR_SOURCE_DIR) + "/levels";
    std::string error;
    if (!game.Open(options, error)) {
      std::fprintf(stderr, "bench_start: %s\n", error.c_str());
      std::exit(1);
    }
  }
  return game;
}

void BM_LevelStart(benchmark::State& state) {
  THeadlessGame& game = Game();
  const int level = static_cast<int>(state.range(0));
  std::string error;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    if (!game.StartLevel(level, seed++, nullptr, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(game.Levels().field.get());
  }
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(52)->Arg(97)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
