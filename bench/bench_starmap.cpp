// The star map drawn headless: all 111 levels linked in a chain and zoomed
// out so that they are all on screen, with a level hovered (its counters
// and the conditions it sets), in the edit mode and in the heat view.
#include <benchmark/benchmark.h>

#include <memory>

#include "campaign/DAchievements.h"
#include "campaign/DLevel.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"

namespace {
enum class Mode { Plain, Edit, Heat };

void DrawMap(benchmark::State& state, Mode mode) {
  InitGameUnits();
  FillCounterKindNames();
  TNullHost host;
  {
    TForm1 form(&host);
    form.clientWidth = 705;
    form.clientHeight = 578;
    form.FormCreate();
    form.FormResize();
    if (form.levels->battleActive) form.levels->LeaveBattle();
    informer->cameraMoving = 0;
    for (int i = 0; i < kLevelSlots; ++i) {
      auto& d = form.levels->levelDescs[static_cast<size_t>(i)];
      d = std::make_unique<TDLevel>(i);
      d->mapX = 60 + (i % 11) * 130;
      d->mapY = 60 + (i / 11) * 130;
      d->open = i % 2;
      d->visible = 1;
      if (i > 0) {
        d->condLevel[0] = i - 1;
        d->condKind[0] = 7;
        d->condValue[0] = 10;
      }
      d->condLevel[1] = i;
      d->condKind[1] = kGrantConditionKind;
      d->condValue[1] = 1 + i % 40;
      form.levels->counters->RaiseTo(i, 3, 10 + i);
      form.levels->counters->RaiseTo(i, 5, 100 + i);
    }
    form.viewX = form.viewY = 750;
    form.viewSpanX = form.viewSpanY = 1100;
    form.UpdateScale();
    form.hoverLevel = 1;
    form.editMode = mode == Mode::Edit ? 1 : 0;
    form.showHeat = mode == Mode::Heat ? 1 : 0;
    for (auto _ : state) form.DrawStarMap();
  }
  ShutdownGameUnits();
}
}  // namespace

static void BM_StarMap(benchmark::State& state) { DrawMap(state, Mode::Plain); }
static void BM_StarMapEditMode(benchmark::State& state) { DrawMap(state, Mode::Edit); }
static void BM_StarMapHeat(benchmark::State& state) { DrawMap(state, Mode::Heat); }

BENCHMARK(BM_StarMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StarMapEditMode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StarMapHeat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
