#pragma once
// The campaign's controller: starts a battle, owns it and its computer
// opponent while it runs, judges it once per tick, steps the opponent and
// returns to the star map.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/DLevelsState.h"
#include "common/LossCounts.h"
#include "common/ReplayFile.h"
#include "platform/runtime/Clock.h"

class TDArtInt;
class TDReplays;

// What a battle came to, for the result card: made when it is won or lost.
struct TBattleResult {
  bool won = false;
  // The battle was a replay being watched (nothing was recorded).
  bool watched = false;
  int level = -1;  // star-map slot
  int seconds = 0;
  int shipsBuilt = 0;
  int shipsLost = 0;
  int planetsTaken = 0;
  int planetsLost = 0;
  int points = 0;
  // The upgrade kinds the victory granted.
  std::vector<int> granted;
  // The replay file the battle was written to; empty when none.
  std::string replayPath;
  // The level to play next (open and not yet won), -1 none.
  int nextLevel = -1;
  // A battle of several players (its level is -1): the side this game's
  // player led, and the side that won (0: nobody, the time ran out on a
  // tie). The figures are that side's.
  bool network = false;
  int side = 0;
  int winner = 0;
};

// The player's planets taken and lost in the running battle, counted tick
// by tick from the owners of the planets.
struct TPlanetTally {
  std::vector<int> sides;  // the owners at the last tick; empty until the first
  int taken = 0;
  int lost = 0;
};

class TDLevels : public TDLevelsState {
 public:
  TDLevels();
  ~TDLevels();
  TDLevels(const TDLevels&) = delete;
  TDLevels& operator=(const TDLevels&) = delete;

  // World ticks of the running battle so far; replays stamp commands with it.
  long long worldTick = 0;
  // The recorder and player of the running battle's replay.
  std::unique_ptr<TDReplays> replays;
  // How often each level was lost, and the file that keeps the counts
  // (empty: not kept; the game's window sets kLossFile, tools and tests
  // leave it).
  TLossCounts losses;
  std::string lossesPath;
  // Counts the changes of `losses` (read or noted), for what shows them.
  int lossesChanged = 0;
  // Where the campaign's proofs lie: lvlNNN.replay, a won replay a level.
  std::string proofDir = kProofDir;
  // The victory button of the top menu is shown in the running battle: its
  // goals have held since it started (the button stays until the victory).
  bool victoryButtonShown = false;
  // The designer's commands are taken from the window (its designer's keys
  // are on); a replay's are always played.
  bool allowDesignerCommands = true;

  // The window shows the end of a battle itself (the player view's result
  // card): a battle won or lost is kept on the screen, stopped, with no
  // victory notices and no timed return, until the window leaves it.
  bool keepsEndedBattle = false;
  // The battle was won or lost and is kept (keepsEndedBattle).
  std::uint8_t battleEnded = 0;
  // The last battle's result, and a count that grows with every new one.
  TBattleResult lastResult;
  int resultSerial = 0;
  TPlanetTally planetTally;

  // --- battles of several players (network battles and their replays) ---
  // The start of the running battle of several players: its seats, computer
  // opponents, limit and the side this game shows (`viewer`); no seats in a
  // battle of one player.
  TReplay netBattle;
  // The computer opponents of such a battle by side, each stepped once per
  // world tick, in side order.
  std::map<int, std::unique_ptr<TDArtInt>> netComputers;
  // How it ended: the tick after which it was decided and the winning side
  // (0: nobody, when the time ran out on a tie).
  struct TNetEnd {
    bool ended = false;
    int winner = 0;
    long long tick = 0;
  };
  TNetEnd netEnd;
  // Where the player's commands go in a network battle instead of to the
  // battle: the network game sends them to the server, which gives them
  // back to every game at the tick they act. Answers whether it was sent.
  std::function<bool(const TReplayCommand&)> commandSink;

  bool NetworkBattle() const { return battleActive && field && netBattle.Network(); }
  // The side the player commands and sees: the viewer's in a network
  // battle, the informer's player side otherwise.
  int LocalSide() const;
  // Starts a battle of several players from its start (the header of its
  // replay); recorded when `record`, played back otherwise (the replay's
  // commands then act at their ticks). False with a message when the level
  // file is not the one named.
  bool StartNetworkBattle(const TReplay& header, bool record, std::string& error);
  // A command of a network battle as the server ordered it, at the present
  // tick: applied and recorded when the side may give it now, else refused
  // (false, with the reason) in every game alike.
  bool ApplyNetworkCommand(const TReplayCommand& command, std::string& why);
  // Whether a side of a network battle may give the command now.
  bool NetworkCommandAllowed(const TReplayCommand& command, std::string& why) const;
  // The computer takes a side over in a mode, or hands it back.
  void SetSideComputer(int side, int mode);
  void ReleaseSideComputer(int side);
  // The sides that fight the network battle: the seats' and the computer
  // opponents' of its start, in side order.
  std::vector<int> NetworkSides() const;
  // A side that still holds a planet or a ship.
  bool SideAlive(int side) const;

