#pragma once
// The information panel: the one message sink of the game (messages and goal
// lines drawn at the left of the frame) and the blackboard of the shared game
// values that the battle, the upgrades, the level controller and the input
// handlers read and write directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/i18n/Words.h"
#include "text/DLineList.h"

struct TDFileRec;

// One line of either list. A message keeps the game's own words (`text`,
// what the routes and the rules compare) and the words of the language in
// force (`shown`, what is drawn); a goal line keeps its format (`text`) and
// the format filled in (`shownText`).
struct TDInfTextR {
  std::string text;
  std::string shown;
  std::string shownText;
  TColor colour = 0;
  int scrollOffset = 0;
  int maximum = 0;
  int current = 0;
  int life = 0;
  int goalId = 0;
  int kind = 0;
  int percent = 0;
  std::uint8_t inverted = 0;
  // The battle a goal line was posted in (the informer's battleSerial).
  int battle = 0;
};
// The panel's lists: slot 0 the newest line (a ring, so that a message
// posted to a full list moves no line).
using TDInfTextA = textlist::TLineRing<TDInfTextR>;

class TDInformer {
 public:
  TDInformer(int left, int top, int capacity, int lineHeight);

  // --- panel ---
  TDInfTextA messages;
  TDInfTextA goals;
  int messageCapacity = 50;
  int goalCapacity = 100;
  int lineHeight = 11;
  int left = 10, top = 110;
  int burst = 0;
  std::uint8_t shadowOn = 1;
  // The player view's panel: the messages the routing table lets through,
  // in the player's words, and the count of battle resets, so that only
  // the running battle's goals are shown there.
  TDInfTextA playerMessages;
  // Where DrawPlayerPanel last drew its box (empty when it drew none).
  TRect playerPanelBox{};
  // The player's orders that left ships behind for want of fuel in this
  // battle (reset with the battle's counters).
  int shortOfFuelTold = 0;
  int battleSerial = 0;

  // --- shared game values ---
  int menuPage = 1;
  int playerSide = 1;
  // In a battle of several players, the sides of the players other than
  // `playerSide`, one bit a side: the rules that favour the player (the
  // upgrade arc, fuel and bombs of the player's technology, the enemy's
  // life factor on the others) treat them as players too. Set by the level
  // controller for each battle; 0 in a battle of one player.
  std::uint32_t otherPlayerSides = 0;
  bool IsPlayerSide(int side) const {
    return side == playerSide || (side >= 0 && side < 32 && ((otherPlayerSides >> static_cast<unsigned>(side)) & 1u));
  }
  std::uint8_t battleWon = 0;
  int victoryClaim = -1;
  std::uint8_t battleLost = 0;
  int playerShipsBuilt = 0;
  int playerShipsLost = 0;
  int enemyShipsBuilt = 0;
  int enemyShipsLost = 0;
  int shipsJoined = 0;
  // Ships built and lost by each side (0..31) in this battle: in a battle
  // of several players each game's player leads a side of its own, whose
  // figures its result shows. Not kept in a save.
  std::array<int, 32> sideShipsBuilt{};
  std::array<int, 32> sideShipsLost{};
  void NoteSideShip(int side, bool built) {
    if (side < 0 || side >= 32) return;
    (built ? sideShipsBuilt : sideShipsLost)[static_cast<std::size_t>(side)] += 1;
  }
  float maxShipPower = 0;
  int battleTime = 0;
  int poisonBought = 0;
  int starWeaponBought = 0;
  int repairBought = 0;
  int cleanBombBought = 0;
  int bossesDestroyed = 0;
  int capitalBought = 0;
  int spareCounter = 0;
  float enemyLifeFactor = 1.0f;
  int aiLevel = 3;
  int fuelBonus = 0;
  std::uint8_t bonusModernWeapon = 0;
  std::uint8_t bonusFastShoot = 0;
  std::uint8_t bonusDoubleGuns = 0;
  std::uint8_t bonusLastBomb = 0;
  std::uint8_t bonusSmartBomb = 0;
  int fabricBonus = 0;
  // Index 1..40 as the game numbers them; index 0 is unused.
  std::array<int, 41> unlocked{};
  std::array<int, 41> unlockable{};
  std::uint8_t promptActive = 0;
  int promptKind = 0;
  std::uint8_t freezeWin = 0;
  std::uint8_t cameraMoving = 0;
  int cameraTargetX = 0;
  int cameraTargetY = 0;

  // A message given as plain text is shown as it stands in every language;
  // the game's own sentences come through Say.
  void AddMessage(const TWords& text, TColor colour, int life);
  void AddInfo(const TWords& text);
  void AddWarning(const TWords& text);
  void AddError(const TWords& text);
  void AddGoal(int maximum, int goalId, const std::string& format, int life, int kind, std::uint8_t inverted);
  // A message for the player view's panel alone (what the presentation
  // itself tells the player: captures, losses, the end of a battle).
  void AddPlayerMessage(const std::string& text, TColor colour, int life = 200);
  void UpdateGoal(int goalId, int value);
  // After the language changed: the goal lines filled in again in its
  // words (the messages already shown keep theirs until they fade).
  void RetranslateGoals();
  void Draw(TCanvas& canvas);
  // The player view's panel: the running battle's goals in plain words with
  // their progress, then the player's messages, on an opaque box at
  // (left, top), every size multiplied by `scale`. Ages the player's lines
  // as Draw ages the others.
  void DrawPlayerPanel(TCanvas& canvas, int left, int top, double scale);
  // One frame of ageing for the list the view in force does not draw, so
  // that both lists keep time.
  void AgeMessages();
  void AgePlayerMessages();
  // The goal lines of the running battle, newest first.
  std::vector<const TDInfTextR*> BattleGoals() const;
  // A goal line in the player's words, its numbers filled in.
  static std::string PlayerGoalText(const TDInfTextR& goal);
  // One step of closing the gaps that expired messages leave (run by Draw).
  void CompactMessages();
  void ResetBurst();
  void ResetAll();
  void Clear();
  void InitUpgradeSlots();
  void UnlockUpgrade(int kind);
  void LockUpgrade(int kind);
  static int StateRecordCount() { return 1; }
  void SaveState(TDFileRec& rec) const;
  void LoadState(const TDFileRec& rec);

  // Colour helpers of the panel, shared with the console texts.
  static TColor FadeColour(TColor colour, int life);
  static TColor GoalColour(int percent);
};

// The global informer, created at start-up.
extern TDInformer* informer;
// Creates the global informer (and its upgrade slots) when it does not exist.
void EnsureInformer();

// The upgrade kinds of the arcs' slots 1..40 that a campaign unlocks (-1:
// a slot without one): slots 1..30 are offered to the player's planets,
// 31..40 to the others'.
const std::array<int, 40>& UnlockableKinds();
