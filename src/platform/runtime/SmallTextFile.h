#pragma once
// A small text file of ours read whole (hints seen, losses per level): a
// missing file is no fault (`missing` is set), one larger than `most` bytes
// is refused, so that a damaged or foreign file cannot make the game read
// without bound.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline bool ReadSmallTextFile(const std::string& path, std::uintmax_t most, const std::string& what, std::string& text,
                              bool& missing, std::string& error) {
  std::error_code ec;
  missing = !std::filesystem::exists(path, ec);
  if (missing) return true;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return error = path + ": " + ec.message(), false;
  if (size > most) return error = path + ": too large for " + what, false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = path + ": cannot be read", false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
