#pragma once
#include <cstdint>

#include "upgradeBase.h"

// A plague carrier: for 100 passes it may infect one ship of another side
// in orbit at the laboratory's planet (chance 1 in 20 a pass).
class TUpgradeFlyPlague : public TUpgradeBase {
 public:
  TUpgradeFlyPlague();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::int32_t cursor = -1;  // last ship slot looked at
};
