#pragma once
#include "upgradeBase.h"

// Factory destruction: asks the registry once to remove the planet's
// factories and planet rules, then stays 2000 ticks (off the planet's menu)
// before it ends.
class TUpgradePlanetDFabric : public TUpgradeBase {
 public:
  TUpgradePlanetDFabric();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
