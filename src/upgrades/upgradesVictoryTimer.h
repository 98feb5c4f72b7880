#pragma once
// The time condition of a level: shows the battle time against the level's
// time goal (param, seconds), as a limit or, with param2 above 0, as a
// countdown, and tells the level controller the battle time.
#include "upgradeBase.h"

class TUpgradeVictoryTimer : public TUpgradeBase {
 public:
  TUpgradeVictoryTimer();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
  void Reset() override;
  // which = 1: the informer's battle time; 0 otherwise.
  std::int32_t GetValue(std::int32_t which) override;
};
