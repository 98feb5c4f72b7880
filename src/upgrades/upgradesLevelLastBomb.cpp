#include "upgradesLevelLastBomb.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 10;
constexpr int kDelay = 2500;
}  // namespace

TUpgradeLevelLastBomb::TUpgradeLevelLastBomb() {
  kind = 48;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelLastBomb";
  caption = "Корабль при разрушении взрывается";
}

void TUpgradeLevelLastBomb::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->bonusLastBomb = 1;
    informer->AddInfo(Say("корабельная бомба \"surprise\" активирована на всех кораблях "));
  }
  delay = kDelay;
}

// A loaded game starts with the flag cleared, so the switch is thrown again.
void TUpgradeLevelLastBomb::Restore() { stage = 0; }
