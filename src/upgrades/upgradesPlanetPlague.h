#pragma once
#include <cstdint>

#include "upgradeBase.h"

// The plague laboratory: for five passes it picks one of the player's
// ships at its planet and asks the registry to make it a plague carrier.
class TUpgradePlanetPlague : public TUpgradeBase {
 public:
  TUpgradePlanetPlague();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::int32_t cursor = -1;  // last ship slot looked at
};
