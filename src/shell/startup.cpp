#include "startup.h"

#include "campaign/DAchievements.h"
#include "campaign/DGAchs.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Errors.h"
#include "sound/AudioBackend.h"
#include "sound/DSoundArray.h"
#include "text/DInformer.h"
#include "text/DLogTech.h"
#include "text/DText.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuPlanet.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "world/DViewDamage.h"

namespace {
// The units a game changes, in the order the game starts them: the
// informer, the sound list, the log file, the texts, the menus.
void MakeChangingUnits(bool withLogFile) {
  EnsureInformer();
  EnsureSoundList();
  if (!logFile && withLogFile) logFile = new TLogFile();
  // The battle's damage markers live for the whole run.
  if (!damageMarkers) damageMarkers = new TDViewDamage();
  if (!screenText) screenText = new TDText(0, 100, 5, 19, true, "Arial Black");

  if (!topMenu) topMenu = new TMenuTop();
  if (!gameAchs) {
    // An unreadable achievement file must not stop the game: it is shown,
    // and the game goes on with no achievements.
    try {
      gameAchs = std::make_unique<TGAchs>();
    } catch (const EInOutError& e) {
      ShowErrorMessage(e.what());
      gameAchs = std::make_unique<TGAchs>(TGAchs::TNoFile{});
    }
  }
  if (!mainMenu) mainMenu = new TMenuMain();
  if (!upgradeMenu) upgradeMenu = new TMenuUpgrade();
  if (!conditionEditor) conditionEditor = new TMenuEAch();
  if (!achievementViewer) achievementViewer = new TMenuAchV();
  if (!planetMenu) planetMenu = new TMenuPlanet();
}

// What MakeChangingUnits makes, in the order the game releases it; with
// `everything` also the achievements and the damage markers.
void DropChangingUnits(bool everything) {
  delete planetMenu;
  planetMenu = nullptr;
  delete conditionEditor;
  conditionEditor = nullptr;
  delete achievementViewer;
  achievementViewer = nullptr;
  delete upgradeMenu;
  upgradeMenu = nullptr;
  delete mainMenu;
  mainMenu = nullptr;
  if (everything) gameAchs.reset();
  delete topMenu;
  topMenu = nullptr;
  delete screenText;
  screenText = nullptr;
  if (everything) {
    delete damageMarkers;
    damageMarkers = nullptr;
  }
  // Sound, log.
  delete logFile;
  logFile = nullptr;
  delete soundList;
  soundList = nullptr;
  delete informer;
  informer = nullptr;
}
}  // namespace

void InitGameUnits(bool withLogFile) {
  PreloadFonts();
  // The audio device first, then the constants (the catalogue), the
  // informer, the sound list and the log file.
  OpenAudioDevice();
  FillUpgradeCatalogue();
  FillCounterKindNames();
  FillGameAchievementTable();
  MakeChangingUnits(withLogFile);
}

void ReleaseChangingGameUnits() {
  DropChangingUnits(false);
  if (damageMarkers) damageMarkers->Renew();
}

void RemakeChangingGameUnits(bool withLogFile) { MakeChangingUnits(withLogFile); }

void ResetGameUnits(bool withLogFile) {
  ReleaseChangingGameUnits();
  RemakeChangingGameUnits(withLogFile);
}

void RetranslateGameUnits(bool withEditor) {
  if (informer) informer->RetranslateGoals();
  if (topMenu) {
    const bool victory = topMenu->hasVictoryButton != 0;
    const TColor back = topMenu->backColour;
    delete topMenu;
    topMenu = new TMenuTop();
    topMenu->backColour = back;
    if (victory) topMenu->ShowVictoryButton();
  }
  if (mainMenu) mainMenu->Rebuild();
  // The arc is named afresh on the next frame.
  if (upgradeMenu) upgradeMenu->shownPlanet = -1;
  if (planetMenu) {
    const auto chosen = planetMenu->selectedPlanet;
    delete planetMenu;
    planetMenu = new TMenuPlanet();
    planetMenu->selectedPlanet = chosen;
  }
  if (achievementViewer) {
    const int page = achievementViewer->SelectedPage();
    const auto reverse = achievementViewer->reverseView;
    delete achievementViewer;
    achievementViewer = new TMenuAchV();
    achievementViewer->ShowPage(page);
    achievementViewer->reverseView = reverse;
  }
  if (conditionEditor && withEditor) {
    delete conditionEditor;
    conditionEditor = new TMenuEAch();
  }
}

void ShutdownGameUnits() { DropChangingUnits(true); }
