#pragma once
#include "upgradeBase.h"

// First veteran rank, earned with 10 kills: more power and life, a little
// slower.
class TUpgradeFlyKiller1 : public TUpgradeBase {
 public:
  TUpgradeFlyKiller1();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
