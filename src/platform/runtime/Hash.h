#pragma once
// FNV-1a, 64 bits: a small, fast hash of byte runs that gives the same value
// on every machine. Replays compare the battle's state with it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class TFnv64 {
 public:
  void Add(const std::uint8_t* bytes, std::size_t n) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::size_t i = 0;
    // Eight bytes a round, in order (the same value): a build that
    // instruments every loop test (the fuzz build) tests once per eight.
    for (; i + 8 <= n; i += 8) {
      std::uint64_t v = value_;
      v = (v ^ bytes[i]) * kPrime;
      v = (v ^ bytes[i + 1]) * kPrime;
      v = (v ^ bytes[i + 2]) * kPrime;
      v = (v ^ bytes[i + 3]) * kPrime;
      v = (v ^ bytes[i + 4]) * kPrime;
      v = (v ^ bytes[i + 5]) * kPrime;
      v = (v ^ bytes[i + 6]) * kPrime;
      v = (v ^ bytes[i + 7]) * kPrime;
      value_ = v;
    }
    for (; i < n; ++i) value_ = (value_ ^ bytes[i]) * kPrime;
  }
  // An integer as four little-endian bytes, whatever the machine.
  void AddInt(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8u),
                               static_cast<std::uint8_t>(u >> 16u), static_cast<std::uint8_t>(u >> 24u)};
    Add(b, 4);
  }
  // A float by its bits (every machine the game runs on stores IEEE floats).
  void AddFloat(float v) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    AddInt(bits);
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// A hash as sixteen lower-case hexadecimal digits.
inline std::string HashText(std::uint64_t h) {
  static const char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4u) s[static_cast<std::size_t>(i)] = digits[h & 15u];
  return s;
}
