#pragma once
#include "upgradeBase.h"

// Reorganisation of the other sides' fleets: every planet not the player's
// that holds defenders and no attackers gets its ships strengthened and
// 3 x defenders + 1 new ships, once.
class TUpgradePlanetConsortium : public TUpgradeBase {
 public:
  TUpgradePlanetConsortium();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
