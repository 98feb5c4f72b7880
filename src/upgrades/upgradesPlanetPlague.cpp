/*
 * Each pass picks one living ship of the player's at the planet and posts it in param with request
 * 45; cursor keeps the scan's place between calls.
 */
#include "upgradesPlanetPlague.h"

#include "upgradeRules.h"
#include "upgradeScan.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 30;
constexpr int kLastPass = 6;  // the sixth call ends the laboratory
constexpr int kRequestCarrier = 45;
}  // namespace

TUpgradePlanetPlague::TUpgradePlanetPlague() {
  kind = 45;
  delay = 50;
  stage = 0;
  shortName = "PlanetPlague";
  caption = "Разработка вируса чумы";
}

void TUpgradePlanetPlague::Act(TFlyers& ships, TPlanets&) {
  delay = kPassDelay;
  // Cleared on every call, so a pass that finds no ship does not leave the previous one in param.
  param = -1;
  if (++counter >= kLastPass) {
    finished = 1;
    return;
  }
  const int side = upgrade_rules::PlayerSide();
  const int planet = planetIndex;
  const int found = upgrade_scan::Next(cursor, ships.roster.At(planet, ships), [&ships, planet, side](int i) {
    const TFlyer& s = ships[i];
    return s.alive && s.planet == planet && s.side == side;
  });
  if (found >= 0) {
    param = found;
    request = kRequestCarrier;
  }
}
