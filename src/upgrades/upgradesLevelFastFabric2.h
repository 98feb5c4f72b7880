#pragma once
// Faster production, second grade: another 30 ticks off the player's
// factories.
#include "upgradeBase.h"

class TUpgradeLevelFastFabric2 : public TUpgradeBase {
 public:
  TUpgradeLevelFastFabric2();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
