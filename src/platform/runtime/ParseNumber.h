#pragma once
// A whole number read from a command-line word or a text field: the whole
// word in base 10, within lo..hi.
#include <cerrno>
#include <cstdlib>
#include <string>

inline bool ParseLong(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}
