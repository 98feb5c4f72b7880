#pragma once
#include "upgradeBase.h"

// Asks the registry, every 30 ticks, to give one of the owner's ships at the
// planet the ship shield rule (kind 12).
class TUpgradePlanetShieldC : public TUpgradeBase {
 public:
  TUpgradePlanetShieldC();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
