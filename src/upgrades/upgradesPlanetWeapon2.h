#pragma once
#include "upgradeBase.h"

// The improved planet gun: every 10 ticks 200 damage to the next enemy ship
// in orbit; a ship it destroys dies as under the bomb technology.
class TUpgradePlanetWeapon2 : public TUpgradeBase {
 public:
  TUpgradePlanetWeapon2();
  void Act(TFlyers& ships, TPlanets& planets) override;
};

// Scan position shared by every improved planet gun (0 at start, never
// saved).
extern int planetWeapon2ScanPos;
