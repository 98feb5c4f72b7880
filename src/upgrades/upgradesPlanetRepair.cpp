/*
 * Gives the owner's damaged ships at a planet 10 life every 30 ticks. An attacker puts the work
 * off for 200 ticks, and the reported flag limits the message to one per round of repairs.
 */
#include "upgradesPlanetRepair.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

TUpgradePlanetRepair::TUpgradePlanetRepair() {
  kind = 3;
  delay = 30;
  stage = 0;
  shortName = "PlanetRepair";
  caption = "Ремонтная база";
}

void TUpgradePlanetRepair::Act(TFlyers& ships, TPlanets& planets) {
  delay = 30;
  if (!TPlanets::ValidIndex(planetIndex)) return;
  const TPlanet& p = planets[planetIndex];
  if (p.attackers >= 1) {
    delay = 200;
    return;
  }
  bool repaired = false;
  for (const int i : ships.roster.At(planetIndex, ships)) {
    TFlyer& s = ships[i];
    if (s.alive && s.planet == planetIndex && s.side == p.side && s.lifeMax > s.life) {
      // Not capped: 95 of 100 becomes 105.
      s.life += 10.0f;
      repaired = true;
    }
  }
  if (repaired) {
    reported = 0;
  } else if (!reported) {
    delay = 100;
    reported = 1;
    upgrade_rules::Info(Say("корабли отремонтированы"));
  }
}
