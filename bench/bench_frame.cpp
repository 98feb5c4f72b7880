// One frame tick of the main window, drawn headless at the window's design
// size.
#include <benchmark/benchmark.h>

#include "platform/null/NullHost.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"

static void BM_FrameTick(benchmark::State& state) {
  InitGameUnits();
  SetRandomSeed(7);
  TNullHost host;
  {
    TForm1 form(&host);
    form.clientWidth = static_cast<int>(state.range(0));
    form.clientHeight = static_cast<int>(state.range(1));
    form.FormCreate();
    form.FormResize();
    form.viewX = form.viewY = 750;
    for (auto _ : state) form.Timer1Timer();
  }
  ShutdownGameUnits();
}
BENCHMARK(BM_FrameTick)->Args({705, 578})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
