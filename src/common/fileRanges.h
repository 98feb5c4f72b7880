#pragma once
// The ranges every value read from a file (level, save and star-map files,
// the field dump) is brought into before the game uses it. A file may hold
// any bytes; inside these ranges every sum, product and conversion that the
// battle, the star map and the drawing make on the values stays
// representable. The ranges are wide: nothing the game itself writes lies
// outside them.
#include <cstdint>

namespace fileRange {

// Positions of planets, ships and star-map levels, world units: the world
// (0..1500) and nine more of its widths on every side. The level editor
// moves things out of the world, never that far.
constexpr float kCoordinate = 15000.0f;
// A planet's jump attribute (generated 2..10, raised by engine upgrades).
constexpr float kPlanetSpeed = 100.0f;
// A ship's signed orbit speed (generated -4..4, raised by speed upgrades).
constexpr float kShipSpeed = 100.0f;
// Life, power and shield of ships and the bonuses planets lend them.
constexpr float kStrength = 1.0e6f;
// A ship's base shield divides the damage it takes: at least 1.
constexpr float kMinShield = 1.0f;
// The orbit offset a ship takes at its destination (3 x speed + 4).
constexpr float kOrbit = 1000.0f;
// Counts: kills, fuel, statistics, counter values and thresholds, upgrade
// counters and parameters. Far below the 32-bit limit, so that adding to
// them never overflows.
constexpr std::int32_t kCount = 1000000000;

}  // namespace fileRange
