/*
 * Follows the same one-time scheme as the first rank but fills its own set of fields, so neither
 * rank overwrites the other's bonuses on a ship.
 */
#include "upgradesFlyKiller2.h"

#include "world/flyers.h"

TUpgradeFlyKiller2::TUpgradeFlyKiller2() {
  kind = 6;
  delay = 3;
  stage = 0;
  shortName = "FlyKiller2";
  caption = "Увеличение силы выстрела";
}

void TUpgradeFlyKiller2::Act(TFlyers& ships, TPlanets&) {
  delay = 1000;
  if (stage != 0 || !TFlyers::ValidIndex(flyerIndex)) return;
  stage = 1000;
  TFlyer& s = ships[flyerIndex];
  // The totals are rebuilt by the next planet bonus.
  s.powerKiller2 = 40.0f;
  s.lifeKiller2 = 500.0f;
  s.speedKiller2 = -1.0f;
  s.life += 300.0f;
}

void TUpgradeFlyKiller2::Restore() { stage = 0; }
