// The campaign's statistic counters: the update rules, the level score, the
// whole-game totals of a victory, and the counter records of a save file.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "campaign/DAchievements.h"
#include "campaignFixture.h"
#include "common/DConstants.h"
#include "text/DInformer.h"

namespace {

// Exercises a table of counters keyed by level and kind, where level -1 holds the totals of the
// whole game. The tests fill it through its own calls or by placing items straight into slots,
// then read it back with Find and Value. The table is new for each test, but the informer outlives
// them, so SetUp blanks its messages; otherwise HasMessage could find a text left by an earlier
// test.
class CountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    for (auto& m : informer->messages) m = TDInfTextR{};
  }
  // An absent counter reads as INT_MIN, because -1 and 0 are values a test may expect to find
  // stored.
  int Value(int level, int kind) const {
    const int i = t.Find(level, kind);
    return i < 0 ? INT_MIN : t.items[static_cast<size_t>(i)]->value;
  }
  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }
  TAchievements t;
};

TEST_F(CountersTest, RaiseKeepsTheLargerAndLowerTheSmaller) {
  t.RaiseTo(3, 7, 10);
  t.RaiseTo(3, 7, 5);
  EXPECT_EQ(Value(3, 7), 10);
  t.LowerTo(3, 11, 90);
  t.LowerTo(3, 11, 120);
  EXPECT_EQ(Value(3, 11), 90);
  t.AddTo(-1, 1, 2);
  t.AddTo(-1, 1, 3);
  EXPECT_EQ(Value(-1, 1), 5);
  // Zero creates nothing; one counter per (level, kind); first empty slot.
  t.RaiseTo(4, 7, 0);
  EXPECT_EQ(t.Find(4, 7), -1);
  // Slots 0 to 2 hold (3, 7), (3, 11) and (-1, 1). Emptying slot 0 makes it the first free one, so
  // (8, 3) lands there, and the three counters give a CountMinusOne of 2.
  t.items[0].reset();
  t.NewCounter(8, 3, 1);
  EXPECT_EQ(t.Find(8, 3), 0);
  EXPECT_EQ(t.CountMinusOne(), 2);
}

TEST_F(CountersTest, AFullTableIgnoresNewCountersButUpdatesOld) {
  // The level runs from 0 to 110 and the kind rises by one after each round, so no pair repeats
  // and every slot is taken. The first pair, (0, 100), is the one raised below.
  for (int i = 0; i < kCounterSlots; ++i) t.NewCounter(i % 111, 100 + i / 111, 1);
  t.NewCounter(-1, 1, 5);
  EXPECT_EQ(t.Find(-1, 1), -1);
  t.RaiseTo(0, 100, 9);
  EXPECT_EQ(Value(0, 100), 9);
}

TEST_F(CountersTest, KindQueries) {
  // An empty sum is 0, less one -1; with the counters below it is 10 + 7 - 1 = 16.
  EXPECT_EQ(t.SumOfKindLessOne(3), -1);
  EXPECT_EQ(t.MaxOfKind(16), 0);
  t.NewCounter(0, 3, 10);
  t.NewCounter(5, 3, 7);
  t.NewCounter(2, 16, -4);
  t.NewCounter(1, 8, 41);
  t.NewCounter(2, 8, 29);
  EXPECT_EQ(t.SumOfKindLessOne(3), 16);
  EXPECT_EQ(t.MaxOfKind(16), 0);  // nothing above 0
  EXPECT_EQ(t.CountOfKind(8), 2);
  // FindUnlock searches the kind-8 counters by value and returns the slot: 29 belongs to the fifth
  // counter made, in slot 4.
  EXPECT_EQ(t.FindUnlock(29), 4);
  EXPECT_EQ(t.FindUnlock(30), -1);
}

