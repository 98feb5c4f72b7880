#include "upgradesVicPCaptures.h"

#include "text/DInformer.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 1;
constexpr int kDelay = 25;
}  // namespace

TUpgradeVicPCaptures::TUpgradeVicPCaptures() {
  kind = 35;
  delay = kFirstDelay;
  stage = 0;
  shortName = "VicPCaptures";
  caption = "Захватить планеты";
}

void TUpgradeVicPCaptures::Act(TFlyers&, TPlanets& planets) {
  delay = kDelay;
  if (stage == 0) {
    stage = 1;
    informer->AddGoal(param, serial, N_("захвачено планет : %s / %s "), 100, 0, 0);
  }
  // Only planets in use: a slot switched off keeps its old side, which would
  // otherwise count as a capture the player never made.
  int held = 0;
  for (const TPlanet& planet : planets.items)
    if (planet.exists && planet.side == informer->playerSide) ++held;
  if (held > counter) {
    counter = held;
    informer->UpdateGoal(serial, counter);
  }
}

void TUpgradeVicPCaptures::Restore() { stage = 0; }

std::int32_t TUpgradeVicPCaptures::GetValue(std::int32_t which) { return which == 1 ? counter : 0; }

void TUpgradeVicPCaptures::SetValue(std::int32_t, std::int32_t value) { param = value == 0 ? 1 : value; }
