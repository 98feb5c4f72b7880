#pragma once
// The all-planets rule of every battle: it only waits; the level decides
// what capturing every planet means.
#include "upgradeBase.h"

class TUpgradeVictoryAllPlanets : public TUpgradeBase {
 public:
  TUpgradeVictoryAllPlanets();

  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
