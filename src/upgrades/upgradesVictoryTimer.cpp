/*
 * Copies the informer's battle time into a goal line every 10 ticks, with counter holding the time
 * last shown. Stage 0 makes the next Act add the goal line, both at the start and after Restore or
 * Reset.
 */
#include "upgradesVictoryTimer.h"

#include <string>

#include "text/DInformer.h"

namespace {
constexpr int kDelay = 10;
constexpr int kGoalLife = 100;
constexpr int kGoalTimes = 1;
constexpr TColor kRed = 255;
constexpr TColor kGreen = 0x8000;
}  // namespace

TUpgradeVictoryTimer::TUpgradeVictoryTimer() {
  kind = 26;
  delay = kDelay;
  stage = 0;
  counter = 0;
  param = 0;
  param2 = 0;
  shortName = "VictoryTimer";
  caption = "Таймер победы или поражения";
}

void TUpgradeVictoryTimer::Act(TFlyers&, TPlanets&) {
  delay = kDelay;
  if (stage == 0) {
    stage = 1;
    informer->AddGoal(param, serial, N_("ВРЕМЯ : %s / %s "), kGoalLife, kGoalTimes, param2 > 0 ? 1 : 0);
    informer->AddMessage(Say("время {1}", serial), kRed, 1000);
  }
  // Several steps can see the same time, so the line is updated only when the time has moved past
  // counter.
  if (informer->battleTime > counter) {
    counter = informer->battleTime;
    informer->UpdateGoal(serial, counter);
  }
}

void TUpgradeVictoryTimer::Restore() {
  stage = 0;
  informer->AddMessage(Say("прошло времени {1}", counter), kGreen, 400);
}

void TUpgradeVictoryTimer::Reset() {
  // Cleared first, because Restore prints counter, and because a restarted battle time would
  // otherwise stay below the old value and not be shown.
  counter = 0;
  Restore();
}

// Read straight from the informer, so the level controller sees the battle
// time even before this condition has stepped.
std::int32_t TUpgradeVictoryTimer::GetValue(std::int32_t which) { return which == 1 ? informer->battleTime : 0; }
