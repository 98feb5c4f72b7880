#pragma once
#include <cstdint>

#include "upgradeBase.h"

// The combat rule every ship has: picks an enemy ship near it at its planet,
// fires at it every 1 to 10 ticks, follows it a little when it slips away,
// and reports the kill.
class TUpgradeFlyAssault : public TUpgradeBase {
 public:
  TUpgradeFlyAssault();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;

  std::int32_t target = -1;  // ship being fired at, -1 for none

  // The target the rule picks for ship `shooter` at planet `planet`: walking
  // the ships there in slot order, each enemy closer than the best so far
  // (from 100) improves the choice, the walk stops after the fifth
  // improvement, and the choice counts only within 14. -1 when none.
  static int FindTarget(int shooter, int planet, TFlyers& ships);
};
