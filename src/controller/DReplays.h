#pragma once
// The replay of the running battle: records the player's commands of a
// battle started from the star map and writes them when the battle ends, or
// plays a replay back, giving its commands to the battle at their ticks, and
// hands the battle to the player on request.
#include <cstdint>
#include <string>

#include "common/ReplayFile.h"

class TDLevels;

class TDReplays {
 public:
  enum class TMode {
    Idle,       // nothing recorded or played
    Recording,  // the battle's commands are being recorded
    Playing,    // a replay drives the battle; the player's commands are refused
    Held,       // a replay has been played to its end (where its player left,
                // or past where it should have been decided); the battle
                // stands until the player takes over or leaves
  };

  // How a playback ended: when, how, and the hash of the battle then.
  struct TResult {
    bool done = false;
    long long tick = 0;
    TReplayOutcome outcome = TReplayOutcome::Left;
    std::uint64_t hash = 0;
    // The same tick, outcome and hash as the replay recorded.
    bool matches = false;
    // Stopped at a command the player could not have given then; where
    // (line and tick) and why.
    bool refused = false;
    std::string refusal;
  };

  TMode mode = TMode::Idle;
  // The header and commands recorded so far, or the replay being played.
  TReplay replay;
  // Where replays are written (under the working directory).
  std::string dir = kReplayDir;
  // A finished recording is written to `dir` (tools that write it
  // themselves turn this off).
  bool saveOnFinish = true;
  // The last replay written, and the last failure to write one.
  std::string lastSaved;
  std::string lastError;
  // Counts the replays written, for lists of them that are read again only
  // when it moves.
  int written = 0;
  TResult result;

  bool Recording() const { return mode == TMode::Recording; }
  bool Playing() const { return mode == TMode::Playing; }
  bool Held() const { return mode == TMode::Held; }
  // A replay drives (or drove) the battle that is shown.
  bool Watching() const { return mode == TMode::Playing || mode == TMode::Held; }

  void BeginRecording(const TReplay& header);
  void BeginPlayback(const TReplay& replay);
  void Record(const TReplayCommand& command);
  // Gives the battle the commands due before the present world tick, each
  // checked as the window would have taken it; at the first one it would
  // not have, the playback stops there, refused, and holds the battle.
  // When a replay that ended by leaving reaches its end (or any replay
  // passes it), the playback finishes and holds the battle there.
  void PlayDue(TDLevels& levels);
  // The battle ends (won, lost, or left, replaced or closed): a recording
  // is written with its end and the battle's hash; a playback compares
  // them with the recorded ones. Nothing when idle.
  void Finish(TDLevels& levels, TReplayOutcome outcome);
  // The player takes over a replay at the present tick: its commands after
  // that tick are dropped and the player's own are recorded from there, so
  // that the file written at the end replays the whole battle. False when
  // no replay is shown.
  bool TakeOver(long long tick);
  // Drops a recording without writing it: the level it started from has
  // been rewritten, so it could never be played back.
  void Abandon();
  // Forgets a recording or a playback without a word: nothing is compared
  // or written (a headless game thrown away by its reset).
  void Forget() { mode = TMode::Idle; }

 private:
  size_t cursor_ = 0;
  // The wall-clock moment the recording began (the battle's start, or the
  // take-over): the file's name. The header's clock is the game clock.
  double startedAt_ = 0;
  void Save();
  void Refuse(TDLevels& levels, const std::string& why);
};
