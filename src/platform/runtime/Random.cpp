#include "Random.h"

#include <cstring>

#include "Clock.h"

namespace {
// PCG32 (XSH RR): small, fast and with good statistical quality.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;
  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  void Seed(std::uint64_t seed) {
    state = 0;
    inc = (0x14057b7ef767814fULL << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};
Pcg32 generator;
Pcg32 cosmetic;

int Draw(Pcg32& g, int n) {
  if (n <= 0) return 0;
  // Multiply-shift keeps the draw unbiased enough for a game and is branch free.
  return static_cast<int>((static_cast<std::uint64_t>(g.Next()) * static_cast<std::uint64_t>(n)) >> 32u);
}

std::uint64_t ClockBits() {
  const double now = Now();
  std::uint64_t bits = 0;
  std::memcpy(&bits, &now, sizeof bits);
  return bits;
}

// SplitMix64's finaliser: spreads every bit of its input over the result.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31u);
}
}  // namespace

int rnd(int n) { return Draw(generator, n); }

int cosmeticRnd(int n) { return Draw(cosmetic, n); }

double rnd() { return generator.Next() * (1.0 / 4294967296.0); }

void SetRandomSeed(std::uint64_t seed) { generator.Seed(seed); }

void Randomize() {
  const std::uint64_t bits = ClockBits();
  generator.Seed(bits);
  cosmetic.Seed(Mix(bits));
}

namespace {
// Seeds drawn so far: two battles started within the same millisecond
// still differ.
std::uint64_t freshSeedsDrawn = 0;
}  // namespace

std::uint64_t FreshSeed() {
  freshSeedsDrawn += 1;
  // Kept below 2^63 so that the seed reads back as a signed whole number too.
  return Mix(ClockBits() ^ Mix(freshSeedsDrawn)) >> 1u;
}

void RestartFreshSeeds() { freshSeedsDrawn = 0; }

TRandomState BattleRandomState() { return {generator.state, generator.inc}; }

void SetBattleRandomState(const TRandomState& s) {
  generator.state = s.state;
  generator.inc = s.inc;
}
