/*
 * Plays the local side by going over its planets in index order and issuing each order through the
 * level controller. A planet may buy one preferred upgrade and then send ships to its nearest
 * foreign planet. The two counters grow only when the controller accepts a command.
 */
#include "scriptedPlayer.h"

#include <cmath>

#include "battle/field.h"
#include "controller/DLevels.h"
#include "text/DInformer.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {
// Kinds it prefers to buy, best first: the ship factories.
constexpr int kWanted[] = {4, 13, 14};

double Distance(const TPlanet& a, const TPlanet& b) {
  const double dx = static_cast<double>(b.posX) - a.posX;
  const double dy = static_cast<double>(b.posY) - a.posY;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void TScriptedPlayer::Act(TDLevels& levels) {
  // With a period of 10 it acts at world ticks 0, 10, 20 and so on.
  if (!levels.field || levels.worldTick % period != 0) return;
  TField& field = *levels.field;
  const TPlanets& planets = *field.planets;
  const int side = levels.LocalSide();
  if (topMenu && topMenu->hasVictoryButton && informer && informer->victoryClaim != 1)
    levels.Command(TReplayVerb::Victory);
  for (int p = 0; p < kPlanetCount; ++p) {
    const TPlanet& from = planets[p];
    if (!from.exists || from.side != side) continue;
    // A factory first, when the planet offers one and can pay for it.
    const auto offer = field.upgrades->MenuOffer(p, side);
    for (const int kind : kWanted) {
      bool offered = false;
      for (const int k : offer) offered = offered || k == kind;
      // Skips a kind the planet already has, so no factory is bought twice there.
      if (!offered || field.upgrades->FindKindOfPlanet(kind, p) >= 0) continue;
      if (UpgradeCatalogue[static_cast<size_t>(kind)].shipCost > field.CountPayable(p)) continue;
      if (levels.Command(TReplayVerb::Buy, p, kind)) ++purchases;
      // One attempt per planet and look, whether or not the controller accepted it.
      break;
    }
    if (from.defenders < reserve) continue;
    // Then the nearest planet of another side within the jump range.
    int target = -1;
    double best = 0;
    for (int q = 0; q < kPlanetCount; ++q) {
      const TPlanet& to = planets[q];
      if (q == p || !to.exists || to.side == side) continue;
      const double d = Distance(from, to);
      if (d > from.speed * 100.0) continue;
      // The strict comparison leaves a tie with the lower planet index, which keeps the choice
      // repeatable.
      if (target < 0 || d < best) {
        target = q;
        best = d;
      }
    }
    if (target >= 0 && levels.Command(TReplayVerb::Send, p, target)) ++sends;
  }
}
