#pragma once
// A player's game in a network battle: it starts the battle's world when the
// server starts it, steps world tick T only with tick T's commands from the
// server, applies them in the server's order as every other game does,
// sends the world's hash every kNetHashEvery ticks, its progress and its
// end, and hands the player's commands to the server instead of the world.
// The battle is recorded as an ordinary replay of several players.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "NetClient.h"

class TDLevels;

class TNetGame {
 public:
  TNetGame(TDLevels& levels, TNetClient& client);
  ~TNetGame();
  TNetGame(const TNetGame&) = delete;
  TNetGame& operator=(const TNetGame&) = delete;

  // Once per frame: starts the battle when the server has, and steps the
  // world through the ticks that have arrived, at most `maxTicks` of them;
  // answers how many it stepped. A battle that cannot start, or stops, is
  // said in Problem().
  int Advance(long long nowMs, int maxTicks);

  bool Started() const { return started_; }
  // The battle's world has reached its end (the server may still wait for
  // the other games to say so).
  bool Ended() const;
  // Ticks that have arrived and wait to be stepped.
  long long Backlog() const;
  // "ожидание: <name>" while the game has waited more than a second for
  // the next tick, "" otherwise.
  std::string WaitText(long long nowMs) const;
  // Why the battle could not start or go on; "" while all is well.
  const std::string& Problem() const { return problem_; }
  // The ticks stepped since the start, and how long (ms) the last command
  // of this game's player took from its giving to its acting, in ticks.
  long long Stepped() const { return stepped_; }
  int LastCommandDelayTicks() const { return lastDelay_; }
  // Every command of this game's player that acted: how many, and their
  // delays in ticks in total and at most.
  long long CommandsActed() const { return delays_; }
  long long CommandDelayTicks() const { return delaySum_; }
  int LongestCommandDelayTicks() const { return delayMax_; }
  // Ends the network battle's replay (as left) when it has not ended; the
  // battle itself stays on the field for the player to look at.
  void StopRecording();
  // Runs before each world tick the game steps, before that tick's
  // commands act (a scripted player looks at the battle here).
  std::function<void()> beforeTick;
  // Runs after each world tick with the tick count and, every
  // kNetHashEvery ticks, the hash sent (0 otherwise).
  std::function<void(long long tick, std::uint64_t hash)> afterTick;

 private:
  void Begin();
  void StepOne();
  // Where the level controller sends the player's commands.
  bool SendCommand(long long tick, int verb, const std::array<int, 3>& args);

  TDLevels& levels_;
  TNetClient& client_;
  bool started_ = false;
  bool endSent_ = false;
  bool stopped_ = false;
  std::string problem_;
  long long stepped_ = 0;
  long long waitingSinceMs_ = -1;
  // The player's commands on their way, with the world tick each was given
  // at, to tell how long it took to act.
  struct TSent {
    std::uint8_t verb = 0;
    std::array<std::int32_t, 3> args{};
    long long givenAt = 0;
  };
  std::deque<TSent> sent_;
  int lastDelay_ = -1;
  long long delays_ = 0, delaySum_ = 0;
  int delayMax_ = 0;
};
