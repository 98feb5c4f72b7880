/*
 * Sets a fixed speed bonus on one ship and recomputes its speed; Restore clears `stage` so that
 * the next Act does it again.
 */
#include "upgradesFlySpeedC.h"

#include "world/flyers.h"

TUpgradeFlySpeedC::TUpgradeFlySpeedC() {
  kind = 10;
  delay = 70;
  stage = 0;
  shortName = "FlySpeedC";
  caption = "Скорость";
}

void TUpgradeFlySpeedC::Act(TFlyers& ships, TPlanets&) {
  delay = 100;
  if (stage != 0 || !TFlyers::ValidIndex(flyerIndex)) return;
  stage = 1;
  TFlyer& s = ships[flyerIndex];
  s.speedBonus2 = 15.0f;
  s.RecalcSpeed();
}

void TUpgradeFlySpeedC::Restore() { stage = 0; }
