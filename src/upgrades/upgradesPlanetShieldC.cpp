/*
 * Posts request 11 on every call; the first comes after 20 ticks.
 */
#include "upgradesPlanetShieldC.h"

TUpgradePlanetShieldC::TUpgradePlanetShieldC() {
  kind = 11;
  delay = 20;
  stage = 0;
  shortName = "PlanetShieldC";
  caption = "Защита";
}

void TUpgradePlanetShieldC::Act(TFlyers&, TPlanets&) {
  delay = 30;
  request = 11;
}
