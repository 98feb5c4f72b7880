/*
 * Defines the mutable sizes and marker text shared across units, and looks side colours up in a
 * constant table.
 */
#include "sharedState.h"

int screenWidth = 500;
int screenHeight = 500;
int worldWidth = 1500;
int worldHeight = 1500;
std::string debugText;

const std::array<TColor, kSideCount> sideColors = {
    RGB(0, 0, 0),    RGB(0, 0, 255),   RGB(255, 0, 0),  RGB(0, 255, 0),  RGB(0, 50, 100), RGB(50, 0, 100),
    RGB(0, 100, 50), RGB(50, 100, 0), RGB(100, 0, 50), RGB(100, 50, 0), RGB(50, 0, 50),  RGB(0, 50, 50)};

TColor SideColor(int side) {
  // Side 12 would index past the twelve entries.
  if (!ValidSide(side)) return RGB(0, 0, 0);
  return sideColors[static_cast<size_t>(side)];
}
