#pragma once
// The main menu: the star-map page, the battle page and the two pages that
// list the ten save slots for loading and for saving. The page to show is
// the informer's `menuPage`; the menu layer passes it in every frame and the
// items are rebuilt only when it changes.
#include <string>
#include <vector>

#include "DMenu.h"

// Commands of the main menu.
constexpr int kCmdSave = 3;
constexpr int kCmdSaveSlot = 4;
constexpr int kCmdContinue = 5;
constexpr int kCmdExit = 6;
constexpr int kCmdLoadSlot = 22;
constexpr int kCmdLoad = 23;
constexpr int kCmdLeaveBattle = 24;
constexpr int kCmdCancel = 26;
constexpr int kCmdAchievements = 35;
constexpr int kCmdRestart = 58;

constexpr int kSaveSlots = 10;

// Pages of the main menu.
constexpr int kPageStarMap = 1;
constexpr int kPageLoad = 2;
constexpr int kPageSave = 3;
constexpr int kPageBattle = 4;

class TMenuMain : public TMenu {
 public:
  // `saveDir` is where the save slots live, with its trailing slash.
  explicit TMenuMain(const std::string& saveDir = "saves/");

  // Builds page p (1..4; any other number leaves the menu empty) unless it
  // is the page already built.
  void SetPage(int p);
  // Rebuilds `slotState` and `slotHint` from the save files on disk.
  void ScanSlots();
  // The slot among 1..9 whose file is the newest and newer than slot 0's,
  // -1 when there is none.
  int NewestSlot() const;
  // "saves/save" + n + ".svs" under the menu's save folder.
  std::string SlotPath(int n) const;

  std::vector<std::string> slotState;
  std::vector<std::string> slotHint;
  int page = -1;
  std::string saveDir;

 private:
  void BuildCommandPage(int p);
  void BuildSlotPage(int p);
};

extern TMenuMain* mainMenu;
