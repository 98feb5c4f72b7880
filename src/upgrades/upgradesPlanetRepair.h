#pragma once
#include <cstdint>

#include "upgradeBase.h"

// A repair base: the owner's damaged ships at the planet regain life while
// the planet is not under attack.
class TUpgradePlanetRepair : public TUpgradeBase {
 public:
  TUpgradePlanetRepair();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::uint8_t reported = 0;  // "all repaired" was shown since the last repair
};
