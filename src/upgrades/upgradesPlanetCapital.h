#pragma once
#include "upgradeBase.h"

// The capital: one planet per battle gains speed, shield and power bonuses
// for its owner's ships.
class TUpgradePlanetCapital : public TUpgradeBase {
 public:
  TUpgradePlanetCapital();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
