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
  // Level runs: the level number, the tick at which the battle was won or
  // lost (-1: undecided), and whether the victory button had to be pressed
  // because optional goals were still open.
  int level = 0;
  int decidedTick = -1;
  bool won = false;
  bool claimed = false;
  std::string error;  // the run could not start
};

// Parses the command line; on a bad option returns false and sets `error`.
// `help` is set when --help was asked for.
bool ParseSimOptions(const std::vector<std::string>& args, TSimOptions& out, bool& help, std::string& error);
std::string SimUsage();
TSimReport RunSimulation(const TSimOptions& options);
std::string FormatReport(const TSimReport& report, bool json);
