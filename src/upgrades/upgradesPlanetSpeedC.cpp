/*
 * Posts request 9 on every call; the first comes after 120 ticks.
 */
#include "upgradesPlanetSpeedC.h"

TUpgradePlanetSpeedC::TUpgradePlanetSpeedC() {
  kind = 9;
  delay = 120;
  stage = 0;
  shortName = "PlanetSpeedC";
  caption = "Скорость кораблей";
}

void TUpgradePlanetSpeedC::Act(TFlyers&, TPlanets&) {
  delay = 20;
  request = 9;
}
