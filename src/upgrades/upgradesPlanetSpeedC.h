#pragma once
#include "upgradeBase.h"

// Asks the registry, every 20 ticks, to give one of the owner's ships at the
// planet the ship speed rule (kind 10).
class TUpgradePlanetSpeedC : public TUpgradeBase {
 public:
  TUpgradePlanetSpeedC();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
