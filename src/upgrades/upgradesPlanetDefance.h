#pragma once
#include "upgradeBase.h"

// The planetary shield: +300 shield for the owner's ships for 1000 ticks,
// then 300 ticks before it can be bought again.
class TUpgradePlanetDefance : public TUpgradeBase {
 public:
  TUpgradePlanetDefance();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
