#pragma once
#include <array>
#include <cstdint>

#include "upgradesFlyBossBase.h"

// The travelling boss: every thousand actions it jumps to one of the five
// planets nearest to where it is, yet it keeps firing at and regenerating
// by the planet it was placed at.
class TUpgradeFlyBossTravel : public TUpgradeFlyBossBase {
 public:
  TUpgradeFlyBossTravel();

  std::int32_t travelCount = 0;  // actions since the last jump

  // Counts towards the next jump and makes it, then regenerates 50 life
  // while the upgrade's planet has no attackers.
  void Behave(TFlyers& ships, TPlanets& planets) override;
  // +200 power, +50000 base life, speed 1.
  void Equip(TFlyers& ships) override;

  // The five picks around planet `home`: five times in turn the slot with
  // the smallest rounded distance (at least 0.1) that beats slot 0's value,
  // each pick then counting as 1000 away; slots without a planet count as
  // 1000. Fewer than five other planets leave slot 0 as the later picks.
  static std::array<int, 5> NearestFive(const TPlanets& planets, int home);
  // One of the five picks around the boss ship's planet, by rnd(5); -1 when
  // the ship is in flight, or when the pick is no planet or the ship's own
  // planet (which only slot 0 standing in for missing picks can be).
  int ChooseDestination(TFlyers& ships, const TPlanets& planets) const;

 protected:
  explicit TUpgradeFlyBossTravel(TQuiet);

 private:
  void SetupTravel();
};
