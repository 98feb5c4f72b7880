/*
 * Copies a planet's bonus values into one ship and finishes after that single Act. UpdateTotals
 * comes last, so that it runs on the new values.
 */
#include "upgradesFromPlanet.h"

#include "world/flyers.h"
#include "world/planets.h"

TUpgradeFromPlanet::TUpgradeFromPlanet() {
  kind = 19;
  delay = 1;
  stage = 0;
  shortName = "FromPlanet";
  caption = "Усиление корабля, защищающего планету";
}

void TUpgradeFromPlanet::Act(TFlyers& ships, TPlanets& planets) {
  delay = 100;
  finished = 1;
  if (!TFlyers::ValidIndex(flyerIndex) || !TPlanets::ValidIndex(planetIndex)) return;
  TFlyer& s = ships[flyerIndex];
  const TPlanet& p = planets[planetIndex];
  // Owning the planet is not enough: the ship must also be stationed there. At planet speed 2 the
  // orbit offset is 10 in this branch and 12 in the other.
  if (p.side == s.side && s.planet == planetIndex) {
    s.powerPlanet = p.shipPower;
    s.lifePlanet = p.shipLife;
    s.shieldPlanet = p.shipShield;
    s.speedPlanet = p.speed;
    s.orbitPlanet = p.speed * 3.0f + 4.0f;
  } else {
    // A foreign planet: the ship keeps what it took from its last own planet.
    s.orbitPlanet = p.speed * 3.0f + 6.0f;
  }
  s.UpdateTotals();
}
