#pragma once
// One game with no window, no sound and none of the player's files, the way
// the tools (zemtar-sim, zemtar-robot), the fuzz targets and a game server
// open it: the start-up units, the main window on the headless host, a
// simulated wall clock and a fixed seed, so that the same calls play the
// same game.
//
// The game keeps its state in process-wide singletons (the informer, the
// menus, the clock and random seams), so a process holds one open game at a
// time; opening a second one while the first is open fails.
//
//   THeadlessGame game;
//   if (!game.Open(options, error)) ...
//   game.StartLevel(7, seed, nullptr, error);
//   game.Step(1000);            // world ticks through the level controller
//   game.Frames(1);             // a frame, drawn as the window draws it
//   game.Reset();               // back to the star map just opened
//   game.Close();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/DGAchs.h"
#include "common/ReplayFile.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Clock.h"
#include "shell/window1.h"

class TDLevels;

struct THeadlessOptions {
  // The working directory the game runs in; the campaign is read from its
  // ../_levels, as the game always reads it. Empty: the present one. The
  // previous working directory is restored by Close.
  std::filesystem::path playFolder;
  // Or a campaign folder (main.lvl and the level files, as levels/ of the
  // source tree): the game then runs in play/ of a scratch folder of its
  // own whose _levels/ holds a copy of the campaign, so that nothing the
  // game writes lands beside the originals; Close removes it.
  std::filesystem::path campaign;
  // An installed data folder (levels/, _pics/, _DSounds/) to read the
  // pictures and sounds from; empty: ../_pics and ../_DSounds.
  std::filesystem::path dataFolder;
  // The paint box the frames are drawn into.
  int width = 705 - 16, height = 578 - 39;
  // The simulated wall clock starts at this moment and moves on by
  // `clockStepMs` at every reading (0: it only moves by AdvanceClock).
  TDateTime clockStart = EncodeDateTime(2026, 1, 1, 12, 0, 0, 0);
  double clockStepMs = 0;
  // The seed of the random generators after the start-up.
  std::uint64_t seed = 1;
  // The game achievements read from ../_levels/achs.lvl and written back
  // after a victory. Off, the game has none, so that a run never rewrites
  // a player's achievements.
  bool achievements = false;
  // This run's log file in logs/ (only the computer opponent writes to
  // it). Off, the opponent's lines go nowhere and no file is made.
  bool logFile = false;
};

class THeadlessGame {
 public:
  THeadlessGame() = default;
  ~THeadlessGame();
  THeadlessGame(const THeadlessGame&) = delete;
  THeadlessGame& operator=(const THeadlessGame&) = delete;

  // Starts the game: the start-up units, then the main window created as
  // the program creates it (it reads the star map), showing the star map.
  // False with the reason when it cannot start (another game is open, the
  // play folder cannot be entered, the campaign has no star map).
  bool Open(const THeadlessOptions& options, std::string& error);
  bool IsOpen() const { return form_ != nullptr || putAway_; }
  // Ends the game: the window and the start-up units go, the clock and the
  // working directory are given back. Nothing is saved.
  void Close();
  // Back to the state Open left: the window and the start-up units made
  // anew (the star map and the menus' pictures read again, no battle: a
  // running one is thrown away, its replay neither compared nor written),
  // the informer's shared values, the clock and the seed as at the start.
  void Reset();
  // Reset in two halves with the game away between them (a fuzz target
  // whose input the start-up reads: what one input made is freed when it
  // ends, and the next one's files are read when it starts). PutAway
  // frees what Reset makes anew (a running battle thrown away as by
  // Reset); Resume makes it again from the files there now. A game put
  // away is still open but has no window: only Resume, Reset and Close
  // may be called then.
  void PutAway();
  void Resume();
  bool IsPutAway() const { return putAway_; }

  TForm1& Form() { return *form_; }
  TDLevels& Levels();
  TNullHost& Host() { return host_; }
  const THeadlessOptions& Options() const { return options_; }

  // Starts star-map level `level` (1..111) as a recorded battle with the
  // given seed. `unlocked`, when given, replaces the upgrade kinds the
  // campaign has unlocked. The replay is not written to replays/ when the
  // battle ends. False with the reason when no battle started.
  bool StartLevel(int level, std::uint64_t seed, const std::vector<int>* unlocked, std::string& error);
  // Starts playing a replay back; false with the reason when it cannot be
  // played here (its level file differs, or is missing).
  bool StartReplay(const TReplay& replay, std::string& error);
  // Up to `ticks` world ticks of the running battle through the level
  // controller (a replay's commands, the world step, the judgement, the
  // opponent), stopping when no battle runs any more or a replay holds at
  // its end. Answers the ticks stepped.
  long long Step(long long ticks);
  // Frame ticks of the window, as its timer runs them (world steps while
  // not paused, and the drawing); stops early when the window was closed.
  void Frames(int n);

  // The simulated wall clock: its reading, and a move forward.
  TDateTime ClockNow() const { return now_; }
  void AdvanceClock(double ms);

 private:
  void StartUnits();
  void MakeWindow();
  bool MakeScratch(const std::filesystem::path& campaign, std::string& error);
  void RemoveScratch();
  THeadlessOptions options_;
  TNullHost host_;
  std::unique_ptr<TForm1> form_;
  // The achievements the process had before Open (none, or a test's).
  std::unique_ptr<TGAchs> keptAchievements_;
  std::filesystem::path previousFolder_;
  std::filesystem::path scratch_;  // made for `campaign`
  TDateTime now_ = 0;
  bool putAway_ = false;
};
