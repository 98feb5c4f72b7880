/*
 * Adds 7 to the planet's speed once and then releases its ships; stage 1 stops later calls from
 * adding it again.
 */
#include "upgradesPlanetEngines.h"

#include "world/flyers.h"
#include "world/planets.h"

TUpgradePlanetEngines::TUpgradePlanetEngines() {
  kind = 7;
  delay = 70;
  stage = 0;
  shortName = "PlanetEngines";
  caption = "Новые дигатели";
}

void TUpgradePlanetEngines::Act(TFlyers& ships, TPlanets& planets) {
  delay = 1000;
  // An invalid planet leaves stage at 0, so the next call tries again.
  if (stage != 0 || !TPlanets::ValidIndex(planetIndex)) return;
  stage = 1;
  planets[planetIndex].speed += 7.0f;
  ReleaseOrbitingShips(planetIndex, ships);
}

// A loaded game applies the bonus once more.
void TUpgradePlanetEngines::Restore() { stage = 0; }
