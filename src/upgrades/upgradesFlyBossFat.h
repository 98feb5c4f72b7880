#pragma once
#include "upgradesFlyBossBase.h"

// The fat boss: a million life that comes back only one point at a time.
class TUpgradeFlyBossFat : public TUpgradeFlyBossBase {
 public:
  TUpgradeFlyBossFat();
  // Regenerates 1 life while its planet has no attackers.
  void Behave(TFlyers& ships, TPlanets& planets) override;
  // +200 power, +1000000 base life, speed 1.
  void Equip(TFlyers& ships) override;
};
