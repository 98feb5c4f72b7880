/*
 * The first call posts request 43 and starts the 2000-tick wait; the second only sets finished, so
 * the request goes out once.
 */
#include "upgradesPlanetDFabric.h"

namespace {
constexpr int kRequestDestroyWorks = 43;
constexpr int kLinger = 2000;
}  // namespace

TUpgradePlanetDFabric::TUpgradePlanetDFabric() {
  kind = 43;
  delay = 30;
  stage = 0;
  shortName = "PlanetDFabric";
  caption = "Уничтожение фабрик на планете";
}

void TUpgradePlanetDFabric::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    request = kRequestDestroyWorks;
    delay = kLinger;
    return;
  }
  finished = 1;
}
