#pragma once
// The fixed store of all 10001 ship slots of a field, allocated once.
#include <cstddef>
#include <vector>

#include "flyer.h"
#include "planetRoster.h"

constexpr int kFlyerCount = 10001;
constexpr int kFlyerHigh = kFlyerCount - 1;

class TPlanets;
class TFnv64;

class TFlyers {
 public:
  explicit TFlyers(const TPlanets& planets);
  // Makes every slot as a new store makes it, in place: a field that ends
  // hands its store to the next one, so that a battle start does not take
  // and clear the slots' memory again.
  void Renew(const TPlanets& planets);
  // The ships point at the store's roster, so the store stays where it is.
  TFlyers(const TFlyers&) = delete;
  TFlyers& operator=(const TFlyers&) = delete;

  std::vector<TFlyer> items;  // kFlyerCount slots, never resized
  // The ship slots around each planet, for the per-planet rules.
  TPlanetRoster roster;

  TFlyer& operator[](int i) { return items[static_cast<std::size_t>(i)]; }
  const TFlyer& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
  static bool ValidIndex(int i) { return i >= 0 && i < kFlyerCount; }

  void ClearAll();
  // New ship at `planet` in the lowest free slot; -1 when planet < 0 or the
  // store is full (with the warning).
  int LaunchAt(int planet, const TPlanets& planets);
  int CountMinusOne() const;
  void WriteAll() const;
  // Adds the slot and state of every ship in use to a replay's hash of the
  // battle.
  void Hash(TFnv64& h) const;

  // LaunchAt starts its search at a hint below which every slot is in use.
  // Filling slots keeps that true; whoever frees a slot (event 0) outside
  // the field's event step and ClearAll must report it here.
  void NoteFree(int slot) {
    if (slot >= 0 && slot < freeHint_) freeHint_ = slot;
  }
  // Sets the hint to a slot known to have no free slot below it (the event
  // step finds the lowest free slot on its pass).
  void ResetFreeHint(int lowestFree) { freeHint_ = lowestFree < 0 ? 0 : lowestFree; }

 private:
  int freeHint_ = 0;
};
