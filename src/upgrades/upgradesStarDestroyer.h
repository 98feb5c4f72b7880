#pragma once
// The star destroyer's countdown: ten numbered messages, 40 ticks apart, and
// a bang. It does nothing else.
#include "upgradeBase.h"

class TUpgradeStarDestroyer : public TUpgradeBase {
 public:
  TUpgradeStarDestroyer();

  void Act(TFlyers& ships, TPlanets& planets) override;
};
