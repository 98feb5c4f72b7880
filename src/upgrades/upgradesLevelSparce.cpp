/*
 * Moves every living ship that is not the player's to a planet, once. The cursor carries the last
 * slot used from ship to ship, so NextExistingPlanet deals them out in rotation: with planets only
 * in slots 0, 3 and 7, the fourth ship goes to 0 again.
 */
#include "upgradesLevelSparce.h"

#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kDelay = 50;

// The next existing planet after `from`, wrapping from the last slot to 0;
// -1 when no slot holds a planet.
int NextExistingPlanet(const TPlanets& planets, int from) {
  int p = from;
  // The bound stops the search after one full circle, so a lone planet is returned again and an
  // empty map gives -1.
  for (int looked = 0; looked < kPlanetCount; ++looked) {
    p = p + 1 > kPlanetHigh ? 0 : p + 1;
    if (planets[p].exists) return p;
  }
  return -1;
}
}  // namespace

TUpgradeLevelSparce::TUpgradeLevelSparce() {
  kind = 39;
  delay = kDelay;
  stage = 0;
  shortName = "LevelSparce";
  caption = "Галактический шторм";
  informer->AddInfo(Say("Галактический шторм"));
}

void TUpgradeLevelSparce::Act(TFlyers& ships, TPlanets& planets) {
  cursor = -1;
  delay = kDelay;
  const int player = informer->playerSide;
  for (TFlyer& ship : ships.InUse()) {
    if (!ship.alive || ship.side == player) continue;
    const int next = NextExistingPlanet(planets, cursor);
    if (next < 0) break;
    ship.PlaceAt(next, planets);
    cursor = next;
  }
  informer->AddInfo(Say("Галактический шторм завершен"));
  finished = 1;
}
