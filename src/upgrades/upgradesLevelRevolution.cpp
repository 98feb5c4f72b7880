#include "upgradesLevelRevolution.h"

#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 50;
// From this many ships on, only every third one turns.
constexpr int kLargeCrowd = 100;
}  // namespace

TUpgradeLevelRevolution::TUpgradeLevelRevolution() {
  kind = 37;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelRevolution";
  caption = "Революция в стане врага";
  informer->AddInfo(Say("Подготовка к революции "));
}

void TUpgradeLevelRevolution::Act(TFlyers& ships, TPlanets& planets) {
  delay = 0;
  const int player = informer->playerSide;
  // The planet where the most ships can turn: on the player's planets its
  // attackers count, elsewhere its defenders; the lowest slot wins a tie.
  int best = 0;
  int bestCount = -1;
  for (int p = 0; p < kPlanetCount; ++p) {
    const TPlanet& planet = planets[p];
    const int count = planet.side == player ? planet.attackers : planet.defenders;
    if (count > bestCount) {
      bestCount = count;
      best = p;
    }
  }
  if (bestCount >= kLargeCrowd) {
    int seen = 0;
    for (TFlyer& ship : ships.InUse()) {
      if (!ship.alive || ship.planet != best || ship.side == player) continue;
      if (++seen % 3 != 0) continue;
      ship.side = player;
      ship.UpdateTotals();
    }
  } else {
    for (TFlyer& ship : ships.InUse())
      if (ship.alive && ship.planet == best) ship.side = player;
  }
  informer->AddInfo("Revolution!");
  finished = 1;
}
