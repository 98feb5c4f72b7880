#pragma once
// Faster production: the player's factories build 20 ticks sooner.
#include "upgradeBase.h"

class TUpgradeLevelFastFabric : public TUpgradeBase {
 public:
  TUpgradeLevelFastFabric();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
