/*
 * Damages the idle ships at the planet on each call and counts the calls in stage; it never sets
 * finished itself.
 */
#include "upgradesPlanetPoisonC.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 5;
constexpr int kPassesPerHandover = 10;
constexpr float kDamage = 10.0f;
}  // namespace

TUpgradePlanetPoisonC::TUpgradePlanetPoisonC() {
  kind = 28;
  delay = kPassDelay;
  stage = 0;
  shortName = "PlanetPoison";
  caption = "Отравленная планета";
}

void TUpgradePlanetPoisonC::Act(TFlyers& ships, TPlanets& planets) {
  delay = kPassDelay;
  if (!HasPlanet()) return;
  // The count passes 10 on the eleventh call and restarts at 0, so handovers are 11 x 5 = 55 ticks
  // apart.
  if (++stage > kPassesPerHandover) {
    stage = 0;
    planets[planetIndex].side = upgrade_rules::PlayerSide() + 1;
  }
  for (const int i : ships.roster.At(planetIndex, ships)) {
    TFlyer& s = ships[i];
    if (s.event != 1 || s.planet != planetIndex) continue;
    s.life -= kDamage;
    if (s.life < 0.0f) s.Destroyed();
  }
}
