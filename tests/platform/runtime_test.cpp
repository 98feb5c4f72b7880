/*
 * Checks rounding, random draws, the wall and game clocks and UTF-8 slicing against fixed
 * expectations. The seed, the clock source and the game clock are global state, so each test sets
 * what it relies on before reading it. Tests that replace the clock source pass null afterwards to
 * return to the real time.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Utf8.h"

TEST(Runtime, NintRoundsHalvesToEven) {
  struct Case {
    double x;
    int want;
  };
  // Ties go to the even neighbour: 1.5 and 2.5 both give 2, while 127.5 gives 128. 3.49 is no tie
  // and simply rounds down.
  for (const Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{3.49, 3},
                       Case{127.5, 128}, Case{77.5, 78}}) {
    EXPECT_EQ(nint(c.x), c.want) << c.x;
  }
}

TEST(Runtime, SeededGeneratorRepeatsAndStaysInRange) {
  SetRandomSeed(42);
  int a[50];
  for (int& v : a) v = rnd(7);
  SetRandomSeed(42);
  for (int v : a) EXPECT_EQ(rnd(7), v);
  for (int i = 0; i < 10000; ++i) {
    const int v = rnd(51);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 51);
    const double d = rnd();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // An empty range yields 0, though the bound is otherwise exclusive.
  EXPECT_EQ(rnd(0), 0);
}

TEST(Runtime, ClockEncodesDaysSince1899AndCanBeFixed) {
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 0, 0, 0, 0), 0.0);
  const TDateTime t = EncodeDateTime(2026, 12, 14, 9, 5, 3, 250);
  const TDateParts p = DecodeDateTime(t);
  EXPECT_EQ(p.year, 2026);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.day, 14);
  EXPECT_EQ(p.hour, 9);
  EXPECT_EQ(p.minute, 5);
  EXPECT_EQ(p.second, 3);
  EXPECT_EQ(p.millisecond, 250);
  SetClockSource([t] { return t; });
  EXPECT_DOUBLE_EQ(Now(), t);
  SetClockSource(nullptr);
  // Values count days, so this leaves nearly three years of slack for the machine's own clock.
  EXPECT_GT(Now(), t - 1000);
  EXPECT_EQ(SecondsBetween(t, t + 3.0 / kSecondsPerDay), 3);
  EXPECT_EQ(SpanMs(1.25 / kSecondsPerDay), 250);  // a span of a second or more wraps
  EXPECT_EQ(SpanMs(0.040 / kSecondsPerDay), 40);
}

// The game clock ignores the wall clock once set and goes exactly 50 ms a
// world tick; the cosmetic generator draws without moving the battle's.
TEST(Runtime, GameClockCountsWorldTicksAndCosmeticDrawsLeaveTheBattleAlone) {
  // The round trip leaves start on a whole millisecond, so the exact comparison with GameNow()
  // below can hold.
  const TDateTime start = MsToDateTime(DateTimeToMs(EncodeDateTime(2026, 12, 15, 9, 0, 0, 123)));
  SetGameClock(start);
  SetClockSource([] { return EncodeDateTime(2030, 1, 1, 0, 0, 0, 0); });
  EXPECT_EQ(GameNow(), start);
  // The default is one tick, so 1 + 19 = 20 ticks of 50 ms make the 1000 ms expected below.
  AdvanceGameClock();
  AdvanceGameClock(19);
  EXPECT_EQ(DateTimeToMs(GameNow()) - DateTimeToMs(start), 1000);
  AdvanceGameClock(20 * 3600);
  EXPECT_EQ(SecondsBetween(GameNow(), start), 3601);
  // The same start and count give the same bits, however they were reached.
  const TDateTime reached = GameNow();
  SetGameClock(start);
  AdvanceGameClock(20 * 3601);
  // Compared exactly: adding a fraction of a day per call would let rounding errors depend on the
  // number of calls.
  EXPECT_EQ(GameNow(), reached);
  SetClockSource(nullptr);

  SetRandomSeed(8);
  int plain[20];
  for (int& v : plain) v = rnd(1000);
  SetRandomSeed(8);
  for (const int v : plain) {
    // If both generators shared state, these three draws would shift the sequence recorded in
    // plain.
    for (int i = 0; i < 3; ++i) cosmeticRnd(20);
    EXPECT_EQ(rnd(1000), v);
  }
  EXPECT_NE(FreshSeed(), FreshSeed());
}

TEST(Runtime, Utf8CountsCharacters) {
  // Each Cyrillic letter takes two bytes, so these 15 characters occupy 29 bytes and a byte count
  // would fail.
  const std::string s = "Звёздное орудие";
  EXPECT_EQ(Utf8Length(s), 15u);
  EXPECT_EQ(Utf8Left(s, 8), "Звёздное");
  // Positions count from 0: the space is 8 and the second word starts at 9. A count past the end
  // is cut to what remains.
  EXPECT_EQ(Utf8Mid(s, 9, 100), "орудие");
  EXPECT_EQ(Utf8Left("abc", 10), "abc");
}
