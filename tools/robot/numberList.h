#pragma once
// Lists of whole numbers on the robot's command lines and in its tables.
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/ParseNumber.h"

// "1-20,35": numbers and ranges, each within lo..hi, every range ascending.
template <typename Number>
bool ParseNumberList(const std::string& text, long long lo, long long hi, std::vector<Number>& out) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto dash = item.find('-');
    long long first = 0, last = 0;
    if (!ParseLong(item.substr(0, dash), lo, hi, first)) return false;
    if (!ParseLong(dash == std::string::npos ? item : item.substr(dash + 1), lo, hi, last)) return false;
    if (first > last) return false;
    for (long long n = first; n <= last; ++n) out.push_back(static_cast<Number>(n));
  }
  return !out.empty();
}

// "4,29": the numbers with commas, "-" for none (built by appending: g++ 12
// warns falsely about "literal" + temporary).
inline std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string s;
  for (const int n : numbers) {
    if (!s.empty()) s += ',';
    s += std::to_string(n);
  }
  return s.empty() ? "-" : s;
}
