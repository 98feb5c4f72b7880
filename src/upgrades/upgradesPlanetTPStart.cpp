/*
 * Works in two steps: the first Act announces the open portal and sets a delay of 500, the second
 * announces its closing and sets finished.
 */
#include "upgradesPlanetTPStart.h"

#include "upgradeRules.h"

TUpgradePlanetTPStart::TUpgradePlanetTPStart() {
  kind = 61;
  delay = 5;
  stage = 0;
  shortName = "TPStart";
  caption = "Стартовая точка телепорта";
}

void TUpgradePlanetTPStart::Act(TFlyers&, TPlanets&) {
  delay = 500;
  if (stage == 0) {
    stage = 1;
    upgrade_rules::Info(Say("портал открыт"));
  } else {
    upgrade_rules::Warning(Say("портал закрыт"));
    finished = 1;
  }
}
