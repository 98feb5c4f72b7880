#pragma once
// The wall clock seam. Time is a date-time in days since 30 December 1899
// (whole part the date, fraction the time of day), as the game's files and
// timers count it. Tests and tools replace the source with a fixed or
// simulated clock.
#include <functional>
#include <string>

using TDateTime = double;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMsPerDay = 86400000.0;

// The current date-time from the installed source.
TDateTime Now();
// Installs a clock source; an empty function restores the system clock.
void SetClockSource(std::function<TDateTime()> source);

// The game clock: the time of the battle's rules (the battle clock, the
// computer opponent's waits). It starts from the wall clock (Now) when the
// program first reads it and advances exactly one world tick, 50 ms, each
// time the world steps, so a battle keeps its timings however fast its
// frames are drawn and plays back exactly. The sound repeat limit and the
// timing read-out stay on the wall clock.
constexpr int kWorldTickMs = 50;
TDateTime GameNow();
// One or more world ticks have passed.
void AdvanceGameClock(int ticks = 1);
// The game clock reads `start` and counts ticks from there; a recorded
// battle starts its clock from a whole millisecond so that playback, which
// starts from the same one, computes the same date-times.
void SetGameClock(TDateTime start);
// A date-time as whole milliseconds since the date-time epoch, and back.
long long DateTimeToMs(TDateTime t);
TDateTime MsToDateTime(long long ms);
// The system's local date-time.
TDateTime SystemNow();
// A steady count of milliseconds from an arbitrary start, which never goes
// back: the pace of network battles and their timeouts.
long long SteadyMs();

struct TDateParts {
  int year, month, day, hour, minute, second, millisecond;
};
TDateParts DecodeDateTime(TDateTime t);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);
// Whole seconds between two date-times (absolute difference, truncated).
long long SecondsBetween(TDateTime a, TDateTime b);
// Millisecond component (0..999) of a span given in days; spans of a second
// or more wrap.
int SpanMs(TDateTime span);
