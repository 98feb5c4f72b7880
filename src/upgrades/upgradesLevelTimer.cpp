#include "upgradesLevelTimer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "text/DInformer.h"

namespace {
constexpr int kTimerDelay = 5;
}

TUpgradeLevelTimer::TUpgradeLevelTimer() : startTime(Now()) {
  kind = 17;
  delay = kTimerDelay;
  stage = 0;
  shortName = "LevelTimer";
  caption = "Счётчик времени битвы";
}

void TUpgradeLevelTimer::Act(TFlyers&, TPlanets&) {
  delay = kTimerDelay;
  if (stage == 0) {
    stage = 1;
    informer->AddWarning("время " + std::to_string(counter));
  }
  // Whole seconds, counted on the wall clock rather than in ticks, so a slow
  // frame rate does not stretch the battle time. The clock has millisecond
  // resolution; rounding to milliseconds before truncating keeps a count
  // restored after a load from losing a second to the rounding of the day
  // fraction.
  const long long ms = std::llround(std::fabs(Now() - startTime) * kMsPerDay);
  long long s = ms / 1000;
  if (s > INT32_MAX) s = INT32_MAX;
  if (s > counter) {
    counter = static_cast<std::int32_t>(s);
    informer->battleTime = counter;
  }
}

void TUpgradeLevelTimer::Restore() {
  stage = 0;
  informer->AddInfo("инициализировано " + std::to_string(counter) + " LevelTimer");
  // Continue from the saved count: pretend the battle began that long ago.
  startTime = Now() - static_cast<double>(counter) / kSecondsPerDay;
  informer->battleTime = counter;
}

void TUpgradeLevelTimer::Reset() {
  counter = 0;
  Restore();
}
