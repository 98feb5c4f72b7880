#pragma once
#include <cstdint>

#include "upgradeBase.h"

// A ship factory (kinds 4, 13 and 14): builds a ship for the planet's owner
// every 99 ticks, faster for the player as it builds more, until 30 of the
// owner's ships are at the planet.
class TUpgradeFlyCreate : public TUpgradeBase {
 public:
  TUpgradeFlyCreate();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::uint8_t full = 0;  // the planet-full warning was given since the last ship
};