TEST_F(CountersTest, ScoreAddsTheWeightsOfTheLevelsCounters) {
  t.NewCounter(4, 3, 10);
  t.NewCounter(4, 7, 5);
  t.NewCounter(4, 8, 42);
  t.NewCounter(4, 10, 1);
  t.NewCounter(5, 7, 1000);  // another level
  t.NewCounter(4, 2, 99);    // a kind without weight
  t.ScoreLevel(4);
  // The score is itself stored as a counter, kind 5 of the level.
  EXPECT_EQ(Value(4, 5), 320);
  EXPECT_TRUE(HasMessage("получено очков 320"));
  // A replay with a lower score keeps the best one.
  TAchievements low;
  low.NewCounter(4, 5, 500);
  low.NewCounter(4, 3, 1);
  low.ScoreLevel(4);
  EXPECT_EQ(low.ValueOr(4, 5, 0), 500);
  // A score of 0 is shown but stores nothing.
  TAchievements none;
  none.ScoreLevel(9);
  EXPECT_TRUE(HasMessage("получено очков 0"));
  EXPECT_EQ(none.Find(9, 5), -1);
}

TEST_F(CountersTest, HugeCountersSaturateInsteadOfWrapping) {
  t.NewCounter(1, 34, 1000000);  // 5000 each: far beyond 32 bits
  // 1000000 * 5000 is 5000000000, above the 2147483647 an int can hold, so the score must be
  // summed in a wider type and then clamped.
  t.ScoreLevel(1);
  EXPECT_EQ(Value(1, 5), INT32_MAX);
  t.NewCounter(2, 3, INT32_MAX);
  t.NewCounter(3, 3, INT32_MAX);
  EXPECT_EQ(t.SumOfKindLessOne(3), INT32_MAX);
}

TEST_F(CountersTest, FirstAndSecondVictory) {
  t.CountVictory();
  EXPECT_EQ(Value(-1, 1), 1);
  // The first victory is counted without a message; the count is announced from the second on.
  EXPECT_FALSE(HasMessage("победы 1"));
  EXPECT_EQ(t.Find(-1, 2), -1);  // no score yet: no totals
  t.CountVictory();
  EXPECT_EQ(Value(-1, 1), 2);
  EXPECT_TRUE(HasMessage("победы 2"));
}

TEST_F(CountersTest, VictoryTotalsAreSumsLessOneAndOnlyRise) {
  t.NewCounter(0, 3, 10);
  t.NewCounter(0, 5, 50);
  t.NewCounter(0, 16, 123);
  t.CountVictory();
  // The kind-5 scores are totalled as they are, 50, while the kind-3 sum goes in less one, 10 - 1
  // = 9.
  EXPECT_EQ(Value(-1, 2), 50);
  EXPECT_EQ(Value(-1, 45), 9);
  EXPECT_EQ(Value(-1, 60), -1);  // no kind-4 counter anywhere
  EXPECT_EQ(Value(-1, 51), 123);
  EXPECT_EQ(Value(-1, 59), -1);
  // A smaller sum later leaves the totals where they were.
  t.items[static_cast<size_t>(t.Find(0, 3))]->value = 2;
  t.items[static_cast<size_t>(t.Find(0, 5))]->value = 20;
  t.CountVictory();
  EXPECT_EQ(Value(-1, 45), 9);
  EXPECT_EQ(Value(-1, 2), 50);
  EXPECT_EQ(Value(-1, 1), 2);
}

TEST_F(CountersTest, RecordCountFollowsTheCounters) {
  const struct {
    int counters;
    int high;
  } cases[] = {{0, -1}, {1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}};
  for (const auto& c : cases) {
    TAchievements table;
    for (int i = 0; i < c.counters; ++i) table.NewCounter(i, 3, i + 1);
    table.NewCounter(50, -7, 1);  // a negative kind is never written
    // The result is the index of the last record, five counters to a record, or -1 for none. With
    // five counters the negative kind would be a sixth and give 1 if it were counted; the expected
    // 0 shows it is not.
    EXPECT_EQ(table.CounterRecordHigh(), c.high) << c.counters;
  }
}

