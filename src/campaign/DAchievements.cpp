/*
 * Keeps the campaign's counters in a fixed table of slots, changes them by level and kind, and
 * turns them into scores, whole-game totals and save records. A change goes through Find and
 * either updates the counter found or asks NewCounter for a slot. ScoreLevel condenses one level's
 * counters into its kind-5 score, and CountVictory then adds up those scores and the other
 * per-level kinds into counters at level -1, so a battle's score must be stored before its victory
 * is counted. TCounterIndex is a sorted snapshot for repeated searches.
 */
#include "DAchievements.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "common/DConstants.h"
#include "common/fileRanges.h"
#include "common/sharedState.h"
#include "platform/i18n/Words.h"
#include "text/DInformer.h"

std::array<std::string, kCounterKindNameCount> CounterKindNames;

namespace {

constexpr int kCounterRecordKind = 4;
constexpr int kTriplesPerRecord = 5;

struct KindName {
  int kind;
  const char* text;
};

// The kinds are sparse, and each must stay below kCounterKindNameCount because
// FillCounterKindNames uses it as an index without a check.
constexpr KindName kKindNames[] = {
    {1, N_("Общее количество побед")},
    {2, N_("Максимальное количество очков за битву")},
    {3, N_("количество созданных кораблей на уровне")},
    {4, N_("количество уничтоженных кораблей на уровне")},
    {5, N_("очки за уровень")},
    {6, N_("кораблей противника на уровне")},
    {7, N_("сбитых кораблей противника на уровне")},
    {8, N_("доступ к апгрейду (при победе в этой битве)")},
    {9, N_("минимальное количество кораблей в битве")},
    {10, N_("минимальное количество уничтоженных кораблей")},
    {11, N_("время на прохождение уровня")},
    {12, N_("время на прохождение уровня (обратный отсчёт) ")},
    {13, N_("Посетить планеты ")},
    {14, N_("Захватить планеты ")},
    {15, N_("объединено кораблей ")},
    {16, N_("максимальная сила у корабля на уровне ")},
    {17, N_("убить босса(боссов) ")},
    {30, N_("отравить атмосферу планет ")},
    {31, N_("захваченных планет")},
    {32, N_("ремонтных фабрик")},
    {33, N_("планет очищено")},
    {34, N_("количество боссов")},
    {35, N_("столица создана")},
    {45, N_("количество созданых кораблей в игре")},
    {46, N_("количество уничтоженных кораблей противника в игре")},
    {47, N_("Время прохождения битв суммарно")},
    {48, N_("посещено планет в игре")},
    {50, N_("объединено кораблей в игре")},
    {51, N_("максимальная сила у корабля в игре")},
    {53, N_("Отравлено планет в игре")},
    {54, N_("захвачено планет в игре")},
    {55, N_("ремонтных фабрик создано в игре")},
    {56, N_("планет очищено в игре")},
    {57, N_("боссов побеждено")},
    {58, N_("столиц создано")},
};

const std::string kUnknown = "unknown";

// Counters come from save files and the editor, so their sums may exceed
// 32 bits; they saturate instead of wrapping.
std::int32_t Saturate(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Every entry from 1 up gets the fallback first and the known names overwrite it, so the order of
// these steps matters.
void FillCounterKindNames() {
  CounterKindNames[0].clear();
  for (int i = 1; i < kCounterKindNameCount; ++i) CounterKindNames[static_cast<size_t>(i)] = kUnknown;
  for (const KindName& k : kKindNames) CounterKindNames[static_cast<size_t>(k.kind)] = k.text;
  CounterKindNames[26] = "X---------X";
}

const std::string& CounterKindName(int kind) {
  if (kind < 0 || kind >= kCounterKindNameCount) return kUnknown;
  return CounterKindNames[static_cast<size_t>(kind)];
}

// The product is formed in 64 bits, so 5000 times a large value cannot overflow. Kind 8 scores a
// flat 300 because its value names an upgrade kind, not an amount. Kind 10 takes points away: a
// value of 3 gives -60. Kind 5, the stored score itself, falls to the default 0 and so never feeds
// back into a new score.
long long TAchievements::ScoreWeight(int kind, int value) {
  const long long v = value;
  switch (kind) {
    case 3: return 2 * v;
    case 4: return v;
    case 6: return v;
    case 7: return 4 * v;
    case 8: return 300;
    case 9: return v;
    case 10: return -20 * v;
    case 13: return 20 * v;
    case 15: return v;
    case 30: return 5 * v;
    case 31: return 100 * v;
    case 32: return 5 * v;
    case 33: return 3 * v;
    case 34: return 5000 * v;
    case 35: return 50 * v;
    default: return 0;
  }
}

int TAchievements::Find(int levelSlot, int kind) const {
  for (int i = 0; i < kCounterSlots; ++i) {
    const auto& c = items[static_cast<size_t>(i)];
    if (c && c->levelSlot == levelSlot && c->kind == kind) return i;
  }
  return -1;
}

// Does not look for an existing counter of the same level and kind; callers that need one counter
// per pair call Find first.
bool TAchievements::NewCounter(int levelSlot, int kind, int value) {
  if (value == 0) return false;
  for (auto& slot : items) {
    if (slot) continue;
    slot = std::make_unique<TAchievement>();
    slot->Init(levelSlot, kind, value);
    return true;
  }
  return false;
}

void TAchievements::AddTo(int levelSlot, int kind, int amount) {
  const int i = Find(levelSlot, kind);
  if (i < 0)
    NewCounter(levelSlot, kind, amount);
  else
    items[static_cast<size_t>(i)]->AddTo(amount);
}

void TAchievements::RaiseTo(int levelSlot, int kind, int value) {
  const int i = Find(levelSlot, kind);
  if (i < 0)
    NewCounter(levelSlot, kind, value);
  else
    items[static_cast<size_t>(i)]->RaiseTo(value);
}

// A missing counter takes the value as it stands instead of counting as 0, since a minimum that
// started at 0 could never record a positive value.
void TAchievements::LowerTo(int levelSlot, int kind, int value) {
  const int i = Find(levelSlot, kind);
  if (i < 0)
    NewCounter(levelSlot, kind, value);
  else
    items[static_cast<size_t>(i)]->LowerTo(value);
}

int TAchievements::CountOfKind(int kind) const {
  int n = 0;
  for (const auto& c : items)
    if (c && c->kind == kind) ++n;
  return n;
}

// The search starts at 0, so a kind with no counters, or with negative values alone, answers 0.
int TAchievements::MaxOfKind(int kind) const {
  int best = 0;
  for (const auto& c : items)
    if (c && c->kind == kind && c->value > best) best = c->value;
  return best;
}

// The sum starts at -1: values 60 and 41 give 100, and a kind with no counters gives -1. The
// 64-bit sum is clamped only at the end.
int TAchievements::SumOfKindLessOne(int kind) const {
  long long sum = -1;
  for (const auto& c : items)
    if (c && c->kind == kind) sum += c->value;
  return Saturate(sum);
}

int TAchievements::FindUnlock(int upgradeKind) const {
  for (int i = 0; i < kCounterSlots; ++i) {
    const auto& c = items[static_cast<size_t>(i)];
    if (c && c->kind == 8 && c->value == upgradeKind) return i;
  }
  return -1;
}

int TAchievements::ValueOr(int levelSlot, int kind, int otherwise) const {
  const int i = Find(levelSlot, kind);
  return i < 0 ? otherwise : items[static_cast<size_t>(i)]->value;
}

int TAchievements::ScoreLevel(int levelSlot) {
  long long sum = 0;
  for (const auto& c : items)
    if (c && c->levelSlot == levelSlot) sum += ScoreWeight(c->kind, c->value);
  const int score = Saturate(sum);
  if (informer) informer->AddInfo(Say("получено очков {1}", score));
  // RaiseTo keeps the better of the old and new score, while the caller still gets this battle's
  // own. A negative score is stored only if the level has no score yet.
  if (score != 0) RaiseTo(levelSlot, 5, score);
  return score;
}

// Adds one to the first kind-1 counter, whatever its level, or makes one at level -1. The totals
// that follow are recomputed from the per-level counters, and none of the kinds written is also a
// source, so repeated calls do not compound them.
void TAchievements::CountVictory() {
  bool counted = false;
  for (auto& c : items) {
    if (!c || c->kind != 1) continue;
    if (c->value < INT32_MAX) c->AddTo(1);
    if (informer) informer->AddInfo(Say("победы {1}", c->value));
    counted = true;
    break;
  }
  if (!counted) AddTo(-1, 1, 1);

  long long sum = 0;
  for (const auto& c : items)
    if (c && c->kind == 5) sum += c->value;
  const int s = Saturate(sum);
  // With no score on any level, or scores that cancel out, the victory stays counted but the
  // totals are left as they were.
  if (s == 0) return;
  RaiseTo(-1, 2, s);

  // A source kind without counters yields -1, and RaiseTo then creates a total of -1, so a reader
  // must test the value and not just that the counter exists. A result of 0 creates nothing.
  RaiseTo(-1, 45, SumOfKindLessOne(3));
  RaiseTo(-1, 60, SumOfKindLessOne(4));
  RaiseTo(-1, 46, SumOfKindLessOne(7));
  RaiseTo(-1, 48, SumOfKindLessOne(13));
  RaiseTo(-1, 50, SumOfKindLessOne(15));
  RaiseTo(-1, 51, MaxOfKind(16));
  RaiseTo(-1, 57, SumOfKindLessOne(34));
  RaiseTo(-1, 53, SumOfKindLessOne(30));
  RaiseTo(-1, 54, SumOfKindLessOne(31));
  RaiseTo(-1, 55, SumOfKindLessOne(32));
  RaiseTo(-1, 56, SumOfKindLessOne(33));
  RaiseTo(-1, 58, SumOfKindLessOne(35));
  RaiseTo(-1, 59, SumOfKindLessOne(37));
}

int TAchievements::CountMinusOne() const {
  int n = 0;
  for (const auto& c : items)
    if (c && c->kind >= 0) ++n;
  return n - 1;
}

// The index of the last record SaveCounterRecords will write, counting from 0: 5 counters give 0,
// 6 give 1, and none gives -1. Both skip negative kinds, and must go on agreeing on that.
int TAchievements::CounterRecordHigh() const {
  const int n = CountMinusOne() + 1;
  return n == 0 ? -1 : (n - 1) / kTriplesPerRecord;
}

namespace {

// The five triples lie 12 bytes apart from offset 12, so the third starts at 36. Presetting each
// kind to -1 lets the loader skip the places a part-filled record leaves over.
void StartCounterRecord(TDFileRec& rec) {
  rec.Clear();
  rec.SetByte(8, kCounterRecordKind);
  for (int k = 0; k < kTriplesPerRecord; ++k) rec.SetInt(12 + 12 * k, -1);
}

}  // namespace

void TAchievements::SaveCounterRecords() const {
  TDFileRec rec;
  StartCounterRecord(rec);
  int filled = 0;
  int total = 0;
  for (const auto& c : items) {
    if (!c || c->kind < 0) continue;
    const auto t = c->ToTriple();
    rec.SetInt(12 + 12 * filled, t[0]);
    rec.SetInt(16 + 12 * filled, t[1]);
    rec.SetInt(20 + 12 * filled, t[2]);
    ++filled;
    ++total;
    if (filled == kTriplesPerRecord) {
      WriteFileRec(rec);
      StartCounterRecord(rec);
      filled = 0;
    }
  }
  // Writes the part-filled last record: 7 counters make one full record and one with two triples.
  // An empty remainder writes nothing.
  if (filled > 0) WriteFileRec(rec);
  debugText += Format(Tr(" достижений {1}"), total);
}

int TAchievements::LoadCounterRecord(const TDFileRec& rec) {
  int made = 0;
  for (int k = 0; k < kTriplesPerRecord; ++k) {
    const int kind = rec.GetInt(12 + 12 * k);
    // -1 marks an unused slot; no other negative kind is ever written.
    if (kind < 0) continue;
    // Counters go on counting: their values are kept far from the 32-bit
    // limit (common/fileRanges.h).
    const int value = rec.GetIntIn(20 + 12 * k, -fileRange::kCount, fileRange::kCount);
    if (NewCounter(rec.GetInt(16 + 12 * k), kind, value)) ++made;
  }
  return made;
}

namespace {
// Both halves pass through 32-bit unsigned first; otherwise a negative kind would sign-extend over
// the level's half of the key.
std::uint64_t CounterKey(int levelSlot, int kind) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(levelSlot)) << 32u) |
         static_cast<std::uint32_t>(kind);
}
}  // namespace

// Keeps a reference to the table, which must outlive the index. Counters added or removed later
// are not seen.
TCounterIndex::TCounterIndex(const TAchievements& table) : table_(table) {
  for (int i = 0; i < kCounterSlots; ++i)
    if (const auto& c = table.items[static_cast<size_t>(i)]) keys_.emplace_back(CounterKey(c->levelSlot, c->kind), i);
  std::sort(keys_.begin(), keys_.end());
}

int TCounterIndex::Find(int levelSlot, int kind) const {
  const std::uint64_t key = CounterKey(levelSlot, kind);
  // Slots are never negative, so searching with slot -1 lands just before the pair's lowest slot,
  // the one TAchievements::Find would return.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), std::make_pair(key, -1));
  return at != keys_.end() && at->first == key ? at->second : -1;
}
