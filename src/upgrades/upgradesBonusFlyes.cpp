/*
 * Launches ships that have event 0 from the rule's planet during a single Act, lowest slots first,
 * with `stage` blocking a second round.
 */
#include "upgradesBonusFlyes.h"

#include "world/flyers.h"
#include "world/planets.h"

TUpgradeBonusFlyes::TUpgradeBonusFlyes() {
  kind = 20;
  delay = 1;
  stage = 0;
  shortName = "BonusFlyes";
  caption = "cUpTBonusFlyes";
}

void TUpgradeBonusFlyes::SetValue(std::int32_t, std::int32_t value) { extra = value; }

void TUpgradeBonusFlyes::Act(TFlyers& ships, TPlanets& planets) {
  delay = 1000;
  finished = 1;
  // `finished` is already set here, so an invalid planet ends the rule shipless.
  if (stage != 0 || !TPlanets::ValidIndex(planetIndex)) return;
  stage = 1;
  int added = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    TFlyer& s = ships[i];
    if (s.event != 0) continue;
    s.Launch(planetIndex, i, planets);
    if (++added >= extra) break;  // always stops after the first when extra <= 1
  }
}
