#pragma once
// The last-bomb technology: from now on a dying ship of the player explodes.
#include "upgradeBase.h"

class TUpgradeLevelLastBomb : public TUpgradeBase {
 public:
  TUpgradeLevelLastBomb();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
