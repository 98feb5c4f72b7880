#include "upgradesLevelFuel1.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 70;
constexpr int kDelay = 100;
constexpr int kBonus = 120;
}  // namespace

TUpgradeLevelFuel1::TUpgradeLevelFuel1() {
  kind = 29;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelFuel1";
  caption = "Топливо";
}

void TUpgradeLevelFuel1::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->fuelBonus += kBonus;
  }
  delay = kDelay;
}

// A loaded game starts with the bonus at zero, so it is added again.
void TUpgradeLevelFuel1::Restore() { stage = 0; }
