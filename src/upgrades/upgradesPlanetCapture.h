#pragma once
#include "upgradeBase.h"

// Gives a planet without defenders to the side of its attackers once at
// least six of them are there.
class TUpgradePlanetCapture : public TUpgradeBase {
 public:
  TUpgradePlanetCapture();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
