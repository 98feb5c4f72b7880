#pragma once
// The battle clock: counts the battle time in whole game-clock seconds and
// publishes it as the informer's battleTime, which the victory timer and the
// level controller read.
#include "platform/runtime/Clock.h"
#include "upgradeBase.h"

class TUpgradeLevelTimer : public TUpgradeBase {
 public:
  TUpgradeLevelTimer();

  // Game-clock moment the battle time is counted from.
  TDateTime startTime = 0;

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
  void Reset() override;
};
