/*
 * Keeps a loss count for each star-map level and carries the counts to and from a small text file.
 * Note raises a count and Lost reads it, both by 0-based slot, while the file numbers levels from
 * 1. Save writes what Format builds and Load hands the file's text to Parse, so the two must agree
 * on the line layout. Parse collects into a local array and replaces the counts only once the
 * whole text has passed.
 */
#include "LossCounts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/runtime/SmallTextFile.h"

namespace {
// A count beyond this is a damaged file, not a player's persistence.
constexpr int kMostLosses = 1000000;
// Larger files are not ours: 111 short lines and a header.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

// The word must be used up to its last character, so "2x", an empty word and an overflowing number
// fail. out is written only on success.
bool ParseNumber(std::string_view word, int lo, int hi, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

int TLossCounts::Lost(int slot) const {
  return slot >= 0 && slot < kReplayLevels ? lost_[static_cast<size_t>(slot)] : 0;
}

// Stops counting at kMostLosses, the highest count Parse accepts, so that Save cannot write a line
// the next Load would refuse.
void TLossCounts::Note(int slot) {
  if (slot >= 0 && slot < kReplayLevels && lost_[static_cast<size_t>(slot)] < kMostLosses)
    lost_[static_cast<size_t>(slot)] += 1;
}

std::string TLossCounts::Format() const {
  std::string text = "zemtar-losses " + std::to_string(kLossFileVersion) + "\n";
  // Levels without a loss get no line; Parse starts from zeros, so they come back as 0.
  for (int slot = 0; slot < kReplayLevels; ++slot)
    if (lost_[static_cast<size_t>(slot)] > 0)
      text += "level " + std::to_string(slot + 1) + " lost " + std::to_string(lost_[static_cast<size_t>(slot)]) + "\n";
  return text;
}

bool TLossCounts::Parse(std::string_view text, std::string& error) {
  std::array<int, kReplayLevels> read{};
  int lineNo = 0;
  size_t at = 0;
  bool header = false;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> words;
    for (size_t w = 0; w < line.size();) {
      // For the last word find gives npos, which min turns into the line's length. Every space
      // ends a word, so two in a row make an empty word and the line is refused.
      const size_t space = std::min(line.find(' ', w), line.size());
      words.push_back(line.substr(w, space - w));
      w = space + 1;
    }
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!header) {
      int version = 0;
      if (words.size() != 2 || words[0] != "zemtar-losses" || !ParseNumber(words[1], 1, 1000000, version))
        return error = where + "not a file of losses", false;
      if (version > kLossFileVersion)
        return error = where + "version " + std::to_string(version) + " is newer than this game's", false;
      header = true;
      continue;
    }
    int level = 0, count = 0;
    if (words.size() != 4 || words[0] != "level" || words[2] != "lost" ||
        !ParseNumber(words[1], 1, kReplayLevels, level) || !ParseNumber(words[3], 0, kMostLosses, count))
      return error = where + "expected 'level 1..111 lost COUNT'", false;
    // Slots are one below the file's numbers: "level 7 lost 2" sets read[6] to 2. A level named
    // twice keeps its last count.
    read[static_cast<size_t>(level - 1)] = count;
  }
  if (!header) return error = "the file is empty", false;
  lost_ = read;
  return true;
}

bool TLossCounts::Load(const std::string& path, std::string& error) {
  std::string text;
  bool missing = false;
  if (!ReadSmallTextFile(path, kMostBytes, "a file of losses", text, missing, error)) return false;
  if (missing) return true;
  if (!Parse(text, error)) return error = path + ": " + error, false;
  return true;
}

bool TLossCounts::Save(const std::string& path, std::string& error) const {
  return WriteFileDurably(path, Format(), error);
}
