#pragma once
// The defeat rule of every battle: the fourth check that finds no ship of
// the player at any planet loses the battle. Checks are 150 ticks apart and
// the count of failed checks never goes back.
#include "upgradeBase.h"

class TUpgradeVicPFly : public TUpgradeBase {
 public:
  TUpgradeVicPFly();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
