#include "upgradesLevelFastFabric2.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 70;
constexpr int kDelay = 100;
constexpr int kBonus = 30;
}  // namespace

TUpgradeLevelFastFabric2::TUpgradeLevelFastFabric2() {
  kind = 68;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelFastFabric2";
  caption = "Ускорение производства 2";
}

void TUpgradeLevelFastFabric2::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->fabricBonus += kBonus;
  }
  delay = kDelay;
}

// A loaded game starts with the bonus at zero, so it is added again.
void TUpgradeLevelFastFabric2::Restore() { stage = 0; }
