#pragma once
// The visit tracker of every battle: marks a planet visited as soon as a
// ship of the player comes within 40 units of it, and finishes once every
// one of the 51 slots is visited.
#include "upgradeBase.h"

class TUpgradeVisitedPlanets : public TUpgradeBase {
 public:
  TUpgradeVisitedPlanets();

  void Act(TFlyers& ships, TPlanets& planets) override;
};
