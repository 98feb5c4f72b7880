#include "upgradesLevelSmartBomb.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 10;
constexpr int kDelay = 2500;
}  // namespace

TUpgradeLevelSmartBomb::TUpgradeLevelSmartBomb() {
  kind = 49;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelSmartBomb";
  caption = "Взрыв без урона союзникам";
}

void TUpgradeLevelSmartBomb::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->bonusSmartBomb = 1;
    informer->AddInfo(Say("алгоритм управляемого распада для бомбы surprise запущен "));
  }
  delay = kDelay;
}

// A loaded game starts with the flag cleared, so the switch is thrown again.
void TUpgradeLevelSmartBomb::Restore() { stage = 0; }
