#pragma once
// A revolution in the enemy's camp: once, the most crowded planet's foreign
// ships go over to the player, all of them at a small planet and every third
// one where 100 or more are counted.
#include "upgradeBase.h"

class TUpgradeLevelRevolution : public TUpgradeBase {
 public:
  TUpgradeLevelRevolution();

  void Act(TFlyers& ships, TPlanets& planets) override;
};
