#pragma once
// The main menu: the star-map page, the battle page and the two pages that
// list the ten save slots for loading and for saving. The page to show is
// the informer's `menuPage`; the menu layer passes it in every frame and the
// items are rebuilt only when it changes.
#include <string>
#include <vector>

#include "DMenu.h"
#include "common/gameSettings.h"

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
// The options page and its rows.
constexpr int kCmdOptions = 60;
constexpr int kCmdVolumeDown = 61;
constexpr int kCmdVolumeUp = 62;
constexpr int kCmdMute = 63;
constexpr int kCmdFullscreen = 64;
constexpr int kCmdDiagnostics = 65;
constexpr int kCmdDesignerKeys = 66;
constexpr int kCmdOptionsBack = 67;
// Slot 0 on the save page: the game's own slot, not the player's.
constexpr int kCmdProgressSlot = 68;
// The options page's game speed row: x1, x2, x4 in turn.
constexpr int kCmdGameSpeed = 69;
// The options page's view row: the player's view or the developer's.
constexpr int kCmdView = 70;
// The star-map page's network battles, where the game offers them.
constexpr int kCmdNetwork = 71;
// The load page's "до загрузки": the game as it was before a load took
// victories away.
constexpr int kCmdLoadBeforeLoad = 72;
// The options page's language row: the next language in turn.
constexpr int kCmdLanguage = 73;

constexpr int kSaveSlots = 10;
// The slot the game keeps the player's progress in by itself. Slot 0 is the
// one the continue command compares the others with, so a save the player
// makes later in slots 1..9 is still the one continued.
constexpr int kProgressSlot = 0;

// Pages of the main menu.
constexpr int kPageStarMap = 1;
constexpr int kPageLoad = 2;
constexpr int kPageSave = 3;
constexpr int kPageBattle = 4;
constexpr int kPageOptions = 5;

class TMenuMain : public TMenu {
 public:
  // `saveDir` is where the save slots live, with its trailing slash.
  explicit TMenuMain(const std::string& saveDir = "saves/");

  // Builds page p (1..5; any other number leaves the menu empty) unless it
  // is the page already built.
  void SetPage(int p);
  // Builds the page shown again (its words in the language now in force).
  void Rebuild();
  // The options the options page shows; rebuilds the page when it is the
  // one built.
  void ShowOptions(const TGameSettings& settings);
  // Whether the star-map page offers network battles ("Сетевая игра", the
  // row below the others); rebuilds the page when it is the one built.
  void SetNetworkOffered(bool offered);
  bool networkOffered = false;
  // Rebuilds `slotState` and `slotHint` from the save files on disk.
  void ScanSlots();
  // The slot among 1..9 whose file is the newest and newer than slot 0's,
  // -1 when there is none.
  int NewestSlot() const;
  // "saves/save" + n + ".svs" under the menu's save folder.
  std::string SlotPath(int n) const;
  // Where the game keeps the progress a load would have taken away ("до
  // загрузки" on the load page, shown once the file exists).
  std::string BeforeLoadPath() const;

  std::vector<std::string> slotState;
  std::vector<std::string> slotHint;
  // Per slot, its file's modification time as "DD.MM.YY HH:MM" in local
  // time; empty when the slot has no file.
  std::vector<std::string> slotDate;
  TGameSettings options;
  int page = -1;
  std::string saveDir;

 private:
  void BuildCommandPage(int p);
  void BuildSlotPage(int p);
  void BuildOptionsPage();
};

// A file's modification time as "DD.MM.YY HH:MM" in local time; empty when
// the file does not exist.
std::string FileDateText(const std::string& path);

extern TMenuMain* mainMenu;
