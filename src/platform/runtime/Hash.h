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
    for (std::size_t i = 0; i < n; ++i) {
      value_ ^= bytes[i];
      value_ *= 0x100000001b3ULL;
    }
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
