/*
 * Rearms its own delay on each Act and touches neither ships nor planets, so it has no effect on
 * the battle.
 */
#include "upgradesVictoryAllPlanets.h"

namespace {
constexpr int kDelay = 1000;
}

TUpgradeVictoryAllPlanets::TUpgradeVictoryAllPlanets() {
  kind = 8;
  delay = kDelay;
  stage = 0;
  shortName = "VicAllPlanets";
  caption = "Захватить все планеты";
}

void TUpgradeVictoryAllPlanets::Act(TFlyers&, TPlanets&) { delay = kDelay; }

void TUpgradeVictoryAllPlanets::Restore() { stage = 0; }
