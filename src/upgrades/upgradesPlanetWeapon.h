#pragma once
#include "upgradeBase.h"

// The planet gun: every 15 ticks 80 damage to the next enemy ship in orbit.
class TUpgradePlanetWeapon : public TUpgradeBase {
 public:
  TUpgradePlanetWeapon();
  void Act(TFlyers& ships, TPlanets& planets) override;
};

// Scan position shared by every planet gun (0 at start, never saved).
extern int planetWeaponScanPos;
