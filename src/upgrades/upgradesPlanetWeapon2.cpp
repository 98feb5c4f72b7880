/*
 * Takes 200 life from one enemy ship per call, 10 ticks apart, or waits 200 ticks when there is no
 * planet or no enemy in orbit.
 */
#include "upgradesPlanetWeapon2.h"

#include "upgradeScan.h"
#include "world/flyers.h"
#include "world/planets.h"

int planetWeapon2ScanPos = 0;

namespace {
constexpr int kShotDelay = 10;
constexpr int kIdleDelay = 200;
constexpr float kDamage = 200.0f;
}  // namespace

TUpgradePlanetWeapon2::TUpgradePlanetWeapon2() {
  kind = 58;
  delay = kShotDelay;
  stage = 0;
  shortName = "PlanetWeapon2";
  caption = "Улучшенная планетарная пушка";
}

void TUpgradePlanetWeapon2::Act(TFlyers& ships, TPlanets& planets) {
  delay = kShotDelay;
  const int victim =
      HasPlanet() ? upgrade_scan::NextEnemyInOrbit(planetWeapon2ScanPos, ships, planetIndex, planets[planetIndex].side)
                  : -1;
  if (victim < 0) {
    delay = kIdleDelay;
    return;
  }
  TFlyer& s = ships[victim];
  s.life -= kDamage;
  if (s.life < 1.0f) {
    // The event is set after this call, so that -1 is the value left in it; a ship that survives
    // the hit keeps its event.
    s.Destroyed();
    // The field's event step lets it explode when a bomb technology is on.
    s.event = -1;
  }
}
