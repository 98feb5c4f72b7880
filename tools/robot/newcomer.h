#pragma once
// The newcomer: the player robot made to play as a person new to the game
// does, to measure the first hour. No search over futures and no designer's
// command: it looks at the battle as the window shows it, gives at most one
// order every few seconds of game time (a drag from a planet whose ships are
// ready to jump, or a purchase the upgrade arc offers and the planet can pay
// for), and plays the campaign's first levels in order, trying a lost level
// again, with the upgrades its own victories have granted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TNewcomerOptions {
  // The campaign folder (main.lvl and the level files).
  std::filesystem::path campaign;
  // The levels played, in this order (numbers as on the star map). A level
  // opens when the levels it needs are won; one it needs that is not
  // played here counts as won before.
  std::vector<int> levels;
  // The run's seed: every try's battle seed comes from it.
  std::uint64_t seed = 1;
  // Game time a level is given, its lost tries included, before it counts
  // as not won: 20 minutes of 50 ms ticks.
  long long levelTicks = 24000;
  // The pace of a person's hand, in world ticks: the first order once the
  // battle has been looked at, then at most one order in each gap.
  int firstOrderTicks = 100;
  int orderGapTicks = 60;
  // Purchases start with this level (0: from the first level that offers
  // one): a newcomer who buys only once the arc's hint has shown.
  int buysFrom = 0;
  // Each battle is written here as a replay, when given
  // (lvlNNN_sSEED_tTRY.replay).
  std::filesystem::path replayDir;
};

// One battle.
struct TNewcomerTry {
  int level = 0;
  int attempt = 1;
  std::uint64_t battleSeed = 0;
  bool won = false;
  bool lost = false;  // neither: the level's time ran out in it
  long long ticks = 0;
  int sends = 0;
  int purchases = 0;
  long long firstPurchaseTick = -1;  // in the battle
  std::vector<int> unlocked;
  std::string writeError;  // the replay could not be written
};

// One level of the run.
struct TNewcomerLevel {
  int level = 0;
  bool open = true;  // false: a level it needs was not won
  bool won = false;
  int tries = 0;
  long long ticks = 0;           // game time in this level, every try
  long long wonAtTick = -1;      // the run's game time when it was won
};

struct TNewcomerRun {
  std::uint64_t seed = 0;
  std::vector<TNewcomerTry> tries;
  std::vector<TNewcomerLevel> levels;
  // The run's game time at its first purchase, -1 none.
  long long firstPurchaseTick = -1;
  long long ticks = 0;  // game time of the whole run
  std::string error;
};

// Plays the levels as a newcomer. Opens a headless game of its own (one a
// process at a time).
TNewcomerRun PlayAsNewcomer(const TNewcomerOptions& options);

// `zemtar-robot --newcomer ...`: runs seeds in parallel and writes the table.
int NewcomerMain(const std::vector<std::string>& args);
