#pragma once
#include "upgradeBase.h"

// A toxic atmosphere: for 300 passes every ship in orbit, whatever its
// side, loses 3 life a pass.
class TUpgradePlanetToxicField : public TUpgradeBase {
 public:
  TUpgradePlanetToxicField();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
