/*
 * Sets a fixed shield bonus on one ship and has its shield recomputed. `stage` keeps later Acts
 * from repeating it until Restore clears it.
 */
#include "upgradesFlyShieldC.h"

#include "common/sharedState.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"

TUpgradeFlyShieldC::TUpgradeFlyShieldC() {
  kind = 12;
  delay = 70;
  stage = 0;
  shortName = "FlyShieldC";
  caption = "Защита";
}

void TUpgradeFlyShieldC::Act(TFlyers& ships, TPlanets& planets) {
  delay = 1000;
  if (stage != 0 || !TFlyers::ValidIndex(flyerIndex)) return;
  stage = 1;
  TFlyer& s = ships[flyerIndex];
  // Assigned, not added, so applying it again after Restore does not stack.
  s.shieldBonus2 = 10.0f;
  s.RecalcShield();
  if (damageMarkers)
    damageMarkers->AddMarker(ships, planets, SideColor(s.side), 0, -1, flyerIndex, 2, "Shield", std::string());
}

void TUpgradeFlyShieldC::Restore() { stage = 0; }
