/*
 * Hits one enemy ship per call and waits 200 ticks instead of 15 when there is none.
 */
#include "upgradesPlanetWeapon.h"

#include "upgradeScan.h"
#include "world/flyers.h"
#include "world/planets.h"

int planetWeaponScanPos = 0;

namespace {
constexpr int kShotDelay = 15;
constexpr int kIdleDelay = 200;
constexpr float kDamage = 80.0f;
}  // namespace

TUpgradePlanetWeapon::TUpgradePlanetWeapon() {
  kind = 57;
  delay = kShotDelay;
  stage = 0;
  shortName = "PlanetWeapon";
  caption = "Планетарная пушка";
}

void TUpgradePlanetWeapon::Act(TFlyers& ships, TPlanets& planets) {
  delay = kShotDelay;
  const int victim =
      HasPlanet() ? upgrade_scan::NextEnemyInOrbit(planetWeaponScanPos, ships, planetIndex, planets[planetIndex].side)
                  : -1;
  // Having no planet and finding no enemy both arrive here as -1.
  if (victim < 0) {
    delay = kIdleDelay;
    return;
  }
  TFlyer& s = ships[victim];
  s.life -= kDamage;
  // A ship left with a fraction, such as 80.5 - 80 = 0.5, is destroyed too.
  if (s.life < 1.0f) s.Destroyed();
}
