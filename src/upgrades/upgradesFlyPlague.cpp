/*
 * Picks, now and then, one idle ship at this upgrade's planet whose side is not the player's, and
 * passes its slot on through `param` and `request`. The ship itself is not changed here.
 */
#include "upgradesFlyPlague.h"

#include "platform/runtime/Random.h"
#include "upgradeRules.h"
#include "upgradeScan.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 10;
constexpr int kPasses = 100;
constexpr int kRequestInfection = 46;
}  // namespace

TUpgradeFlyPlague::TUpgradeFlyPlague() {
  kind = 46;
  delay = 30;
  stage = 0;
  shortName = "FlyPlague";
  caption = "Корабль с вирусом чумы";
}

void TUpgradeFlyPlague::Act(TFlyers& ships, TPlanets&) {
  // A count of 100 still makes a pass; 101 ends the upgrade.
  if (++counter > kPasses) {
    finished = 1;
    return;
  }
  delay = kPassDelay;
  // Cleared before the roll, so a pass that picks no ship leaves no old slot behind.
  param = -1;
  if (rnd(20) != 7) return;
  const int side = upgrade_rules::PlayerSide();
  const int planet = planetIndex;
  const int found = upgrade_scan::Next(cursor, ships.roster.At(planet, ships), [&ships, planet, side](int i) {
    const TFlyer& s = ships[i];
    return s.event == 1 && s.planet == planet && s.side != side;
  });
  if (found >= 0) {
    param = found;
    request = kRequestInfection;
  }
}
