#pragma once
// The fixed list of 51 planet slots of a field, the random default field and
// the planet queries of the game.
#include <array>
#include <cstddef>

#include "planet.h"

constexpr int kPlanetCount = 51;
constexpr int kPlanetHigh = kPlanetCount - 1;

class TFnv64;

class TPlanets {
 public:
  // A random field of 51 planets in use.
  TPlanets();

  int count = 50;
  std::array<TPlanet, kPlanetCount> items;

  TPlanet& operator[](int i) { return items[static_cast<std::size_t>(i)]; }
  const TPlanet& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
  static bool ValidIndex(int i) { return i >= 0 && i < kPlanetCount; }

  void Regenerate(int n);
  void SetCount(int n);
  void RecountExisting();
  int CountPlayerPlanets() const;
  int FastestPlanetOf(int side) const;
  // Planet under a paint-box point: nearest slot strictly within 30 world
  // units, lowest slot on a tie, -1 if none.
  int PlanetAt(int mouseX, int mouseY, double scale, double viewX, double viewY) const;
  void WriteAll() const;
  // Adds every planet slot's state to a replay's hash of the battle.
  void Hash(TFnv64& h) const;
  static int HighIndex() { return kPlanetHigh; }

 private:
  void Randomise(int slot);
};
