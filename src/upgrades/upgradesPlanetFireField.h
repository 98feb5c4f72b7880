#pragma once
#include "upgradeBase.h"

// A burning atmosphere: for 100 passes every ship in orbit, whatever its
// side, may be burnt, less and less each pass.
class TUpgradePlanetFireField : public TUpgradeBase {
 public:
  TUpgradePlanetFireField();
  void Act(TFlyers& ships, TPlanets& planets) override;

  // The burn of pass `pass` (1..100).
  static double Burn(int pass) { return (120 - pass) / 95.0; }
};
