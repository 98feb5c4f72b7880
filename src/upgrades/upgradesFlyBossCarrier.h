#pragma once
#include <cstdint>

#include "upgradesFlyBossTravel.h"

// The carrier: a travelling boss that never fires itself but now and then
// launches an escort ship of its side wherever it is.
class TUpgradeFlyBossCarrier : public TUpgradeFlyBossTravel {
 public:
  TUpgradeFlyBossCarrier();

  std::int32_t spawnCount = 0;  // actions since the last launch attempt

  // The carrier never fires.
  void Shoot(TFlyers& ships, TPlanets& planets) override;
  // Travels and regenerates as the traveller, then every eleventh action
  // launches an escort with chance 1 in 5.
  void Behave(TFlyers& ships, TPlanets& planets) override;
  // +500 power, +100000 base life, speed 1.
  void Equip(TFlyers& ships) override;

  // Launches one escort at the boss ship's planet; its slot, or -1 when the
  // ship is in flight or the store is full.
  int LaunchEscort(TFlyers& ships, TPlanets& planets);
};
