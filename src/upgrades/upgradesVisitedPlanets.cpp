#include "upgradesVisitedPlanets.h"

#include <cmath>

#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 1;
constexpr int kDelay = 9;
constexpr int kSightRange = 40;
constexpr TColor kTeal = 8421376;
constexpr TColor kBlack = 0;
}  // namespace

TUpgradeVisitedPlanets::TUpgradeVisitedPlanets() {
  kind = 15;
  delay = kFirstDelay;
  stage = 0;
  shortName = "VisitedPlanets";
  caption = "Посещенные планеты";
}

void TUpgradeVisitedPlanets::Act(TFlyers& ships, TPlanets& planets) {
  delay = kDelay;
  const int player = informer->playerSide;
  int alreadyVisited = 0;
  for (TPlanet& planet : planets.items) {
    if (planet.visited) {
      ++alreadyVisited;
      continue;
    }
    if (!planet.exists) continue;
    for (const TFlyer& ship : ships.items) {
      if (!ship.alive || ship.side != player) continue;
      const double dx = static_cast<double>(ship.posX) - planet.posX;
      const double dy = static_cast<double>(ship.posY) - planet.posY;
      if (nint(std::sqrt(dx * dx + dy * dy)) <= kSightRange) {
        informer->AddMessage(Say("Обнаружена новая планета"), kTeal, 100);
        planet.visited = 1;
        break;
      }
    }
  }
  if (alreadyVisited == kPlanetCount) {
    finished = 1;
    informer->AddMessage(Say("все планеты найдены"), kBlack, 100);
  }
}
