#pragma once
// How often the player has lost each star-map level, kept in a small file
// of the working directory, so that a level lost again and again can offer
// its proof (the winning replay shipped with the campaign).
//
// File (text, version 1):
//     zemtar-losses 1
//     level 7 lost 2          one line a level lost at least once, 1..111
#include <array>
#include <string>
#include <string_view>

#include "common/ReplayFile.h"

inline constexpr const char* kLossFile = "losses.txt";
// The campaign's proofs, copied there by the build from levels/replays.
inline constexpr const char* kProofDir = "../_levels/proofs";
inline constexpr int kLossFileVersion = 1;
// Losses after which a level offers its proof.
inline constexpr int kLossesForProof = 2;

class TLossCounts {
 public:
  // Times level `slot` (0-based) was lost; 0 for a slot off the map.
  int Lost(int slot) const;
  void Note(int slot);
  void Clear() { lost_.fill(0); }

  std::string Format() const;
  // Reads the file's text; on a fault returns false with a message naming
  // the line, and the counts are left as they were.
  bool Parse(std::string_view text, std::string& error);
  // A missing file is no fault: nothing has been lost yet.
  bool Load(const std::string& path, std::string& error);
  // Written durably: a temporary file, flushed, renamed over the old one.
  bool Save(const std::string& path, std::string& error) const;

 private:
  std::array<int, kReplayLevels> lost_{};
};
