#pragma once
#include "upgradeBase.h"

// A plague infection: its ship loses 3 life every 10 ticks until it dies
// (no loss is counted) or a cleaning removes the infection.
class TUpgradeFlyPlagueW : public TUpgradeBase {
 public:
  TUpgradeFlyPlagueW();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
