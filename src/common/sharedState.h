#pragma once
#include <string>

// Paint-box size in pixels (follows the window) and the world size in world
// units.
extern int screenWidth;
extern int screenHeight;
extern int worldWidth;
extern int worldHeight;
// Diagnostic markers any unit may append; the frame tick moves them to the
// console.
extern std::string debugText;

#include <array>

#include "platform/canvas/Color.h"

// The sides of a battle are 0..11 (1 the player, 2 the computer, 0 neutral).
constexpr int kSideCount = 12;
inline bool ValidSide(int side) { return side >= 0 && side < kSideCount; }
// Colour of each side 0..11.
extern const std::array<TColor, kSideCount> sideColors;
// The colour of a side; sides outside 0..11 are drawn black.
TColor SideColor(int side);
