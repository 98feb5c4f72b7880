#pragma once
// A one-time repair of the player's whole fleet: damaged ships of the
// player's side get life every 30 ticks until none needs it, then the rule
// reports and removes itself a while later.
#include "upgradeBase.h"

class TUpgradeLevelRepair : public TUpgradeBase {
 public:
  TUpgradeLevelRepair();

  void Act(TFlyers& ships, TPlanets& planets) override;
};
