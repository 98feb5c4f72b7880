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
// A squared distance whose root rounds to more than the sight range (the
// root of 1700 is above 41.2); the rounding of the root is left to decide
// every distance below it.
constexpr double kBeyondSightSquare = 1700.0;
constexpr TColor kTeal = 8421376;
constexpr TColor kBlack = 0;
}  // namespace

TUpgradeVisitedPlanets::TUpgradeVisitedPlanets() {
  kind = 15;
  delay = kFirstDelay;
  stage = 0;
  shortName = "VisitedPlanets";
  caption = "Посещенные планеты";
  playersShips_.reserve(kFlyerCount);
}

void TUpgradeVisitedPlanets::GatherPlayersShips(const TFlyers& ships, int player) {
  playersShips_.clear();
  for (const TFlyer& ship : ships.InUse())
    if (ship.alive && ship.side == player) playersShips_.push_back({ship.posX, ship.posY});
}

void TUpgradeVisitedPlanets::Act(TFlyers& ships, TPlanets& planets) {
  delay = kDelay;
  const int player = informer->playerSide;
  int alreadyVisited = 0;
  bool gathered = false;
  for (TPlanet& planet : planets.items) {
    if (planet.visited) {
      ++alreadyVisited;
      continue;
    }
    if (!planet.exists) continue;
    if (!gathered) {
      GatherPlayersShips(ships, player);
      gathered = true;
    }
    for (const TShipPlace& ship : playersShips_) {
      const double dx = static_cast<double>(ship.x) - planet.posX;
      const double dy = static_cast<double>(ship.y) - planet.posY;
      const double square = dx * dx + dy * dy;
      // Beyond sight for certain: the root of the square would be 41 or more.
      if (square > kBeyondSightSquare) continue;
      if (nint(std::sqrt(square)) <= kSightRange) {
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
