/*
 * Counts ten steps, reporting each, and on the tenth kills part of the foreign ships at each
 * planet and finishes. The planet's counters set how many must die, and a walk over the ships in
 * use picks the victims.
 */
#include "upgradesLevelSecta.h"

#include <string>

#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kDelay = 50;
constexpr int kSteps = 10;
}  // namespace

TUpgradeLevelSecta::TUpgradeLevelSecta() {
  kind = 38;
  delay = kDelay;
  stage = 0;
  shortName = "LevelSecta";
  caption = "Создание секты";
  informer->AddInfo(Say("создаём секту"));
}

void TUpgradeLevelSecta::Act(TFlyers& ships, TPlanets& planets) {
  delay = kDelay;
  stage += 1;
  informer->AddInfo(Say(" {1}% планов секты воплощено", stage));
  // A stage loaded past the last step still strikes rather than counting on
  // for ever.
  if (stage < kSteps) return;
  const int player = informer->playerSide;
  for (int p = 0; p < kPlanetCount; ++p) {
    const TPlanet& planet = planets[p];
    // The quota comes from one counter, but the walk below takes any living ship there that is not
    // the player's.
    const int b = planet.side == player ? planet.attackers : planet.defenders;
    if (b == 0) continue;
    // Integer division: 11 ships lose 2, while 1 to 3 ships lose 1.
    const int toKill = b / 4 > 0 ? b / 4 : 1;
    int killed = 0;
    for (TFlyer& ship : ships.InUse()) {
      if (killed >= toKill) break;
      if (!ship.alive || ship.planet != p || ship.side == player) continue;
      ship.Kill();
      ++killed;
    }
  }
  informer->AddInfo(Say("Работа секты завершена"));
  finished = 1;
}
