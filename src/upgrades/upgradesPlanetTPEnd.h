#pragma once
#include "upgradeBase.h"

// The end point of a teleport: asks the registry to move the player's idle
// ships from the open start point to this planet, then removes itself.
class TUpgradePlanetTPEnd : public TUpgradeBase {
 public:
  TUpgradePlanetTPEnd();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
