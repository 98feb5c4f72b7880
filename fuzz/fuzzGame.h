#pragma once
// The game as the fuzz targets drive it. Every target hands one file to the
// game through the entry point the game reads it with (a save slot, a level
// started from the star map, the star map at start-up, ...), then runs a few
// frame ticks, so that values that load cleanly but break the battle or the
// drawing later are found too.
//
// The game runs in a scratch folder laid out as the game's own: play/ (the
// working directory, with saves/ and one recorded replay of the first level)
// beside _levels/ and _pics/. Each input starts from the same state: the
// campaign's star map and first level, the real pictures, a game reset to
// its start, a fixed random seed and a simulated clock, so that a crash found
// once replays from its file.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "hosts/null/HeadlessGame.h"
#include "shell/window1.h"

namespace fuzzgame {

// The bytes of a file of the source tree (path relative to its root);
// empty when it cannot be read.
std::vector<std::uint8_t> SourceFile(const std::string& relPath);

// Writes a file of the game, path relative to play/ (as the game names its
// files: "saves/save3.svs", "../_levels/main.lvl").
void PutFile(const std::string& path, const std::uint8_t* data, std::size_t size);
void PutFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Writes the first of `paths` and makes the others links to it: the game
// reads each of them as a file of its own, but the bytes are written once.
void PutLinkedFiles(std::initializer_list<const char*> paths, const std::uint8_t* data, std::size_t size);

// The game for one input. One headless game is kept for the whole run: when
// an input ends the scratch folder gets the shipped files back and the game
// is reset (the window made anew, which reads the star map; the shared
// values, the clock and the seed start over), which costs far less than
// starting the game's units each time.
//
// An input the start-up reads has the game put away when it ends instead
// (its window and units freed, nothing made) and made again from the
// input's files when the next one starts: one making per input, not two.
// What an input allocates is still freed within it, so libFuzzer's count
// of allocations and frees still tells an input that leaks.
class TSession {
 public:
  // `prepare` runs after the folder is restored, for files the start-up
  // itself reads (the star map, the achievements, the pictures); the game is
  // then made (or reset) to read them. The shipped files named in
  // `inputFiles` are not put back first: `prepare` writes them anyway.
  template <class F>
  explicit TSession(F&& prepare, std::initializer_list<const char*> inputFiles = {})
      : startUpReadsInput_(true), inputFiles_(inputFiles.begin(), inputFiles.end()) {
    cpuAtStart_ = CpuSeconds();
    Restore(inputFiles);
    prepare();
    Start();
  }
  // For inputs the game reads only once it runs (a save, a level, a dump,
  // the settings, a replay): the game reset when the last input ended.
  TSession() {
    cpuAtStart_ = CpuSeconds();
    Restore();
    Start();
  }
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TForm1& Form();
  THeadlessGame& Game();
  // Frame ticks of the window, as its timer runs them.
  void Ticks(int n);
  // Points at and clicks the star-map level `slot` (the player's way into a
  // battle); nothing when the level is not open.
  void ClickLevel(int slot);
  // In a battle: points at a planet of the player, clicks it (its panel
  // and upgrade arc are drawn) and drags from it to another planet (an
  // order to fly there).
  void PlayerMoves();
  // Loads save slot n as the main menu's load page does.
  void LoadSlot(int n);

 private:
  static double CpuSeconds();
  // Puts the shipped files back, but those in `inputFiles`.
  void Restore(std::initializer_list<const char*> inputFiles = {});
  void Start();
  const bool startUpReadsInput_ = false;
  // The shipped files the input replaces (see the constructor).
  const std::vector<std::string> inputFiles_;
  double cpuAtStart_ = 0;
  bool openedGame_ = false;
};

}  // namespace fuzzgame
