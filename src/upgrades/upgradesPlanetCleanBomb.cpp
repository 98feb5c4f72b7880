/*
 * Works in two calls: the first posts request 54 and sets the 2000-tick wait, the second only ends
 * the upgrade.
 */
#include "upgradesPlanetCleanBomb.h"

namespace {
constexpr int kRequestClean = 54;
constexpr int kLinger = 2000;
}  // namespace

TUpgradePlanetCleanBomb::TUpgradePlanetCleanBomb() {
  kind = 54;
  delay = 30;
  stage = 0;
  shortName = "PlanetCleanBomb";
  caption = "Очистка планеты от заражений";
}

void TUpgradePlanetCleanBomb::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    request = kRequestClean;
    delay = kLinger;
    return;
  }
  finished = 1;
}