  // One world tick of the running battle: a replay's commands due now, the
  // world step (movement, the rules, events), the judgement and the
  // opponent, and the game clock's 50 ms. A frame runs one or more of
  // these; nothing when no battle runs or a replay holds at its end.
  // `movedAt`, when given, gets the wall-clock time the ships had moved
  // (the window's timing read-out).
  void StepWorld(TDateTime* movedAt = nullptr);
  // Once per frame while the battle is paused: only the return to the star
  // map after a processed victory goes on. Nothing is judged and the
  // opponent does not act, so a pause never changes a battle.
  void PausedTick();
  // A command of the player to the running battle (the window's handlers
  // give every one that changes the battle): refused (false) while a replay
  // drives it or when the player could not give it now (CheckCommand),
  // otherwise recorded while the battle is recorded and applied.
  bool Command(TReplayVerb verb, int a = 0, int b = 0, int c = 0);
  // Starts a star-map level with a fresh seed (or the one given) and
  // records it.
  void StartRecordedBattle(int level, int playerSide, const std::uint64_t* seed = nullptr);
  // Starts the playback of a replay; false with a message when it cannot
  // be played here (the level file differs from the recorded one, or it
  // names upgrades no level of the star map grants).
  bool StartPlayback(const TReplay& replay, int playerSide, std::string& error);
  // Whether a replay may stand as the proof of its level, before it is
  // played: the file's name is that level's, it holds no designer's
  // command, it records a win, and its unlocked line is what every player
  // has when the level opens (the grants of the levels that must be won
  // first). False with the reason.
  bool CheckProof(const std::string& path, const TReplay& replay, std::string& error) const;
  // Reads the loss counts; a fault is shown and the counts start empty.
  void LoadLosses();
  // The shipped proof of a level the player has lost often enough, or ""
  // when it is not offered (too few losses, or no proof for the level).
  std::string OfferedProof(int level) const;
  // The upgrade kinds the campaign has unlocked, in counter-slot order.
  std::vector<int> UnlockedKinds() const;

  // Starts the battle of a star-map level; a running battle and its
  // opponent are discarded first. The caller sets battleActive. The
  // upgrades offered are the campaign's unlocked ones, or `unlocked` when
  // given (a replay brings its own).
  void StartBattle(int level, int playerSide, const std::vector<int>* unlocked = nullptr);
  // Once per world tick while a battle runs (StepWorld), and while it is
  // paused only for the return after a victory (PausedTick).
  void CheckVictory();
  // Ends the battle (nothing is recorded) and returns to the star map.
  void LeaveBattle();
  // Shared-state reset at a battle start: every battle starts undecided.
  void PrepareBattleState();
  // Offers the campaign's unlocked upgrades (or the given kinds) to the
  // battle.
  void ApplyUnlockedUpgrades(const std::vector<int>* unlocked = nullptr);
  // Makes sure a level-wide upgrade of the kind exists and runs its Act once.
  void ApplyLevelUpgrade(int kind);
  // The registry slot of the condition upgrade for a goal, shared by equal
  // conditions; -1 when it cannot be created.
  int EnsureVictoryUpgrade(int kind, int goal, int mode);
  // Pans the view to the current level's star-map point.
  void FocusViewOnLevel();
  // Pans the view to a planet with the player's ships.
  void FocusViewOnPlayer();
  // Creates the computer opponent on the first call of a battle and steps
  // it on every later one.
  void RunComputerPlayer();
  // Removes the level timer and the victory-condition upgrades, which every
  // battle re-creates.
  void RemoveLevelRuntimeUpgrades();
  // Debug listing of the running battle in the informer.
  void DumpBattleDebug();
  // Slot of the star-map level under a point of the screen, or -1.
  int LevelAt(int mx, int my, double viewX, double viewY, double scale) const;
  // Recomputes every descriptor's won/visible/open flags; counters may be
  // null (start-up).
  void UpdateMapVisibility(const TAchievements* table);

  // --- files ---
  // Writes a save file of the present state; without `withBattle` the
  // running battle is left out, as if none ran.
  void SaveGame(const std::string& path, bool withBattle = true);
  // Replaces the counters and the battle by a save file's contents.
  void LoadGame(const std::string& path, int playerSide);
  // Writes the running battle as the current level's file.
  void SaveLevelFile();
  // Builds the current level's battle from its level file.
  void LoadLevelFile(int playerSide);
  void SaveStarMap();
  // Fills the empty descriptor table from the star map file at start-up.
  void LoadStarMap();
  // Takes only the campaign (the counters) of a save file and shows it on
  // the star map; the battle and the informer are left alone. Answers
  // whether the file was taken; a file that is not a save is reported and
  // changes nothing.
  bool LoadCampaign(const std::string& path);
  // The levels won now whose victories a save file does not hold (slots,
  // ascending): what loading it would take away. False, with the reason,
  // when the file cannot be read as a save.
  bool WinsMissingFrom(const std::string& path, std::vector<int>& missing, std::string& error) const;

 private:
  void DiscardBattle();
  // What every battle start does once its field exists: the start
  // upgrades, the unlocked ones, the shared state and the view.
  void FinishBattleStart(const std::vector<int>* unlocked);
  // Once per world tick of a network battle, after the world has moved:
  // the computer opponents act, then the battle is judged; it ends when at
  // most one of its sides is left, or when its time is up.
  void StepNetworkBattle();
  // A battle the player played is lost: counted and the count written.
  void NoteLoss();
  // The start every recorded or replayed battle shares: the game clock,
  // the seed and the unlocked upgrades of the header.
  void BeginBattle(const TReplay& header, int playerSide);
  void PrepareVictoryTable();
  // One evaluation of the victory table: the opponent's step, the button
  // and, when everything needed holds, battleWon.
  void EvaluateVictory();
  // Records, unlocks and celebrates a victory found in the previous tick.
  void ProcessVictory();
  void CelebrateVictory();
  // Counts the player's planets taken and lost since the last tick.
  void TallyPlanets();
  // Fills lastResult for a battle that has just been won or lost.
  void NoteResult(bool won, bool watched, int points, const std::vector<int>& granted);
  // Fills lastResult for a battle of several players that has just been
  // decided, for the side this game shows.
  void NoteNetworkResult(bool watched);
  // The first level open and not yet won, -1 none.
  int NextLevelToPlay() const;
  // Shows or hides the top menu's victory button and notes it for the
  // command check.
  void SetVictoryButton(bool shown);
};
