/*
 * Counts and cuts UTF-8 text by code point; Utf8Left and Utf8Mid get their byte positions from
 * Utf8ByteOffset, which stops on first bytes, so well-formed characters stay whole.
 */
#include "Utf8.h"

namespace {
// Later bytes of a character look like 10xxxxxx: "Я" is D0 AF, and just D0 counts.
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::size_t Utf8ByteOffset(std::string_view s, std::size_t i) {
  std::size_t chars = 0;
  for (std::size_t b = 0; b < s.size(); ++b) {
    if (!IsContinuation(static_cast<unsigned char>(s[b]))) {
      if (chars == i) return b;
      ++chars;
    }
  }
  return s.size();
}

std::string Utf8Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, Utf8ByteOffset(s, n))); }

std::string Utf8Mid(std::string_view s, std::size_t from, std::size_t count) {
  const std::size_t a = Utf8ByteOffset(s, from);
  const std::size_t b = Utf8ByteOffset(s, from + count);
  return std::string(s.substr(a, b - a));
}
