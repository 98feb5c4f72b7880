#include "startup.h"

#include "platform/canvas/Canvas.h"
#include "sound/AudioBackend.h"
#include "sound/DSoundArray.h"
#include "text/DInformer.h"
#include "text/DLogTech.h"
#include "text/DText.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "world/DViewDamage.h"

void InitGameUnits() {
  PreloadFonts();
  // The audio device first, then the constants (the catalogue), the
  // informer, the sound list and the log file.
  OpenAudioDevice();
  FillUpgradeCatalogue();
  EnsureInformer();
  EnsureSoundList();
  if (!logFile) logFile = new TLogFile();
  // The battle's damage markers live for the whole run.
  if (!damageMarkers) damageMarkers = new TDViewDamage();
  if (!screenText) screenText = new TDText(0, 100, 5, 19, true, "Arial Black");

  if (!topMenu) topMenu = new TMenuTop();
  if (!mainMenu) mainMenu = new TMenuMain();
  if (!upgradeMenu) upgradeMenu = new TMenuUpgrade();
  if (!achievementViewer) achievementViewer = new TMenuAchV();
}

void ShutdownGameUnits() {
  // The menus.
  delete achievementViewer;
  achievementViewer = nullptr;
  delete upgradeMenu;
  upgradeMenu = nullptr;
  delete mainMenu;
  mainMenu = nullptr;
  delete topMenu;
  topMenu = nullptr;
  delete screenText;
  screenText = nullptr;
  // The damage markers.
  delete damageMarkers;
  damageMarkers = nullptr;
  // Sound, log.
  delete logFile;
  logFile = nullptr;
  delete soundList;
  soundList = nullptr;
  delete informer;
  informer = nullptr;
}