TEST_F(CountersTest, CounterRecordsRoundTrip) {
  TScratchDir dir;
  // No record at all, one exactly full, and one counter spilling into a second.
  for (const int n : {0, 5, 6}) {
    SCOPED_TRACE(n);
    TAchievements table;
    for (int i = 0; i < n; ++i) table.NewCounter(i - 1, i + 3, 100 * i - 7);
    table.NewCounter(3, -2, 8);
    OpenRecFileWrite("counters.rec");
    table.SaveCounterRecords();
    CloseRecFile();
    EXPECT_EQ(std::filesystem::file_size("counters.rec"), static_cast<std::uintmax_t>(kRecSize * (table.CounterRecordHigh() + 1)));
    TAchievements loaded;
    OpenRecFileRead("counters.rec");
    TDFileRec rec;
    int records = 0;
    while (!RecFileEof()) {
      ReadFileRec(rec);
      EXPECT_EQ(rec.Kind(), 4);
      if (records == 1) {  // six counters: one triple, four unused slots
        // A record holds five triples of kind, level and value, 12 bytes each from offset 12; a
        // kind of -1 marks an unused one.
        for (int k = 1; k < 5; ++k) EXPECT_EQ(rec.GetInt(12 + 12 * k), -1);
      }
      loaded.LoadCounterRecord(rec);
      ++records;
    }
    CloseRecFile();
    // Zero needs its own case: (0 - 1) / 5 truncates to 0 in C++, which would give one record.
    EXPECT_EQ(records, n == 0 ? 0 : (n - 1) / 5 + 1);
    EXPECT_EQ(loaded.CountMinusOne(), n - 1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(loaded.ValueOr(i - 1, i + 3, INT_MIN), 100 * i - 7);
  }
}

TEST_F(CountersTest, UnusedAndNegativeKindsInARecordAreSkipped) {
  TDFileRec rec;
  rec.SetByte(8, 4);
  // The gaps come before, between and after the used triples, so loading must skip them and go on,
  // not stop at the first.
  const int kinds[5] = {-1, 3, -5, 7, -1};
  for (int k = 0; k < 5; ++k) {
    rec.SetInt(12 + 12 * k, kinds[k]);
    rec.SetInt(16 + 12 * k, k);
    rec.SetInt(20 + 12 * k, 10 + k);
  }
  t.LoadCounterRecord(rec);
  EXPECT_EQ(t.CountMinusOne(), 1);
  EXPECT_EQ(Value(1, 3), 11);
  EXPECT_EQ(Value(3, 7), 13);
}

// The star map looks its counters up in an index made once: it must answer
// as the table's own search does, the lowest slot first.
TEST_F(CountersTest, TheIndexFindsWhatTheTableFinds) {
  // Places a counter in a chosen slot, past NewCounter, which takes the first empty slot and so
  // could not set up the duplicate pair below.
  auto put = [&](int slot, int level, int kind) {
    t.items[static_cast<size_t>(slot)] = std::make_unique<TAchievement>();
    t.items[static_cast<size_t>(slot)]->Init(level, kind, 1);
  };
  put(900, 4, 8);
  put(12, 4, 8);  // the same pair in a lower slot
  put(2000, 110, 5);
  put(7, -1, 3);
  put(8, 3, -1);
  put(30, 0, 0);
  const TCounterIndex index(t);
  // The last three pairs are in no slot, so both searches must answer -1 for them.
  for (const auto& [level, kind] : {std::pair{4, 8}, {110, 5}, {-1, 3}, {3, -1}, {0, 0}, {4, 5}, {3, 8}, {-1, -1}})
    EXPECT_EQ(index.Find(level, kind), t.Find(level, kind)) << level << " " << kind;
  EXPECT_EQ(index.Find(4, 8), 12);
}

TEST(CounterKindNames, TableTexts) {
  FillCounterKindNames();
  EXPECT_EQ(CounterKindNames[0], "");
  EXPECT_EQ(CounterKindNames[1], "Общее количество побед");
  EXPECT_EQ(CounterKindNames[12], "время на прохождение уровня (обратный отсчёт) ");
  EXPECT_EQ(CounterKindNames[26], "X---------X");
  EXPECT_EQ(CounterKindNames[36], "unknown");
  EXPECT_EQ(CounterKindNames[58], "столиц создано");
  EXPECT_EQ(CounterKindNames[100], "unknown");
  // CounterKindName also takes numbers outside the table, on either side.
  EXPECT_EQ(CounterKindName(-3), "unknown");
  EXPECT_EQ(CounterKindName(101), "unknown");
}

}  // namespace
