/*
 * Runs a timed shield at one planet in three steps, one per Act: add 300 ship shield for 1000
 * ticks, take it off again, then 300 ticks later report and finish. Orbiting ships are released
 * after each change.
 */
#include "upgradesPlanetDefance.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr float kShield = 300.0f;
}

TUpgradePlanetDefance::TUpgradePlanetDefance() {
  kind = 60;
  delay = 10;
  stage = 0;
  shortName = "PlanetDefance";
  caption = "Включение плаетарного щита";
}

void TUpgradePlanetDefance::Act(TFlyers& ships, TPlanets& planets) {
  if (!TPlanets::ValidIndex(planetIndex)) {
    finished = 1;
    return;
  }
  TPlanet& p = planets[planetIndex];
  switch (stage) {
    case 0:
      upgrade_rules::Info(Say("Планетарный щит активирован"));
      stage = 1;
      p.shipShield += kShield;
      ReleaseOrbitingShips(planetIndex, ships);
      delay = 1000;
      break;
    case 1:
      upgrade_rules::Warning(Say("Планетарный щит отключен"));
      stage = 2;
      // Subtracting the same amount, rather than restoring a saved value, keeps bonuses gained
      // meanwhile, such as the capital's 30.
      p.shipShield -= kShield;
      ReleaseOrbitingShips(planetIndex, ships);
      delay = 300;
      break;
    default:
      upgrade_rules::Info(Say("Планетарный щит снова доступен"));
      stage = 3;
      finished = 1;
      break;
  }
}
