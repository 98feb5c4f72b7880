#pragma once
// A headless battle simulator for level designers and for measuring speed:
// it plays a battle with no window and no sound on a simulated clock, so the
// same options and seed play the same battle.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TSimOptions {
  std::uint64_t seed = 1;
  int ticks = 1000;
  int planets = -1;  // -1: the field as generated
  int fill = 0;
  std::vector<std::pair<int, int>> ai;  // side, mode
  bool draw = false;
  int drawWidth = 705, drawHeight = 578;
  bool json = false;
  bool timing = true;
  // Level number 1..111 whose file the battle starts from (0: a generated
  // field). The level's own opponent plays side 2 and the level controller
  // judges the battle; the run ends when it is won or lost.
  int level = 0;
  // Level runs through the level controller, as the window plays them: the
  // scripted player plays side 1 (`script`), and the battle is recorded to
  // `recordPath` when given; or the replay at `replayPath` is played back,
  // and with `verify` the run succeeds only when it ends as recorded.
  bool script = false;
  std::string recordPath;
  std::string replayPath;
  bool verify = false;
  // With `verify`: the outcome the replay must end with ("won", "lost",
  // "left"; empty: any it recorded).
  std::string expect;
  // The replay is a level's proof: its file name is its level's, it holds
  // no designer's command, its unlocked line is the star map's grants
  // before the level opens, and it is won (implies `verify`).
  bool proof = false;
  // Scripted runs: upgrade kinds the campaign has unlocked, as if earlier
  // levels had granted them.
  std::vector<int> unlock;
  // Controlled runs: the battle's hash every so many ticks (0: never).
  int hashEvery = 0;
  // Battle runs: the resident memory at the start, the middle and the end.
  bool memory = false;
};

// The resident memory at one tick of a run, and the ships alive then.
struct TSimMemory {
  int tick = 0;
  double rssMb = 0;
  int ships = 0;
};

struct TSimCost {
  double median = 0, p95 = 0, max = 0;  // milliseconds
};

struct TSimSide {
  int side = 0;
  int ships = 0;
  int planets = 0;
  long long built = 0;
  long long lost = 0;
};

struct TSimReport {
  int ticks = 0;
  std::uint64_t seed = 0;
  std::vector<TSimSide> sides;
  std::string outcome;
  TSimCost world;
  TSimCost draw;
  bool drew = false;
  bool timing = true;
  double peakRssMb = 0;
  std::vector<TSimMemory> memory;  // --memory
  // Level runs: the level number, the tick at which the battle was won or
  // lost (-1: undecided), and whether the victory button had to be pressed
  // because optional goals were still open.
  int level = 0;
  int decidedTick = -1;
  bool won = false;
  bool claimed = false;
  std::string error;  // the run could not start
  // Runs through the level controller (script or replay).
  bool controlled = false;
  std::string replayPath;
  // How the battle ended (the replay's outcome name), at which tick, and
  // its hash then; for a replay also what it recorded, and whether the two
  // agree.
  std::string endOutcome;
  long long endTick = 0;
  std::uint64_t endHash = 0;
  std::string recordedOutcome;
  long long recordedTick = 0;
  std::uint64_t recordedHash = 0;
  bool matches = false;
  // A replay stopped at a command the window would not have taken: where
  // and why (empty: none was refused).
  std::string refusal;
  // The replay holds a designer's command.
  bool designer = false;
  // (tick, hash) every hashEvery ticks.
  std::vector<std::pair<long long, std::uint64_t>> hashes;
  double ticksPerSecond = 0;
  std::string recordedTo;  // the replay written
};

// Parses the command line; on a bad option returns false and sets `error`.
// `help` is set when --help was asked for.
bool ParseSimOptions(const std::vector<std::string>& args, TSimOptions& out, bool& help, std::string& error);
std::string SimUsage();
TSimReport RunSimulation(const TSimOptions& options);
// The scripted player's or a replay's run (options.script or replayPath).
TSimReport RunControlledBattle(const TSimOptions& options);
std::string FormatReport(const TSimReport& report, bool json);
// The exit status of a run: 0 when it did what was asked, 1 when it could
// not run (a file that cannot be played, or is no proof), 3 when a replay
// stopped at a command the window would not have taken, ended otherwise
// than recorded, or otherwise than --expect says; `why` says what, for
// every status but 0.
int SimExitStatus(const TSimOptions& options, const TSimReport& report, std::string& why);
