#pragma once
#include "upgradeBase.h"

// Ship shield bonus granted by a planet's shield rule: + 10 shield, once.
class TUpgradeFlyShieldC : public TUpgradeBase {
 public:
  TUpgradeFlyShieldC();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
