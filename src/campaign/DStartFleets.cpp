/*
 * Hands out home planets by rewriting planet sides in place, then equips each home with a factory
 * and ships. GiveStartFleets serves two sides and may take over a planet that already has an
 * owner; GiveHomes serves a list of sides and takes neutral planets only, side 0 meaning neutral.
 * Both compare squared distances, which order planets as true distances would without a square
 * root.
 */
#include "DStartFleets.h"

#include <algorithm>

#include "battle/field.h"
#include "common/sharedState.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kFactoryKind = 4;

float Distance2(const TPlanet& a, const TPlanet& b) {
  const float dx = a.posX - b.posX, dy = a.posY - b.posY;
  return dx * dx + dy * dy;
}

// A negative launch result ends the loop, so a home can end up with fewer than kStartFleetShips
// ships.
void Equip(TField& field, int planet) {
  field.upgrades->FindOrCreateForPlanet(kFactoryKind, -1, planet);
  for (int i = 0; i < kStartFleetShips; ++i)
    if (field.flyers->LaunchAt(planet, *field.planets) < 0) break;
}

}  // namespace

TStartFleets GiveStartFleets(TField& field, int playerSide, int opponentSide) {
  TPlanets& planets = *field.planets;
  TStartFleets homes;
  for (int i = 0; i < kPlanetCount && homes.playerHome < 0; ++i)
    if (planets[i].exists && planets[i].side == playerSide) homes.playerHome = i;
  // With no planet of its own, the player takes the lowest existing one, whatever side held it.
  if (homes.playerHome < 0) {
    for (int i = 0; i < kPlanetCount && homes.playerHome < 0; ++i)
      if (planets[i].exists) homes.playerHome = i;
    if (homes.playerHome < 0) return homes;  // no planet in use
    planets[homes.playerHome].side = playerSide;
  }
  const TPlanet& home = planets[homes.playerHome];
  int farthestOwn = -1, farthestAny = -1;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    if (!p.exists || i == homes.playerHome) continue;
    // The strict comparison keeps the lower slot when two planets are equally far.
    if (farthestAny < 0 || Distance2(p, home) > Distance2(planets[farthestAny], home)) farthestAny = i;
    if (p.side == opponentSide && (farthestOwn < 0 || Distance2(p, home) > Distance2(planets[farthestOwn], home)))
      farthestOwn = i;
  }
  // Both stay -1 when the player's home is the only planet; the opponent then gets nothing.
  homes.opponentHome = farthestOwn >= 0 ? farthestOwn : farthestAny;
  if (homes.opponentHome >= 0) planets[homes.opponentHome].side = opponentSide;
  Equip(field, homes.playerHome);
  if (homes.opponentHome >= 0) Equip(field, homes.opponentHome);
  return homes;
}

std::vector<int> GiveHomes(TField& field, const std::vector<int>& sides) {
  TPlanets& planets = *field.planets;
  std::vector<int> homes(sides.size(), -1);
  std::vector<int> held;
  for (int i = 0; i < kPlanetCount; ++i)
    if (planets[i].exists && planets[i].side != 0) held.push_back(i);
  for (size_t s = 0; s < sides.size(); ++s) {
    bool holds = false;
    for (const int p : held) holds = holds || planets[p].side == sides[s];
    if (holds) continue;
    int best = -1;
    // Below any squared distance, so even a planet at distance 0 can be chosen.
    float bestDistance = -1.0f;
    for (int i = 0; i < kPlanetCount; ++i) {
      const TPlanet& p = planets[i];
      if (!p.exists || p.side != 0) continue;
      float nearest = 0.0f;
      if (held.empty()) {
        const float dx = p.posX - static_cast<float>(worldWidth) / 2.0f, dy = p.posY - static_cast<float>(worldHeight) / 2.0f;
        nearest = dx * dx + dy * dy;
      } else {
        // Each candidate is scored by its closest held planet, and the highest score wins. With
        // planets held at x 0 and 10, a candidate at x 3 scores 9 and one at x 8 scores 4, so x 3
        // is taken.
        nearest = Distance2(p, planets[held[0]]);
        for (const int h : held) nearest = std::min(nearest, Distance2(p, planets[h]));
      }
      if (nearest > bestDistance) {
        best = i;
        bestDistance = nearest;
      }
    }
    if (best < 0) continue;
    planets[best].side = sides[s];
    held.push_back(best);
    homes[s] = best;
    Equip(field, best);
  }
  return homes;
}
