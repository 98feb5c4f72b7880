#pragma once
// Whole-sentence formats with numbered places: "Не хватает кораблей: {1}",
// "{2} ships at {1}". A translation may put the places in any order and
// use each as often as it needs; "{{" writes "{". A place without an
// argument ({0}, {7} with three arguments, "{x") is written as it stands.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

namespace formatdetail {
inline std::string_view Piece(const std::string& s) { return s; }
inline std::string_view Piece(std::string_view s) { return s; }
inline std::string_view Piece(const char* s) { return s; }
// Keeps a number's text alive while the format is filled.
template <class T>
decltype(auto) Hold(const T& v) {
  if constexpr (std::is_integral_v<T>)
    return std::to_string(v);
  else
    return (v);
}
}  // namespace formatdetail

// The format with {1}, {2}, ... replaced by the arguments: texts as they
// are, whole numbers in decimals.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
  return [&](const auto&... held) {
    return FormatText(format, {formatdetail::Piece(held)...});
  }(formatdetail::Hold(args)...);
}
