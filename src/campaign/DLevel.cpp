/*
 * Keeps one star-map level: converts it to and from a map record, and derives its progress flags
 * from the campaign counters. ReadMapRecord supplies the conditions that ConditionMet tests, and
 * UpdateFromCounters adds up the results to decide whether the level opens. The life factor takes
 * a separate path, read from the level's own file on demand and then cached.
 */
#include "DLevel.h"

#include <cmath>

#include "DAchievements.h"
#include "campaign/DLevelsState.h"
#include "common/DConstants.h"
#include "common/fileRanges.h"
#include "platform/runtime/MathUtil.h"

namespace {

constexpr int kMapRecordKind = 5;
constexpr int kInformerRecordKind = 6;
// Counter kinds read by the visibility rules.
constexpr int kWonCounterKind = 5;
constexpr int kBestScoreKind = 2;
// A prerequisite level with a best battle score of at least this shows the
// level as reachable.
constexpr int kVisibleScore = 10;

}  // namespace

// Unused conditions count as met, so a level left with these defaults scores 5 and opens on the
// first update.
TDLevel::TDLevel(int slot) : number(slot) {
  condLevel.fill(-1);
  condKind.fill(-1);
  condValue.fill(0);
}

void TDLevel::WriteMapRecord(TDFileRec& rec) const {
  rec.Clear();
  rec.SetByte(8, kMapRecordKind);
  rec.SetInt(12, mapX);
  rec.SetInt(16, mapY);
  rec.SetByte(20, hidden ? 1 : 0);
  for (int j = 0; j < kLevelConditions; ++j) {
    // Three packed arrays of five: the last entries (j = 4) land at 40, 60 and 80, just before the
    // number at 84.
    rec.SetInt(24 + 4 * j, condLevel[static_cast<size_t>(j)]);
    rec.SetInt(44 + 4 * j, condKind[static_cast<size_t>(j)]);
    rec.SetInt(64 + 4 * j, condValue[static_cast<size_t>(j)]);
  }
  rec.SetInt(84, number);
}

void TDLevel::ReadMapRecord(const TDFileRec& rec) {
  // The position and the thresholds are brought into the ranges the star
  // map and the battle compute with (common/fileRanges.h); the links and
  // kinds are checked where they are used.
  const auto coordinate = static_cast<std::int32_t>(fileRange::kCoordinate);
  mapX = rec.GetIntIn(12, -coordinate, coordinate);
  mapY = rec.GetIntIn(16, -coordinate, coordinate);
  hidden = rec.GetFlag(20);
  for (int j = 0; j < kLevelConditions; ++j) {
    condLevel[static_cast<size_t>(j)] = rec.GetInt(24 + 4 * j);
    condKind[static_cast<size_t>(j)] = rec.GetInt(44 + 4 * j);
    condValue[static_cast<size_t>(j)] = rec.GetIntIn(64 + 4 * j, -fileRange::kCount, fileRange::kCount);
  }
  // The number names the level's file and its counters: a number outside
  // the star map keeps the slot's own.
  const std::int32_t stored = rec.GetInt(84);
  if (stored >= 0 && stored < kLevelSlots) number = stored;
}

int TDLevel::ConditionMet(const TAchievements& counters, int j) const {
  return ConditionMet(TCounterIndex(counters), j);
}

int TDLevel::ConditionMet(const TCounterIndex& counters, int j) const {
  const size_t k = static_cast<size_t>(j);
  // Must precede the next test: a grant entry naming this level would otherwise count as met and
  // also earn the bonus in UpdateFromCounters, opening the level with 3 + 1 + 1 = 5 while a real
  // condition is unmet.
  if (condKind[k] == kGrantConditionKind) return 0;
  if (condLevel[k] == number || condLevel[k] < 0) return 1;
  const int slot = counters.Find(condLevel[k], condKind[k]);
  if (slot < 0) return 0;
  return counters.Table().items[static_cast<size_t>(slot)]->value >= condValue[k] ? 1 : 0;
}

// The counter's presence is enough; its value is not looked at.
bool TDLevel::WonIn(const TAchievements& counters) const { return counters.Find(number, kWonCounterKind) >= 0; }

bool TDLevel::WonIn(const TCounterIndex& counters) const { return counters.Find(number, kWonCounterKind) >= 0; }

void TDLevel::UpdateFromCounters(const TAchievements& counters) { UpdateFromCounters(TCounterIndex(counters)); }

void TDLevel::UpdateFromCounters(const TCounterIndex& counters) {
  if (WonIn(counters)) won = 1;
  if (open) return;
  if (!visible) {
    for (int j = 0; j < kLevelConditions; ++j) {
      const int level = condLevel[static_cast<size_t>(j)];
      if (level < 0) continue;
      const int slot = counters.Find(level, kBestScoreKind);
      if (slot >= 0 && counters.Table().items[static_cast<size_t>(slot)]->value >= kVisibleScore) {
        visible = 1;
        break;
      }
    }
  }
  if (!open) {
    int met = 0;
    bool grants = false;
    for (int j = 0; j < kLevelConditions; ++j) {
      met += ConditionMet(counters, j);
      if (condKind[static_cast<size_t>(j)] == kGrantConditionKind) grants = true;
    }
    // A grant entry scores 0, so this makes up for it: four other conditions met give 4 + 1 = 5,
    // which passes the test below.
    if (grants && met > 1) met += 1;
    if (met > 4) open = 1;
  }
  // Overrides the score rule above: a secret level stays invisible until it opens.
  if (hidden && !open) visible = 0;
}

std::int32_t TDLevel::LevelLifeFactor() {
  if (lifeFactorCache != -1) return lifeFactorCache;
  const std::string path = LevelFileName(number);
  // Not cached, so a file that appears later is still found.
  if (!FileExists(path)) return -1;
  double x = -1000.0;
  OpenRecFileRead(path);
  TDFileRec rec;
  while (!RecFileEof()) {
    ReadFileRec(rec);
    if (rec.GetByte(8) == kInformerRecordKind && rec.GetInt(12) == 1) {
      x = rec.GetFloat(80);
      // Written as a negation so that NaN also becomes 1.
      if (!(x >= 1.0)) x = 1.0;
      if (x > 10000.0) x = 1.0;
    }
  }
  CloseRecFile();
  // The loop runs to the end of the file, so the last matching record counts. The result is -1000
  // or at least 1, never the -1 that marks an empty cache.
  lifeFactorCache = nint(x);
  return lifeFactorCache;
}
