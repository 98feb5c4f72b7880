#pragma once
// What the level controller holds: the star map's descriptors, the
// campaign's counters and, while a level is played, the battle and its
// computer opponent. The menus and the achievements read it; the controller
// (a layer above) adds the operations that start, judge and end battles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DAchievements.h"
#include "DLevel.h"

class TField;
class TDArtInt;

constexpr int kLevelSlots = 111;
// The star map's file.
extern const char* const kStarMapPath;
// "../_levels/lvl" + the level number (slot + 1) in three digits + ".lvl".
std::string LevelFileName(int levelSlot);

// One victory condition of the running battle.
struct TDLevelsVictory {
  std::int32_t kind = 0;
  std::int32_t goal = 0;
  std::int32_t upgradeSlot = -1;  // -1: entry unused
  std::uint8_t optional = 0;
};
using TDLevelsVictoryA = std::vector<TDLevelsVictory>;

constexpr int kVictoryEntries = 50;
// Ticks between a processed victory and the return to the star map.
constexpr int kReturnTicks = 100;

class TDLevelsState {
 public:
  TDLevelsState();
  ~TDLevelsState();
  TDLevelsState(const TDLevelsState&) = delete;
  TDLevelsState& operator=(const TDLevelsState&) = delete;

  // The running battle; declared before its opponent so that the opponent,
  // which plays on it, goes first.
  std::unique_ptr<TField> field;
  // The star map: every slot holds a descriptor while the game runs.
  std::array<std::unique_ptr<TDLevel>, kLevelSlots> levelDescs;
  // The campaign's statistic counters.
  std::unique_ptr<TAchievements> counters;
  std::unique_ptr<TDArtInt> computerPlayer;
  std::uint8_t computerStarted = 0;
  std::uint8_t battleActive = 0;
  int currentLevel = -1;
  TDLevelsVictoryA victoryTable;
  std::uint8_t victoryPrepared = 0;
  int returnCountdown = 0;
  // Set when the player's progress changed: a victory was recorded or a
  // battle was left. The window takes it and keeps the progress on disk.
  std::uint8_t progressChanged = 0;
};
