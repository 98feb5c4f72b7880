/*
 * Builds ships for whoever owns the planet at the moment of each action. It counts the owner's
 * living ships there, then either launches one more or waits longer, warning the player once per
 * full spell.
 */
#include "upgradesFlyCreate.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kBaseDelay = 99;
constexpr int kFullDelay = 200;
constexpr int kShipLimit = 30;
}  // namespace

TUpgradeFlyCreate::TUpgradeFlyCreate() {
  kind = 4;
  delay = kBaseDelay;
  stage = 0;
  shortName = "FlyCreate";
  caption = "Фабрика по созданию кораблей";
}

void TUpgradeFlyCreate::Act(TFlyers& ships, TPlanets& planets) {
  delay = kBaseDelay;
  if (!TPlanets::ValidIndex(planetIndex)) return;
  const TPlanet& p = planets[planetIndex];
  const bool players = upgrade_rules::IsPlayerSide(p.side);
  // The division is whole-numbered, so every 50 ships built save one tick: a `counter` of 120
  // without a bonus gives 97.
  if (players) delay = kBaseDelay - (informer ? informer->fabricBonus : 0) - counter / 50;

  int own = 0;
  for (const int i : ships.roster.At(planetIndex, ships)) {
    const TFlyer& s = ships[i];
    if (s.alive && s.planet == planetIndex && s.side == p.side) ++own;
  }
  if (own < kShipLimit) {
    // Clearing the flag lets the warning sound again the next time the planet fills up.
    full = 0;
    ships.LaunchAt(planetIndex, planets);
    ++counter;
    return;
  }
  delay = kFullDelay;
  if (!full) {
    full = 1;
    if (players) upgrade_rules::Warning(Say("на планете много кораблей"));
  }
}
