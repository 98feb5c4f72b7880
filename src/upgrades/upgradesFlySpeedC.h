#pragma once
#include "upgradeBase.h"

// Ship speed bonus granted by a planet's speed rule: + 15 speed, once.
class TUpgradeFlySpeedC : public TUpgradeBase {
 public:
  TUpgradeFlySpeedC();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
