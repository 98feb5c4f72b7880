#include "upgradesLevelTimer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "text/DInformer.h"

namespace {
constexpr int kTimerDelay = 5;
}

TUpgradeLevelTimer::TUpgradeLevelTimer() : startTime(GameNow()) {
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
    informer->AddWarning(Say("время {1}", counter));
  }
  // Whole seconds of the game clock, which advances 50 ms per world tick
  // whatever the frame rate, so a battle plays back with the same times. The clock has millisecond
  // resolution; rounding to milliseconds before truncating keeps a count
  // restored after a load from losing a second to the rounding of the day
  // fraction.
  const long long ms = std::llround(std::fabs(GameNow() - startTime) * kMsPerDay);
  long long s = ms / 1000;
  if (s > INT32_MAX) s = INT32_MAX;
  if (s > counter) {
    counter = static_cast<std::int32_t>(s);
    informer->battleTime = counter;
  }
}

void TUpgradeLevelTimer::Restore() {
  stage = 0;
  informer->AddInfo(Say("инициализировано {1} LevelTimer", counter));
  // Continue from the saved count: pretend the battle began that long ago.
  startTime = GameNow() - static_cast<double>(counter) / kSecondsPerDay;
  informer->battleTime = counter;
}

void TUpgradeLevelTimer::Reset() {
  counter = 0;
  Restore();
}
