#pragma once
// An enemy wave: ships of side 2 appear on a ring 400 units around a planet
// and fly to it, one wave every 400 ticks, each twice the size of the last,
// until the planned number of waves is sent.
#include <cstdint>

#include "upgradeBase.h"

class TUpgradeLevelWave : public TUpgradeBase {
 public:
  TUpgradeLevelWave();

  std::int32_t wavePlanet = 0;  // planet the wave flies to
  std::int32_t waveSize = 0;    // ships in the next wave, minus one
  std::int32_t waveCount = 0;   // waves sent
  std::int32_t waveTotal = 0;   // waves to send

  void Act(TFlyers& ships, TPlanets& planets) override;
};
