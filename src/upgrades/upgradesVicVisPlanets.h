#pragma once
// The planets-visited condition: counts the planets the player's ships have
// seen; the count only grows.
#include "upgradeBase.h"

class TUpgradeVicVisPlanets : public TUpgradeBase {
 public:
  TUpgradeVicVisPlanets();

  void Act(TFlyers& ships, TPlanets& planets) override;
  // Shows the goal line again after a load.
  void Restore() override;
  // which = 1: the planets visited; 0 otherwise.
  std::int32_t GetValue(std::int32_t which) override;
  // Stores the goal; a goal of 0 becomes 1.
  void SetValue(std::int32_t which, std::int32_t value) override;
};
