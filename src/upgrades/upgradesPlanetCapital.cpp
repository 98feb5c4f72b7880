/*
 * Raises one planet's speed, shield and power, then releases its orbiting ships. Stage keeps the
 * bonus from being added on each later Act, until Restore clears it.
 */
#include "upgradesPlanetCapital.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

TUpgradePlanetCapital::TUpgradePlanetCapital() {
  kind = 21;
  delay = 70;
  stage = 0;
  shortName = "PlanetCapital";
  caption = "Создание столицы";
}

void TUpgradePlanetCapital::Act(TFlyers& ships, TPlanets& planets) {
  delay = 1000;
  // An invalid planet leaves stage at 0, so the check repeats every 1000 ticks.
  if (stage != 0 || !TPlanets::ValidIndex(planetIndex)) return;
  upgrade_rules::Info(Say("Столица создана"));
  stage = 1;
  TPlanet& p = planets[planetIndex];
  p.speed += 5.0f;
  p.shipShield += 30.0f;
  p.shipPower += 50.0f;
  ReleaseOrbitingShips(planetIndex, ships);
}

// A loaded game applies the bonus once more, two ticks after loading.
void TUpgradePlanetCapital::Restore() {
  stage = 0;
  delay = 2;
}
