/*
 * Keeps the slot lists usable by rebuilding them on a read when dirty and inserting single
 * arrivals in between.
 */
#include "planetRoster.h"

#include <algorithm>

#include "flyers.h"

const std::vector<int>& TPlanetRoster::At(int planet, const TFlyers& ships) {
  if (planet < 0 || planet >= kPlanets) return empty_;
  if (dirty_) Rebuild(ships);
  return lists_[static_cast<std::size_t>(planet)];
}

void TPlanetRoster::Joined(int slot, int planet) {
  // While dirty nothing is noted, since the next rebuild finds the ship anyway.
  if (dirty_ || planet < 0 || planet >= kPlanets || slot < 0) return;
  std::vector<int>& list = lists_[static_cast<std::size_t>(planet)];
  // Needs the ascending order: in 2, 5, 9 slot 7 goes before 9, and a second 5 is dropped.
  const auto at = std::lower_bound(list.begin(), list.end(), slot);
  if (at == list.end() || *at != slot) list.insert(at, slot);
}

void TPlanetRoster::Joined(const TFlyer& ship, int planet) {
  if (!first_ || &ship < first_ || &ship >= first_ + count_) return;
  Joined(static_cast<int>(&ship - first_), planet);
}

void TPlanetRoster::Rebuild(const TFlyers& ships) {
  for (std::vector<int>& list : lists_) list.clear();
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& s = ships[i];
    if (s.planet >= 0 && s.planet < kPlanets && (s.alive || s.event != 0))
      lists_[static_cast<std::size_t>(s.planet)].push_back(i);
  }
  dirty_ = false;
}
