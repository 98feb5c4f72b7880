#include "upgradesFlyFastShoot.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 10;
constexpr int kDelay = 2500;
}  // namespace

TUpgradeFlyFastShoot::TUpgradeFlyFastShoot() {
  kind = 42;
  delay = kFirstDelay;
  stage = 0;
  shortName = "FlyFastShoot";
  caption = "Увеличение скорострельности орудий";
}

void TUpgradeFlyFastShoot::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->bonusFastShoot = 1;
    informer->AddInfo(Say("скорострельность кораблей увеличена "));
  }
  delay = kDelay;
}

// A loaded game starts with the flag cleared, so the switch is thrown again.
void TUpgradeFlyFastShoot::Restore() { stage = 0; }
