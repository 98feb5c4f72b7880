#include "DStartFleets.h"

#include "battle/field.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kFactoryKind = 4;

float Distance2(const TPlanet& a, const TPlanet& b) {
  const float dx = a.posX - b.posX, dy = a.posY - b.posY;
  return dx * dx + dy * dy;
}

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
    if (farthestAny < 0 || Distance2(p, home) > Distance2(planets[farthestAny], home)) farthestAny = i;
    if (p.side == opponentSide && (farthestOwn < 0 || Distance2(p, home) > Distance2(planets[farthestOwn], home)))
      farthestOwn = i;
  }
  homes.opponentHome = farthestOwn >= 0 ? farthestOwn : farthestAny;
  if (homes.opponentHome >= 0) planets[homes.opponentHome].side = opponentSide;
  Equip(field, homes.playerHome);
  if (homes.opponentHome >= 0) Equip(field, homes.opponentHome);
  return homes;
}
