#include "startup.h"

#include "platform/canvas/Canvas.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradeCatalogue.h"

void InitGameUnits() {
  PreloadFonts();
  FillUpgradeCatalogue();
  EnsureInformer();
  if (!screenText) screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
}

void ShutdownGameUnits() {
  delete screenText;
  screenText = nullptr;
  delete informer;
  informer = nullptr;
}
