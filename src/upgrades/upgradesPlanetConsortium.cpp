#include "upgradesPlanetConsortium.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr float kLife = 1000.0f;
constexpr float kLifeBase = 200.0f;
}  // namespace

TUpgradePlanetConsortium::TUpgradePlanetConsortium() {
  kind = 40;
  delay = 50;
  stage = 0;
  shortName = "PlanetConsortium";
  caption = "реорганизация вражеского флота";
}

void TUpgradePlanetConsortium::Act(TFlyers& ships, TPlanets& planets) {
  delay = 50;
  finished = 1;
  for (int p = 0; p < kPlanetCount; ++p) {
    const TPlanet& planet = planets[p];
    if (upgrade_rules::IsPlayerSide(planet.side) || planet.attackers > 0 || planet.defenders < 1) continue;
    const int defenders = planet.defenders;
    for (const int i : ships.roster.At(p, ships)) {
      TFlyer& s = ships[i];
      if (!s.alive || s.planet != p) continue;
      s.life += kLife;
      s.lifeBase += kLifeBase;
      // The new base life counts from the next recompute. Only idle ships
      // are sent for it: a ship with another event pending (just launched,
      // leaving, arriving) keeps it, and that event leads to the recompute
      // in its own time.
      if (s.event == 1) s.event = 7;
    }
    // Launching adds to the list walked above, so it comes after the walk.
    // A full ship store takes no more (it said so once).
    for (int n = 0; n < 3 * defenders + 1; ++n)
      if (ships.LaunchAt(p, planets) < 0) break;
  }
  upgrade_rules::Info(Say("Флот реформирован "));
}
