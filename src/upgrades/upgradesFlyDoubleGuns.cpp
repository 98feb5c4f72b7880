#include "upgradesFlyDoubleGuns.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 10;
constexpr int kDelay = 2500;
}  // namespace

TUpgradeFlyDoubleGuns::TUpgradeFlyDoubleGuns() {
  kind = 44;
  delay = kFirstDelay;
  stage = 0;
  shortName = "FlyDoubleGuns";
  caption = "Дополнительные орудия";
}

void TUpgradeFlyDoubleGuns::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->bonusDoubleGuns = 1;
    informer->AddInfo(Say("дополнительное оружие разработано "));
  }
  delay = kDelay;
}

// A loaded game starts with the flag cleared, so the switch is thrown again.
void TUpgradeFlyDoubleGuns::Restore() { stage = 0; }
