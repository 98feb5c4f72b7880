#pragma once
#include "upgradeBase.h"

// New engines: the planet's jump attribute (and its ships' speed) + 7.
class TUpgradePlanetEngines : public TUpgradeBase {
 public:
  TUpgradePlanetEngines();
  void Act(TFlyers& ships, TPlanets& planets) override;
  void Restore() override;
};
