#pragma once
// The battle world: owns the planets, the ship store and the upgrade
// registry, and runs the movement and event steps of each tick.
#include <cstdint>
#include <memory>
#include <string>

#include "world/flyers.h"
#include "world/planets.h"

class TUpgradesAll;

// How a new field leaves its ship slots: as a new store makes them, or
// cleared besides (ClearAll), as a battle loaded from a file wants them.
enum class TFieldShips { kMade, kCleared };

class TField {
 public:
  explicit TField(int playerSide, TFieldShips ships = TFieldShips::kMade);
  ~TField();
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  std::unique_ptr<TPlanets> planets;
  std::unique_ptr<TFlyers> flyers;
  std::unique_ptr<TUpgradesAll> upgrades;
  int playerSide = 1;

  // The hash of the battle's state (planets, ships, upgrades) that replays
  // record and compare; the same on every machine.
  std::uint64_t StateHash() const;

  void MoveShips();
  void ProcessEvents();
  void RecountPlanets();
  void AdjustPlanetCount(int ship, bool arriving);
  void CountBuilt(int ship, bool built);
  int CountPayable(int planet) const;
  void SpendShips(int planet, int count);
  void KillShipsAt(int planet);
  void RegeneratePlanets(int count);
  void DumpField(const std::string& path);
  void RestoreFieldUpgrades(const std::string& path);
};
