#pragma once
#include "upgradeBase.h"

// Damage of a ship explosion to one victim at distance d, before the share of
// the player's ships.
using TBombDamage = float (*)(float power, float d, float shield);

// Blows up the dead ship `bomb`: every live ship with an event pending at the
// same planet within `radius` loses the damage (divided by `playerDivisor`
// for the player's ships) and is destroyed below 1 life; then the ship is
// killed. Only a ship with 5 life or less explodes.
void ExplodeShip(int bomb, float radius, TBombDamage damage, float playerDivisor, TFlyers& ships);

// The explosion of a player's ship that died while the last-bomb technology
// was on: radius 6, hits every side.
class TUpgradeFlyLastBomb : public TUpgradeBase {
 public:
  TUpgradeFlyLastBomb();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
