#pragma once
#include "upgradeBase.h"

// The start point of a teleport: open for 500 ticks unless a teleport end
// point uses it first.
class TUpgradePlanetTPStart : public TUpgradeBase {
 public:
  TUpgradePlanetTPStart();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
