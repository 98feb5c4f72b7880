#pragma once
// The campaign's statistic counters: 2001 slots, each empty or holding one
// counter. Searches take the first match in slot order and new counters go
// into the first empty slot; the save file's record order depends on both.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DAchievement.h"

struct TDFileRec;

constexpr int kCounterSlots = 2001;
constexpr int kCounterKindNameCount = 101;

// Display names of the counter kinds, filled once at start-up.
extern std::array<std::string, kCounterKindNameCount> CounterKindNames;
void FillCounterKindNames();
// The name of a kind, "unknown" outside the table.
const std::string& CounterKindName(int kind);

class TAchievements {
 public:
  std::array<std::unique_ptr<TAchievement>, kCounterSlots> items;

  int Find(int levelSlot, int kind) const;
  // A zero value creates nothing; a full table ignores the new counter.
  // True when a counter was made.
  bool NewCounter(int levelSlot, int kind, int value);
  void AddTo(int levelSlot, int kind, int amount);
  void RaiseTo(int levelSlot, int kind, int value);
  void LowerTo(int levelSlot, int kind, int value);
  int CountOfKind(int kind) const;
  int MaxOfKind(int kind) const;
  int SumOfKindLessOne(int kind) const;
  // The first kind-8 counter granting the upgrade kind, or -1.
  int FindUnlock(int upgradeKind) const;
  // The value of the counter, or `otherwise` when there is none.
  int ValueOr(int levelSlot, int kind, int otherwise) const;
  // Adds the weights of the level's counters and keeps the best score;
  // answers this battle's score.
  int ScoreLevel(int levelSlot);
  // The whole-game victory count and totals, once per won battle.
  void CountVictory();
  int CountMinusOne() const;
  int CounterRecordHigh() const;
  // Writes the kind-4 records to the open record file.
  void SaveCounterRecords() const;
  // Takes the counters of one kind-4 record; returns how many were made.
  int LoadCounterRecord(const TDFileRec& rec);
  // How much the counter adds to its level's score.
  static long long ScoreWeight(int kind, int value);
};

// The counters of a table by level and kind, for many searches while the
// table stays as it is (the star map's visibility asks some five hundred):
// one pass over the 2001 slots instead of one per search.
class TCounterIndex {
 public:
  explicit TCounterIndex(const TAchievements& table);
  // As TAchievements::Find: the first slot in slot order, or -1.
  int Find(int levelSlot, int kind) const;
  const TAchievements& Table() const { return table_; }

 private:
  const TAchievements& table_;
  // (level, kind) and slot, sorted; the lowest slot of a pair comes first.
  std::vector<std::pair<std::uint64_t, int>> keys_;
};
