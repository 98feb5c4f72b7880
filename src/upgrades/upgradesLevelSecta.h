#pragma once
// A sect among the enemy: after ten announced steps of preparation, a
// quarter (at least one) of the foreign ships at every crowded planet die.
#include "upgradeBase.h"

class TUpgradeLevelSecta : public TUpgradeBase {
 public:
  TUpgradeLevelSecta();

  void Act(TFlyers& ships, TPlanets& planets) override;
};
