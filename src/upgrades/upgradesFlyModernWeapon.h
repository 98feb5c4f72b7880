#pragma once
// The modern weapon technology: the player's ships are born with more power
// and keep a power percentage on every recompute (the flag in the informer).
#include "upgradeBase.h"

class TUpgradeFlyModernWeapon : public TUpgradeBase {
 public:
  TUpgradeFlyModernWeapon();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
