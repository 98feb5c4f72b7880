#pragma once
// Per-planet lists of ship slots, so that the rules which look at the ships
// around one planet (targets, capture, production, repair, unions) need not
// walk all 10001 slots.
//
// A list is a superset, in increasing slot order, of the slots whose ship is
// at that planet and in use (alive or with an event pending): it is rebuilt
// in one pass over the store when it is first read after MarkDirty, and a
// ship that joins a planet afterwards (Launch, PlaceAt, or Joined called by
// code that sets `planet` itself) is inserted in order. Ships that leave,
// die or change side stay listed, so every reader checks the live fields of
// each slot it is given. Walking a list in order and re-checking thus gives
// exactly what a walk over all slots from 0 upwards gives.
//
// The registry marks the lists dirty at the start of each of its ticks; code
// outside the registry's tick that changes ships and then reads the lists
// calls MarkDirty first.
#include <array>
#include <cstddef>
#include <memory>
#include <span>

class TFlyer;
class TFlyers;

class TPlanetRoster {
 public:
  static constexpr int kPlanets = 51;

  void MarkDirty() { dirty_ = true; }
  bool Dirty() const { return dirty_; }
  // The slots that may be at `planet`, in increasing order (an empty list
  // for an invalid planet). Valid until the lists change (a rebuild, or a
  // ship joining that planet).
  std::span<const int> At(int planet, const TFlyers& ships);
  // Ship `slot` has just come to `planet`.
  void Joined(int slot, int planet);
  // The same for a ship of the attached store, known by reference; ships
  // outside it are ignored.
  void Joined(const TFlyer& ship, int planet);
  // The store's ship array, so that ships can report themselves; makes the
  // lists' room for that many slots.
  void Attach(const TFlyer* first, int count);
  // One pass over the store's slots in use.
  void Rebuild(const TFlyers& ships);

  // The store's bound on its slots in use (see TFlyers::InUseEnd), kept here
  // because the roster is what a ship can report to: one past the highest
  // slot that may be in use (alive, or with an event pending); every slot
  // from it up is free. Raised by whatever puts a slot in use, set only by
  // the store when it frees every slot.
  int InUseEnd() const { return inUseEnd_; }
  void InUse(int slot) {
    if (slot >= inUseEnd_ && slot < count_) {
      inUseEnd_ = slot + 1;
      if (inUseEnd_ > touchedEnd_) touchedEnd_ = inUseEnd_;
    }
  }
  // The same for a ship of the attached store, known by reference; ships
  // outside it are ignored.
  void InUse(const TFlyer& ship);
  void SetInUseEnd(int end) { inUseEnd_ = end; }
  // One past the highest slot that was in use, or taken for writing, since
  // the store last set it (at a renewal): the slots from here up hold what
  // that renewal left in them, apart from the store's own passes over every
  // slot. Never below InUseEnd.
  int TouchedEnd() const { return touchedEnd_; }
  void SetTouchedEnd(int end) { touchedEnd_ = end; }

 private:
  bool dirty_ = true;
  int inUseEnd_ = 0;
  int touchedEnd_ = 0;
  // Every planet's list has room for all the store's slots, made once in
  // Attach, so that a rebuild only writes: planet p's list is
  // slots_[p * count_ ..] with length_[p] entries.
  std::unique_ptr<int[]> slots_;
  std::array<int, kPlanets> length_{};
  const TFlyer* first_ = nullptr;
  int count_ = 0;
  int* ListOf(int planet) { return slots_.get() + static_cast<std::size_t>(planet) * static_cast<std::size_t>(count_); }
};
