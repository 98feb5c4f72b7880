/*
 * Keeps a bounded set of hint names and stores it as text: a header line with a version, then one
 * "seen NAME" line per name. Load reads the file and hands it to Parse, Save writes what Format
 * returns, and both directions hold names to the same rules, so what Note accepts can be read
 * back.
 */
#include "HintsSeen.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/runtime/DurableFile.h"
#include "platform/runtime/SmallTextFile.h"

namespace {
constexpr std::size_t kLongestName = 32;
constexpr std::size_t kMostNames = 1000;
// Leaves room for a full set: 1000 lines of at most 5 + 32 + 1 bytes make 38000, plus the header.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
}  // namespace

bool THintsSeen::Note(const std::string& name) {
  // When the set is full, a name already in it still succeeds; only new ones are refused.
  if (!ValidName(name) || (seen_.size() >= kMostNames && !Seen(name))) return false;
  seen_.insert(name);
  return true;
}

std::string THintsSeen::Format() const {
  std::string text = "zemtar-hints " + std::to_string(kHintsFileVersion) + "\n";
  for (const std::string& name : seen_) text += "seen " + name + "\n";
  return text;
}

bool THintsSeen::Parse(std::string_view text, std::string& error) {
  std::set<std::string> read;
  int lineNo = 0;
  std::size_t at = 0;
  bool header = false;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t space = line.find(' ');
    const std::string_view first = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!header) {
      int version = 0;
      const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
      // The number must fill the rest of the line, so "1x" is refused although from_chars would
      // read the 1.
      if (first != "zemtar-hints" || ec != std::errc() || p != rest.data() + rest.size() || version < 1)
        return error = where + "not a file of hints", false;
      if (version > kHintsFileVersion)
        return error = where + "version " + std::to_string(version) + " is newer than this game's", false;
      header = true;
      continue;
    }
    if (first != "seen" || !ValidName(rest)) return error = where + "expected 'seen NAME'", false;
    // Checked before the insert, so once 1000 names are read any further line is refused, even a
    // repeat.
    if (read.size() >= kMostNames) return error = where + "too many hints", false;
    read.insert(std::string(rest));
  }
  if (!header) return error = "the file is empty", false;
  // Replaced only after the whole text has passed; an error leaves the earlier set untouched.
  seen_ = std::move(read);
  return true;
}

bool THintsSeen::Load(const std::string& path, std::string& error) {
  std::string text;
  bool missing = false;
  if (!ReadSmallTextFile(path, kMostBytes, "a file of hints", text, missing, error)) return false;
  // A missing file is a success and keeps the current set.
  if (missing) return true;
  if (!Parse(text, error)) return error = path + ": " + error, false;
  return true;
}

bool THintsSeen::Save(const std::string& path, std::string& error) const {
  return WriteFileDurably(path, Format(), error);
}
