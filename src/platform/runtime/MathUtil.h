#pragma once
#include <cmath>
#include <cstdint>

// Rounds to the nearest integer, halves to even (the game's "rounded").
inline int nint(double x) {
  if (!(x == x)) return 0;  // not a number
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(std::nearbyint(x));
}

constexpr double kPi = 3.14159265358979323846;
