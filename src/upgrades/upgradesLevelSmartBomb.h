#pragma once
// The smart-bomb technology: a dying ship of the player explodes with a bomb
// that spares its allies; it wins over the last bomb.
#include "upgradeBase.h"

class TUpgradeLevelSmartBomb : public TUpgradeBase {
 public:
  TUpgradeLevelSmartBomb();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
