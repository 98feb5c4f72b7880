#include "startup.h"

#include "platform/canvas/Canvas.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradeCatalogue.h"
#include "world/DViewDamage.h"

void InitGameUnits() {
  PreloadFonts();
  FillUpgradeCatalogue();
  EnsureInformer();
  // The battle's damage markers live for the whole run.
  if (!damageMarkers) damageMarkers = new TDViewDamage();
  if (!screenText) screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
}

void ShutdownGameUnits() {
  delete damageMarkers;
  damageMarkers = nullptr;
  delete screenText;
  screenText = nullptr;
  delete informer;
  informer = nullptr;
}
