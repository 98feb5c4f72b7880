// One frame tick of the main window, drawn headless: a battle as it starts,
// and a battle with every one of the 10001 ship slots in use, at the design
// size, at 1400 x 1000 and at a full-HD desktop (fullscreen); the full
// battle at full HD also in the player view, to compare with the developer
// view's in the same run.
#include <benchmark/benchmark.h>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/DStartFleets.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

namespace {
void RunFrames(benchmark::State& state, bool fill, bool drawOnly, TGameView view = TGameView::Developer) {
  InitGameUnits();
  SetRandomSeed(7);
  TNullHost host;
  {
    TForm1 form(&host);
    form.clientWidth = static_cast<int>(state.range(0));
    form.clientHeight = static_cast<int>(state.range(1));
    form.FormCreate();
    form.FormResize();
    form.settings.view = view;
    form.ApplyView();
    // A battle as the star map's click starts it, on a random field of its
    // own so that the figures do not depend on the level files.
    TDLevels& levels = *form.levels;
    levels.battleActive = 1;
    levels.StartBattle(0, 1);
    levels.computerPlayer.reset();
    levels.computerStarted = 0;
    levels.field = std::make_unique<TField>(1);
    GiveStartFleets(*levels.field, 1, 2);
    levels.field->upgrades->CreateStartUpgrades(*levels.field->flyers, *levels.field->planets);
    TField& field = *levels.field;
    if (fill) {
      int p = 0;
      while (field.flyers->LaunchAt(p, *field.planets) >= 0) p = (p + 1) % kPlanetCount;
      for (auto& planet : field.planets->items) planet.visited = 1;  // every ship visible
    }
    informer->cameraMoving = 0;
    informer->freezeWin = 1;
    // Zoomed out over the middle of the world, so that most planets and
    // ships are on screen.
    form.viewX = form.viewY = 750;
    form.viewSpanX = form.viewSpanY = 1100;
    form.zoomSteps = 25;
    form.UpdateScale();
    for (int i = 0; i < 3; ++i) form.Timer1Timer();  // ships settle into their orbits
    form.paused = drawOnly ? 1 : 0;
    for (auto _ : state) form.Timer1Timer();
    state.counters["ships"] = static_cast<double>(field.flyers->CountMinusOne() + 1);
  }
  ShutdownGameUnits();
}
}  // namespace

static void BM_FrameTick(benchmark::State& state) { RunFrames(state, false, false); }
static void BM_FrameTickFullStore(benchmark::State& state) { RunFrames(state, true, false); }
static void BM_FrameDrawOnlyFullStore(benchmark::State& state) { RunFrames(state, true, true); }
static void BM_FrameTickFullStorePlayerView(benchmark::State& state) {
  RunFrames(state, true, false, TGameView::Player);
}

BENCHMARK(BM_FrameTick)->Args({705, 578})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameTickFullStore)
    ->Args({705, 578})
    ->Args({1400, 1000})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameTickFullStorePlayerView)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameDrawOnlyFullStore)
    ->Args({705, 578})
    ->Args({1400, 1000})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
