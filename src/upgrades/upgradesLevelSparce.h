#pragma once
// A galactic storm: once, every foreign ship is thrown to another planet,
// dealt out over the existing planets in turn.
#include <cstdint>

#include "upgradeBase.h"

class TUpgradeLevelSparce : public TUpgradeBase {
 public:
  TUpgradeLevelSparce();

  // Planet slot used last.
  std::int32_t cursor = -1;

  void Act(TFlyers& ships, TPlanets& planets) override;
};
