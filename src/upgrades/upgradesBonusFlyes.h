#pragma once
#include <cstdint>

#include "upgradeBase.h"

// Bonus ships from a level file: `extra` new ships (at least one) for the
// planet's owner in the lowest free slots, then the rule ends.
class TUpgradeBonusFlyes : public TUpgradeBase {
 public:
  TUpgradeBonusFlyes();
  void Act(TFlyers& ships, TPlanets& planets) override;
  // Stores `value` as the number of ships to add, whatever `which` is.
  void SetValue(std::int32_t which, std::int32_t value) override;

  std::int32_t extra = 0;  // ships to add
};
