/*
 * Turns calendar fields and system time into day-count doubles and back, and keeps two clocks. Now
 * asks the installed source, or SystemNow when there is none. The game clock calls Now once, on
 * first use, and from then on moves by counted ticks alone, unless SetGameClock gives it a new
 * origin. Encoding and decoding both go through whole days since 1970, shifted by kUnixEpochDays.
 * The source and the game clock are plain shared state without locking.
 */
#include "Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// Built on first call, so a source can be installed even during static initialisation.
std::function<TDateTime()>& Source() {
  static std::function<TDateTime()> source;
  return source;
}

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;

// Civil date to days since 1970-01-01 (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
  // + 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Division truncates toward zero, so negative days are shifted first to get the floor.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // Taken from the same reading as the seconds, so the two parts belong together.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>(ms));
}

TDateTime Now() {
  auto& source = Source();
  return source ? source() : SystemNow();
}

void SetClockSource(std::function<TDateTime()> source) { Source() = std::move(source); }

namespace {
struct TGameClock {
  bool started = false;
  TDateTime origin = 0;
  long long ticks = 0;
};
TGameClock& GameClock() {
  static TGameClock clock;
  // Whichever game clock function runs first fixes the origin, even when SetGameClock then
  // replaces it.
  if (!clock.started) {
    clock.started = true;
    clock.origin = Now();
  }
  return clock;
}
}  // namespace

TDateTime GameNow() {
  const TGameClock& c = GameClock();
  // Computed from the count rather than summed, so that the same start and
  // count always give the same date-time.
  return c.origin + static_cast<double>(c.ticks * kWorldTickMs) / kMsPerDay;
}

void AdvanceGameClock(int ticks) { GameClock().ticks += ticks; }

void SetGameClock(TDateTime start) {
  TGameClock& c = GameClock();
  c.origin = start;
  c.ticks = 0;
}

long long DateTimeToMs(TDateTime t) { return std::llround(t * kMsPerDay); }

TDateTime MsToDateTime(long long ms) { return static_cast<double>(ms) / kMsPerDay; }

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) +
                      kUnixEpochDays;
  const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
  return days + ms / kMsPerDay;
}

TDateParts DecodeDateTime(TDateTime t) {
  TDateParts p{};
  double whole = std::floor(t);
  long long ms = std::llround((t - whole) * kMsPerDay);
  // Rounding can reach a full day: 23:59:59.9996 becomes 86400000 ms, which must read as
  // 00:00:00.000 of the next day, not hour 24.
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    whole += 1.0;
  }
  CivilFromDays(static_cast<long long>(whole - kUnixEpochDays), p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

long long SecondsBetween(TDateTime a, TDateTime b) {
  // A small epsilon keeps exact whole seconds from truncating to one less.
  return static_cast<long long>(std::fabs(a - b) * kSecondsPerDay + 1e-7);
}

int SpanMs(TDateTime span) {
  // The sign is dropped before rounding, so -1.25 s gives 250.
  long long ms = std::llround(std::fabs(span) * kMsPerDay);
  return static_cast<int>(ms % 1000);
}

long long SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
