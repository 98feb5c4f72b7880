#pragma once
// One level of the star map: where it lies, whether it is a secret level,
// and the five conditions that link it to other levels. The same conditions
// are the victory conditions of the levels they name and carry the upgrade a
// level grants. The won/visible/open flags are derived from the campaign's
// counters and never stored.
#include <array>
#include <cstdint>

struct TDFileRec;
class TAchievements;
class TCounterIndex;

constexpr int kLevelConditions = 5;
// Condition kind that names the upgrade a won level grants.
constexpr int kGrantConditionKind = 8;

class TDLevel {
 public:
  explicit TDLevel(int slot);

  std::int32_t mapX = 0;
  std::int32_t mapY = 0;
  std::uint8_t visible = 0;
  std::uint8_t open = 0;
  std::uint8_t hidden = 0;
  std::uint8_t won = 0;
  std::array<std::int32_t, kLevelConditions> condLevel{};
  std::array<std::int32_t, kLevelConditions> condKind{};
  std::array<std::int32_t, kLevelConditions> condValue{};
  std::int32_t number = 0;
  // Rounded enemy life factor of the level file; -1: not looked up yet.
  std::int32_t lifeFactorCache = -1;

  // The kind-5 star-map record.
  void WriteMapRecord(TDFileRec& rec) const;
  void ReadMapRecord(const TDFileRec& rec);

  // 1 when condition j counts as met by the counters, else 0.
  int ConditionMet(const TAchievements& counters, int j) const;
  int ConditionMet(const TCounterIndex& counters, int j) const;
  // The counters hold this level's victory.
  bool WonIn(const TAchievements& counters) const;
  bool WonIn(const TCounterIndex& counters) const;
  // Sets won, visible and open from the counters (the flags have been
  // cleared by the caller).
  void UpdateFromCounters(const TAchievements& counters);
  void UpdateFromCounters(const TCounterIndex& counters);
  // The enemy life factor stored in the level's file, rounded; -1 without a
  // file, -1000 for a file without an informer record. Cached once found.
  std::int32_t LevelLifeFactor();
};
