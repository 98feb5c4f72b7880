#pragma once
#include <cstdint>

#include "upgradeBase.h"

// The crowding rule, level-wide: looks at one planet per tick and asks for a
// union of ships on a player's planet crowded with 200 or more defenders and
// no attackers; pauses 100 ticks after every 54 planets looked at.
class TUpgradePlanetCapFly : public TUpgradeBase {
 public:
  TUpgradePlanetCapFly();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::int32_t cursor = 0;     // planet slot looked at last
  std::int32_t scanCount = 0;  // planets looked at since the last pause
};
