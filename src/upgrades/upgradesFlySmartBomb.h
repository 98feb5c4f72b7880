#pragma once
#include "upgradeBase.h"

// The explosion of a ship that died while the smart-bomb technology was on,
// or of a ship told to explode: radius 9, the player's ships take a seventh.
class TUpgradeFlySmartBomb : public TUpgradeBase {
 public:
  TUpgradeFlySmartBomb();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
