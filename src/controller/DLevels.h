#pragma once
// The campaign's controller: starts a battle, owns it and its computer
// opponent while it runs, judges it once per tick, steps the opponent and
// returns to the star map.
#include <string>

#include "campaign/DLevelsState.h"

class TDLevels : public TDLevelsState {
 public:
  TDLevels();
  ~TDLevels();
  TDLevels(const TDLevels&) = delete;
  TDLevels& operator=(const TDLevels&) = delete;

  // Starts the battle of a star-map level; a running battle and its
  // opponent are discarded first. The caller sets battleActive.
  void StartBattle(int level, int playerSide);
  // Once per tick while a battle runs, also when it is paused.
  void CheckVictory();
  // Ends the battle (nothing is recorded) and returns to the star map.
  void LeaveBattle();
  // Shared-state reset at a battle start: every battle starts undecided.
  void PrepareBattleState();
  // Offers the campaign's unlocked upgrades to the battle.
  void ApplyUnlockedUpgrades();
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

 private:
  void DiscardBattle();
  void PrepareVictoryTable();
  // One evaluation of the victory table: the opponent's step, the button
  // and, when everything needed holds, battleWon.
  void EvaluateVictory();
  // Records, unlocks and celebrates a victory found in the previous tick.
  void ProcessVictory();
  void CelebrateVictory();
};
