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
  // What the rule does, in the words of the catalogue (a literal: nothing
  // reads it from or writes it to a file).
  const char* caption = "none";
  std::uint8_t finished = 0;
  std::int32_t request = 0;
  std::int32_t param = -1;
  std::int32_t param2 = -1;
  std::int32_t serial = 0;

  // Virtual operations, in their fixed slot order.

  // Runs from the registry's tick when `delay` has counted down to 0 or
  // less; reloads `delay` itself and may set `request` and `finished`.
  // Default: nothing.
  virtual void Act(TFlyers& ships, TPlanets& planets);
  // Runs once just before the registry frees an upgrade whose `finished` is
  // set, or when the registry finishes the upgrades of one kind on one ship.
  // Default: nothing.
  virtual void Finish(TFlyers& ships, TPlanets& planets);
  // Runs when the registry saves the battle: fills a file record (kind 3)
  // with the saved fields. Default: writes them; no class overrides it.
  virtual void SaveTo(TDFileRec& rec) const;
  // Runs when the registry loads the battle, right after the instance was
  // created: reads the saved fields back (a ship or planet index that cannot
  // exist becomes -1), draws a new serial and calls Restore. Default: does
  // exactly that; no class overrides it.
  virtual void LoadFrom(const TDFileRec& rec);
  // Runs at the end of LoadFrom (and from Reset of the timers). Default:
  // nothing; classes reset their one-time stage and forget per-instance
  // targets here.
  virtual void Restore();
  // Has no caller in the game. Default: nothing; the timers zero their count
  // and call Restore.
  virtual void Reset();
  // Runs when the level controller's victory check asks with which = 1.
  // Default: -1; victory counters return their tracked value for 1 and 0
  // otherwise.
  virtual std::int32_t GetValue(std::int32_t which);
  // Has no caller in the game. Default: nothing; classes store `value` in
  // `param` or a field of their own.
  virtual void SetValue(std::int32_t which, std::int32_t value);

  void SetParam(std::int32_t value) { param = value; }
  void SetParam2(std::int32_t value) { param2 = value; }
  // Gives every idle ship (event 1) orbiting `planet` the event 7, so that
  // it takes the planet's changed bonus values afresh.
  static void ReleaseOrbitingShips(int planet, TFlyers& ships);

  // Whether `flyerIndex` / `planetIndex` name a ship or planet slot that
  // exists; rules check them before indexing the ship store or the planets.
  bool HasShip() const;
  bool HasPlanet() const;

  // Record layout of an upgrade (kind byte 3).
  static constexpr int kRecKind = 3;
  static constexpr int kShortNameChars = 16;
};
