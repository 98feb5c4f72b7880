#include "upgradesFlyModernWeapon.h"

#include "text/DInformer.h"

namespace {
constexpr int kFirstDelay = 10;
constexpr int kDelay = 2500;
}  // namespace

TUpgradeFlyModernWeapon::TUpgradeFlyModernWeapon() {
  kind = 41;
  delay = kFirstDelay;
  stage = 0;
  shortName = "FlyModernWeapon";
  caption = "Современное корабельное оружие";
}

void TUpgradeFlyModernWeapon::Act(TFlyers&, TPlanets&) {
  if (stage == 0) {
    stage = 1;
    informer->bonusModernWeapon = 1;
    informer->AddInfo(Say("современное оружие доступно кораблям "));
  }
  delay = kDelay;
}

// A loaded game starts with the flag cleared, so the switch is thrown again.
void TUpgradeFlyModernWeapon::Restore() { stage = 0; }
