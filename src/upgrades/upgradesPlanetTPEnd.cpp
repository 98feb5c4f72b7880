/*
 * Works in two steps: the first Act announces the teleport and sets request, the second, after a
 * delay of 100, sets finished.
 */
#include "upgradesPlanetTPEnd.h"

#include "upgradeRules.h"

TUpgradePlanetTPEnd::TUpgradePlanetTPEnd() {
  kind = 62;
  delay = 5;
  stage = 0;
  shortName = "TPEnd";
  caption = "Конечная точка телепорта";
}

void TUpgradePlanetTPEnd::Act(TFlyers&, TPlanets&) {
  delay = 100;
  if (stage == 0) {
    upgrade_rules::Info(Say("начало телепортации"));
    stage = 1;
    request = 62;
  } else {
    finished = 1;
  }
}
