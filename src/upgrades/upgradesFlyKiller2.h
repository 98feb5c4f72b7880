#pragma once
#include "upgradeBase.h"

// Second veteran rank, earned with 25 kills.
class TUpgradeFlyKiller2 : public TUpgradeBase {
 public:
  TUpgradeFlyKiller2();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
