#pragma once
#include <array>
#include <cstdint>

#include "upgradeBase.h"

// Where the last union search on each planet stopped (0 at program start,
// never saved); the next search on that planet starts after it.
extern std::array<int, 51> unionScanPos;

// Merges ship `b` into ship `a` (the one with more life survives; they are
// swapped when `b` has more): the survivor gains `share` of the other's
// values and a speed step of |speed / speedDivisor|; the other is killed.
// `roundFuel` rounds the fuel share, else its fraction is dropped. Returns
// the survivor.
int MergeShips(int a, int b, float share, float speedDivisor, bool roundFuel, TFlyers& ships,
               const TPlanets& planets);

// The ship union on a planet: every 5 ticks merges the next two idle ships of
// the planet's owner there, up to 20 pairs, and ends when no pair is left.
class TUpgradeFlyUnion : public TUpgradeBase {
 public:
  TUpgradeFlyUnion();
  void Act(TFlyers& ships, TPlanets& planets) override;

  std::int32_t joins = 0;  // pairs merged so far
};
