/*
 * Writes the rank's bonuses into the ship at the first action and sets `stage` to 1000, which
 * makes later actions mere waits until Restore clears it.
 */
#include "upgradesFlyKiller1.h"

#include "world/flyers.h"

TUpgradeFlyKiller1::TUpgradeFlyKiller1() {
  kind = 5;
  delay = 3;
  stage = 0;
  shortName = "FlyKiller1";
  caption = "Увеличение силы выстрела";
}

void TUpgradeFlyKiller1::Act(TFlyers& ships, TPlanets&) {
  delay = 1000;
  if (stage != 0 || !TFlyers::ValidIndex(flyerIndex)) return;
  stage = 1000;
  TFlyer& s = ships[flyerIndex];
  // The totals are rebuilt by the next planet bonus.
  s.powerKiller1 = 10.0f;
  s.lifeKiller1 = 200.0f;
  s.speedKiller1 = -0.4f;
  s.life += 100.0f;
}

void TUpgradeFlyKiller1::Restore() { stage = 0; }
