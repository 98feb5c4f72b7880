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
}  // namespace

int rnd(int n) {
  if (n <= 0) return 0;
  // Multiply-shift keeps the draw unbiased enough for a game and is branch free.
  return static_cast<int>((static_cast<std::uint64_t>(generator.Next()) * static_cast<std::uint64_t>(n)) >> 32u);
}

double rnd() { return generator.Next() * (1.0 / 4294967296.0); }

void SetRandomSeed(std::uint64_t seed) { generator.Seed(seed); }

void Randomize() {
  const double now = Now();
  std::uint64_t bits = 0;
  std::memcpy(&bits, &now, sizeof bits);
  generator.Seed(bits);
}
