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
// The system's local date-time.
TDateTime SystemNow();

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
