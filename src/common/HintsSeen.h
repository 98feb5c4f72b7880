#pragma once
// The first levels' hints the player has done with (done what a hint
// teaches, or closed it), kept in a small file of the working directory
// beside the saves, so that no hint is shown again.
//
// File (text, version 1):
//     zemtar-hints 1
//     seen drag               one line a hint done with: a-z, 0-9, _
#include <set>
#include <string>
#include <string_view>

inline constexpr const char* kHintsFile = "hints.txt";
inline constexpr int kHintsFileVersion = 1;

class THintsSeen {
 public:
  bool Seen(const std::string& name) const { return seen_.count(name) > 0; }
  // False for a name the file could not hold.
  bool Note(const std::string& name);
  void Clear() { seen_.clear(); }

  std::string Format() const;
  // Reads the file's text; on a fault returns false with a message naming
  // the line, and the list is left as it was. Names this game does not know
  // (a newer game's) are kept.
  bool Parse(std::string_view text, std::string& error);
  // A missing file is no fault: no hint is done with yet.
  bool Load(const std::string& path, std::string& error);
  // Written durably: a temporary file, flushed, renamed over the old one.
  bool Save(const std::string& path, std::string& error) const;

 private:
  std::set<std::string> seen_;
};
