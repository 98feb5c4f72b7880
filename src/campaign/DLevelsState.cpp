/*
 * Sets up the controller's state and builds level paths from zero-based slots, so slot 0 names
 * lvl001.lvl.
 */
#include "DLevelsState.h"

#include <cstdio>

#include "ai/DArtInt.h"
#include "battle/field.h"

const char* const kStarMapPath = "../_levels/main.lvl";

std::string LevelFileName(int levelSlot) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", levelSlot + 1);
  return std::string("../_levels/lvl") + digits + ".lvl";
}

TDLevelsState::TDLevelsState() : counters(std::make_unique<TAchievements>()), victoryTable(kVictoryEntries) {}

// Defaulted here, where the included headers let unique_ptr delete the field and the opponent.
TDLevelsState::~TDLevelsState() = default;
