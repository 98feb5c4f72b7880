/*
 * Looks over the planets at each check and counts in stage the checks that find no ship, up to the
 * one that sets battleLost.
 */
#include "upgradesVicPFly.h"

#include "text/DInformer.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 1;
constexpr int kDelay = 150;
constexpr int kLosingCheck = 4;
}  // namespace

TUpgradeVicPFly::TUpgradeVicPFly() {
  kind = 73;
  delay = kFirstDelay;
  stage = 0;
  shortName = "VicPFly";
  caption = "Поражение при потере всех кораблей";
}

void TUpgradeVicPFly::Act(TFlyers&, TPlanets& planets) {
  delay = kDelay;
  const int player = informer->playerSide;
  // Ships in flight do not count. At a foreign planet any attacker counts,
  // whatever its side.
  bool present = false;
  for (const TPlanet& planet : planets.items) {
    // The comparison picks which count is tested: defenders at the player's own planet, attackers
    // elsewhere.
    if (planet.side == player ? planet.defenders > 0 : planet.attackers > 0) {
      present = true;
      break;
    }
  }
  // Leaves stage as it is, so failed checks need not be consecutive to add up.
  if (present) return;
  stage += 1;
  // Failures 1 to 3 only warn, the fourth loses, and later ones do nothing.
  if (stage >= 1 && stage < kLosingCheck) {
    informer->AddInfo(Say("кораблей игрока не обнаружено"));
  } else if (stage == kLosingCheck) {
    informer->AddInfo(Say("кораблей игрока нету. поражение"));
    informer->battleLost = 1;
  }
}

void TUpgradeVicPFly::Restore() { stage = 0; }
