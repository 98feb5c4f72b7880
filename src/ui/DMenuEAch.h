#pragma once
// The level achievement editor: the designer's menu on the star map that
// edits the five conditions of a level descriptor (counter kind, threshold,
// linked level) and its secret flag. Changes go straight into the
// descriptor in memory. It also owns the counter-kind icon sheet the star
// map draws from.
#include <string>

#include "DMenu.h"

class TDLevel;

// Commands of the editor's items.
constexpr int kCmdEAchCondition = 15;  // both radio groups
constexpr int kCmdEAchOk = 7;
constexpr int kCmdEAchPlus1 = 8;
constexpr int kCmdEAchMinus1 = 9;
constexpr int kCmdEAchPlus10 = 10;
constexpr int kCmdEAchMinus10 = 11;
constexpr int kCmdEAchPlus100 = 12;
constexpr int kCmdEAchMinus100 = 13;
constexpr int kCmdEAchPickLevel = 14;
constexpr int kCmdEAchHidden = 21;
constexpr int kCmdEAchReset = 25;

// Counter kinds the kind radio offers: 1..25.
constexpr int kEAchKindButtons = 25;
constexpr int kEAchConditionButtons = 5;

class TMenuEAch : public TMenu {
 public:
  // Loads the counter-kind icons from `picturePath`; without them the
  // editor works and draws no icons.
  explicit TMenuEAch(const std::string& picturePath = "../_pics/menuAch.bmp");

  // Shows the selected condition of the descriptor; a descriptor other than
  // the last one shown starts at its first condition.
  void LoadCondition(TDLevel& d);
  // Writes the edited values into the descriptor's selected condition.
  void StoreCondition(TDLevel& d);
  // Applies the command of the last click to the descriptor.
  void Command(int id, TDLevel& d);
  // The menu and the read-outs of the edited threshold and level.
  void DrawEditor(TCanvas& canvas);
  // The icon of a counter kind, 20 x 20 centred on (x, y); kinds outside the
  // sheet draw nothing.
  void DrawKindIcon(TCanvas& canvas, int x, int kind, int y);

  // The read-out of the threshold as DrawEditor shows it.
  std::string ValueText() const;
  // The read-out of the linked level as DrawEditor shows it.
  std::string LevelText() const;

  TMenuItemRadio* ConditionRadio() const;
  TMenuItemRadio* KindRadio() const;
  TMenuItemCheck* HiddenCheck() const;

  int editValue = 0;
  int editLevel = -1;
  int shownLevel = -1;
  // Shared with every other menu made from the same unchanged file: read only.
  std::shared_ptr<TBitmap> kindIcons;
  bool iconsLoaded = false;

 private:
  int conditionSlot_ = -1;
  int kindSlot_ = -1;
  int hiddenSlot_ = -1;
};

extern TMenuEAch* conditionEditor;
