#pragma once
// The player robot: searches for a winning sequence of the player's
// commands in one campaign level, on the deterministic world, and returns
// the win as a replay. It plays forward with a simple policy and, at its
// decision points, tries other commands by forking the process (the world
// lives in the game's global state, so a child process is a copy of the
// battle), rolling each copy out and keeping the best.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ReplayFile.h"

struct TRobotOptions {
  int level = 0;  // 1..111
  // The robot's own seed: the battle's seed and the order of equal
  // candidates come from it, so the same seed finds the same proof.
  std::uint64_t seed = 1;
  // Budget in simulated world ticks over every rollout. Nothing else
  // stops a search, so the same options find the same proof on any
  // machine; the processor time is only reported.
  long long budgetTicks = 300000;
  // The longest battle tried: ten minutes of game time.
  int maxTicks = 12000;
  // Restricted play: at most two sends and no purchase (the curve's check
  // that a level needs more than the first levels taught).
  bool restricted = false;
  // Margin runs: the level's enemy life factor is multiplied by this (the
  // proof written is then not a proof of the level as shipped).
  double lifeScale = 1.0;
  // Upgrade kinds offered; when not given, the grants of the levels that
  // must be won to open this one on the star map.
  bool unlockGiven = false;
  std::vector<int> unlock;
  // Measuring a level's goal: note the most ships built by the time the
  // level's countdown runs out, over every rollout.
  bool builtByClock = false;
};

struct TRobotResult {
  bool won = false;
  long long winTick = -1;
  std::uint64_t battleSeed = 0;  // the seed the battle was played with
  std::uint64_t worldHash = 0;   // the won battle's hash at its end
  int commands = 0;  // sends and purchases in the proof
  int sends = 0;
  int purchases = 0;
  long long rollouts = 0;
  long long simulatedTicks = 0;
  double cpuSeconds = 0;
  double bestScore = 0;
  // Restricted play only: the level's goals cannot be met with two sends
  // (it asks to hold more planets than two sends can add); not searched.
  bool beyondTwoSends = false;
  std::string note;
  int builtByClock = -1;  // with `builtByClock`: the most ships built by then
  std::vector<int> unlocked;
  std::string replayText;  // the winning replay, as written to its file
  std::string error;
};

// Searches one level. Needs ../_levels/ (relative to the working
// directory) with the star map and the level's file.
TRobotResult ProveLevel(const TRobotOptions& options);

