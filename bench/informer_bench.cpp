// Cost of the information panel and the console per frame, with full lists.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/canvas/Canvas.h"
#include "text/DColorText.h"
#include "text/DConsole.h"
#include "text/DInformer.h"

namespace {
// Goal i is added and updated under the same number, i + 1, so the first goal is 1 with progress 0
// and the last is 20 with progress 19.
void FillPanel(TDInformer& inf) {
  for (int i = 0; i < 20; ++i) {
    inf.AddGoal(10 + i, i + 1, "создано кораблей : %s / %s ", 100, i % 2, 0);
    inf.UpdateGoal(i + 1, i);
  }
  // The appended index makes all fifty texts different.
  for (int i = 0; i < 50; ++i) inf.AddMessage("на планете много кораблей " + std::to_string(i), clRed, 1000000);
}

// Fonts, bitmap and lists are set up before the loop, so only Draw is timed, each pass painting
// over the last.
void BM_InformerDrawFull(benchmark::State& state) {
  PreloadFonts();
  TBitmap bmp(500, 500);
  TDInformer inf(10, 110, 50, 11);
  FillPanel(inf);
  for (auto _ : state) inf.Draw(bmp.Canvas());
}
BENCHMARK(BM_InformerDrawFull)->Unit(benchmark::kMicrosecond);

void BM_InformerAddMessageFull(benchmark::State& state) {
  TDInformer inf(10, 110, 50, 11);
  FillPanel(inf);
  for (auto _ : state) {
    // Runs inside the timed loop, so its cost counts towards the result.
    inf.ResetBurst();
    inf.AddInfo("мало топлива");
  }
}
BENCHMARK(BM_InformerAddMessageFull);

void BM_ConsoleDrawFull(benchmark::State& state) {
  PreloadFonts();
  TBitmap bmp(500, 500);
  TDConsole console(110, 10, 100, 13, false, "MS Sans Serif");
  for (int i = 0; i < 100; ++i) console.Add(std::string(60, 'x'), clBlack, 1000000);
  for (auto _ : state) console.Draw(bmp.Canvas());
}
BENCHMARK(BM_ConsoleDrawFull)->Unit(benchmark::kMicrosecond);

void BM_SplitColoredText(benchmark::State& state) {
  // Built once outside the loop, so tagging is not timed; two coloured numbers sit between three
  // plain stretches.
  const std::string line =
      "1 создано кораблей : " + ColorTag("7", RGB(100, 155, 0)) + " / " + ColorTag("10", clRed) + "  ";
  for (auto _ : state) benchmark::DoNotOptimize(SplitColoredText(line, clBlack));
}
BENCHMARK(BM_SplitColoredText);
}  // namespace

BENCHMARK_MAIN();
