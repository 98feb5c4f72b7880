#include "planetRoster.h"

#include <algorithm>

#include "flyers.h"

void TPlanetRoster::Attach(const TFlyer* first, int count) {
  first_ = first;
  count_ = count;
  // Not cleared: only the first length_[p] entries of a list are ever read.
  slots_.reset(new int[static_cast<std::size_t>(kPlanets) * static_cast<std::size_t>(count)]);
  length_.fill(0);
  dirty_ = true;
  inUseEnd_ = touchedEnd_ = count;  // nothing known of the slots yet
}

std::span<const int> TPlanetRoster::At(int planet, const TFlyers& ships) {
  if (planet < 0 || planet >= kPlanets || !slots_) return {};
  if (dirty_) Rebuild(ships);
  return {ListOf(planet), static_cast<std::size_t>(length_[static_cast<std::size_t>(planet)])};
}

void TPlanetRoster::Joined(int slot, int planet) {
  if (dirty_ || planet < 0 || planet >= kPlanets || slot < 0 || slot >= count_) return;
  int* list = ListOf(planet);
  int& length = length_[static_cast<std::size_t>(planet)];
  int* const end = list + length;
  int* const at = std::lower_bound(list, end, slot);
  if (at != end && *at == slot) return;
  // A list holds each slot once, so there is room for one more.
  std::copy_backward(at, end, end + 1);
  *at = slot;
  ++length;
}

void TPlanetRoster::Joined(const TFlyer& ship, int planet) {
  if (!first_ || &ship < first_ || &ship >= first_ + count_) return;
  Joined(static_cast<int>(&ship - first_), planet);
}

void TPlanetRoster::InUse(const TFlyer& ship) {
  if (first_ && &ship >= first_ && &ship < first_ + count_) InUse(static_cast<int>(&ship - first_));
}

void TPlanetRoster::Rebuild(const TFlyers& ships) {
  dirty_ = false;
  length_.fill(0);
  if (!slots_) return;
  // Where each planet's next entry goes.
  std::array<int*, kPlanets> next{};
  for (int p = 0; p < kPlanets; ++p) next[static_cast<std::size_t>(p)] = ListOf(p);
  const int n = std::min(count_, ships.InUseEnd());
  const TFlyer* const slots = ships.begin();
  for (int i = 0; i < n; ++i) {
    const TFlyer& s = slots[i];
    if (!s.alive && s.event == 0) continue;  // a free slot, the most common in a small battle
    const auto planet = static_cast<unsigned>(s.planet);  // -1 and below become large
    if (planet < static_cast<unsigned>(kPlanets)) *next[planet]++ = i;
  }
  for (int p = 0; p < kPlanets; ++p)
    length_[static_cast<std::size_t>(p)] = static_cast<int>(next[static_cast<std::size_t>(p)] - ListOf(p));
}
