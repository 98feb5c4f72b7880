#pragma once
// The planets-captured condition: the most planets the player has held at
// once; losing planets never lowers it.
#include "upgradeBase.h"

class TUpgradeVicPCaptures : public TUpgradeBase {
 public:
  TUpgradeVicPCaptures();

  void Act(TFlyers& ships, TPlanets& planets) override;
  // Shows the goal line again after a load.
  void Restore() override;
  // which = 1: the planets captured; 0 otherwise.
  std::int32_t GetValue(std::int32_t which) override;
  // Stores the goal; a goal of 0 becomes 1.
  void SetValue(std::int32_t which, std::int32_t value) override;
};
