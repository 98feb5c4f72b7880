#pragma once
#include "upgradeBase.h"

// The star gun: a long-range gun that fires at the enemy ships of the
// nearest visited planet within its planet's jump range.
class TUpgradePlanetStarWeapon : public TUpgradeBase {
 public:
  TUpgradePlanetStarWeapon();
  void Act(TFlyers& ships, TPlanets& planets) override;

  // The planet the gun fires at: the nearest existing, visited planet
  // within range of the upgrade's planet that holds enemies of its owner
  // (lowest slot on a tie), -1 when none.
  int FindTargetPlanet(const TPlanets& planets) const;
};

// Scan position shared by every star gun (0 at start, never saved).
extern int starWeaponScanPos;
