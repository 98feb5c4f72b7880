#pragma once
// The common base of every upgrade: a small timed rule attached to a ship, a
// planet or the whole battle. The registry counts `delay` down once per tick
// and calls Act when it runs out; Act reloads the delay itself.
#include <cstdint>
#include <string>

struct TDFileRec;
class TFlyers;
class TPlanets;

class TUpgradeBase {
 public:
  TUpgradeBase();
  virtual ~TUpgradeBase() = default;

  std::int32_t flyerIndex = 0;
  std::int32_t planetIndex = 0;
  std::uint8_t visible = 0;
  std::uint8_t active = 0;
  std::int32_t kind = 0;
  std::int32_t delay = 0;
  std::int32_t stage = 20;
  std::int32_t counter = 0;
  std::string shortName = "none";
  std::string caption = "none";
  std::uint8_t finished = 0;
  std::int32_t request = 0;
  std::int32_t param = -1;
  std::int32_t param2 = -1;
  std::int32_t serial = 0;

  // Runs when `delay` has counted down to 0 or less. Default: nothing.
  virtual void Act(TFlyers& ships, TPlanets& planets);
  // Runs once just before the registry frees a finished upgrade, or when the
  // registry finishes the upgrades of one kind on one ship. Default: nothing.
  virtual void Finish(TFlyers& ships, TPlanets& planets);
  // Fills a file record with the saved fields. No class overrides it.
  virtual void SaveTo(TDFileRec& rec) const;
  // Reads the saved fields back, draws a new serial and calls Restore. No
  // class overrides it.
  virtual void LoadFrom(const TDFileRec& rec);
  // Runs at the end of LoadFrom. Default: nothing; classes reset their
  // one-time stage and per-instance targets here.
  virtual void Restore();
  // No caller in the game. Default: nothing; the timers zero their count.
  virtual void Reset();
  // The victory check asks with which = 1. Default: -1.
  virtual std::int32_t GetValue(std::int32_t which);
  // No caller in the game. Default: nothing.
  virtual void SetValue(std::int32_t which, std::int32_t value);

  void SetParam(std::int32_t value) { param = value; }
  void SetParam2(std::int32_t value) { param2 = value; }
  // Gives every idle ship (event 1) orbiting `planet` the event 7, so that
  // it takes the planet's changed bonus values afresh.
  static void ReleaseOrbitingShips(int planet, TFlyers& ships);
};
