#pragma once
// The wrapping search through the ship slots that the planet guns and the
// plague use: starting after a remembered position, step one slot at a time
// (from 10000 back to 0) for at most one full turn, and stop at the first
// ship that qualifies. The ships looked at come from a planet's slot list
// (increasing order, a superset of the ships there), so the search costs the
// ships at that planet, not the whole store, and gives the same answer.
#include <algorithm>
#include <span>

#include "world/flyers.h"

namespace upgrade_scan {

// Advances `pos` to the first slot after it (wrapping) whose ship satisfies
// `qualifies` and returns that slot. When none does, `pos` ends where a full
// turn of single steps would leave it (10000 when it started at -1) and the
// result is -1. Only slots in `slots` are tested.
template <class Pred>
int Next(int& pos, std::span<const int> slots, Pred qualifies) {
  const auto after = std::upper_bound(slots.begin(), slots.end(), pos);
  for (auto it = after; it != slots.end(); ++it)
    if (qualifies(*it)) return pos = *it;
  for (auto it = slots.begin(); it != after; ++it)
    if (qualifies(*it)) return pos = *it;
  if (pos < 0 || pos > kFlyerHigh) pos = kFlyerHigh;
  return -1;
}

}  // namespace upgrade_scan

namespace upgrade_scan {

// The next ship idle in orbit (event 1) at `planet` whose side is not
// `side`, searched from `pos` onwards as Next does.
inline int NextEnemyInOrbit(int& pos, TFlyers& ships, int planet, int side) {
  return Next(pos, ships.roster.At(planet, ships), [&ships, planet, side](int i) {
    const TFlyer& s = ships[i];
    return s.event == 1 && s.planet == planet && s.side != side;
  });
}

}  // namespace upgrade_scan
