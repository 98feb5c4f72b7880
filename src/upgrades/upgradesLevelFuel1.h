#pragma once
// The fuel bonus (kinds 29, 30 and 31 alike): each adds 120 to the fuel
// ceiling of the player's ships born from then on.
#include "upgradeBase.h"

class TUpgradeLevelFuel1 : public TUpgradeBase {
 public:
  TUpgradeLevelFuel1();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
