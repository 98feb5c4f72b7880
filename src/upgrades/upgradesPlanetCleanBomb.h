#pragma once
#include "upgradeBase.h"

// The cleaning bomb: asks the registry once to clear the planet of its
// poison, plague laboratory, atmospheres and the carriers and infections
// that came from it, then stays 2000 ticks before it ends.
class TUpgradePlanetCleanBomb : public TUpgradeBase {
 public:
  TUpgradePlanetCleanBomb();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
