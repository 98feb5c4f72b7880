#pragma once
#include "upgradeBase.h"

// A poisoned planet: every ship in orbit loses 10 life every 5 ticks, and
// every 55 ticks the planet falls to the side after the player's.
class TUpgradePlanetPoisonC : public TUpgradeBase {
 public:
  TUpgradePlanetPoisonC();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
