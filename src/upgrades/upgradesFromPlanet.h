#pragma once
#include "upgradeBase.h"

// The planet bonus: a ship that has settled at a planet takes the planet's
// values when its side owns the planet, and only the orbit offset otherwise.
// Acts once.
class TUpgradeFromPlanet : public TUpgradeBase {
 public:
  TUpgradeFromPlanet();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
