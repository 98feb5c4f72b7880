#pragma once
// The double-guns technology: sets its flag in the informer for the battle.
#include "upgradeBase.h"

class TUpgradeFlyDoubleGuns : public TUpgradeBase {
 public:
  TUpgradeFlyDoubleGuns();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
