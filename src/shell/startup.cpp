#include "startup.h"

#include "platform/canvas/Canvas.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"

void InitGameUnits() {
  PreloadFonts();
  EnsureInformer();
  if (!screenText) screenText = new TDText(0, 100, 5, 19, true, "Arial Black");

  // --- menus ---
  if (!topMenu) topMenu = new TMenuTop();
  if (!mainMenu) mainMenu = new TMenuMain();
  if (!upgradeMenu) upgradeMenu = new TMenuUpgrade();
  // --- end of menus ---
}

void ShutdownGameUnits() {
  // --- menus ---
  delete upgradeMenu;
  upgradeMenu = nullptr;
  delete mainMenu;
  mainMenu = nullptr;
  delete topMenu;
  topMenu = nullptr;
  // --- end of menus ---
  delete screenText;
  screenText = nullptr;
  delete informer;
  informer = nullptr;
}
