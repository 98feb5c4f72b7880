#include "upgradesLevelFastFabric.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 70;
constexpr int kDelay = 100;
constexpr int kBonus = 20;
}  // namespace

TUpgradeLevelFastFabric::TUpgradeLevelFastFabric() {
  kind = 67;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelFastFabric";
  caption = "Ускорение производства";
}

void TUpgradeLevelFastFabric::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->fabricBonus += kBonus;
  }
  delay = kDelay;
}

// A loaded game starts with the bonus at zero, so it is added again.
void TUpgradeLevelFastFabric::Restore() { stage = 0; }
