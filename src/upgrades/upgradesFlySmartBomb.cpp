/*
 * Sets off one explosion at its ship through ExplodeShip and finishes in the same Act.
 */
#include "upgradesFlySmartBomb.h"

#include "upgradesFlyLastBomb.h"

TUpgradeFlySmartBomb::TUpgradeFlySmartBomb() {
  kind = 51;
  delay = 0;
  stage = 0;
  shortName = "FlySmartBomb";
  caption = "Взрыв корабля. Урон только кораблям противника";
}

void TUpgradeFlySmartBomb::Act(TFlyers& ships, TPlanets&) {
  delay = 0;
  finished = 1;
  // With power 10, d 5 and shield 50 the formula gives 10 * 10 * 5 / 50 = 10.
  ExplodeShip(
      flyerIndex, 9.0f, [](float power, float d, float shield) { return power * 10.0f * (10.0f - d) / shield; },
      7.0f, ships);
}
