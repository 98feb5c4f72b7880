#pragma once
// The fast-shooting technology: another power bonus for the player's ships at
// birth and on every recompute (the flag in the informer).
#include "upgradeBase.h"

class TUpgradeFlyFastShoot : public TUpgradeBase {
 public:
  TUpgradeFlyFastShoot();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
