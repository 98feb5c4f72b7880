#pragma once
// UTF-8 helpers: the game counts characters, not bytes, when it cuts texts.
#include <cstddef>
#include <string>
#include <string_view>

// Number of characters (code points) in a UTF-8 string.
std::size_t Utf8Length(std::string_view s);
// The first n characters of s.
std::string Utf8Left(std::string_view s, std::size_t n);
// Characters [from, from + count) of s (0-based); clipped to the string.
std::string Utf8Mid(std::string_view s, std::size_t from, std::size_t count);
// Byte offset of character index i (s.size() when past the end).
std::size_t Utf8ByteOffset(std::string_view s, std::size_t i);
