/*
 * Fills the numbered places of a format in one pass from left to right. Inserted arguments go
 * straight to the output and are not scanned again, so braces inside an argument stay as they are.
 */
#include "Format.h"

#include <algorithm>

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    // The words up to the next "{" go in at once.
    const std::size_t brace = std::min(format.find('{', i), format.size());
    if (brace > i) {
      out.append(format.substr(i, brace - i));
      // The loop's own ++i then lands on the brace, or ends the loop when none is left.
      i = brace - 1;
      continue;
    }
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // {N}: one digit 1..9, then "}".
    if (c == '{' && i + 2 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9' && format[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(format[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        i += 2;
        continue;
      }
    }
    out += c;
  }
  return out;
}
