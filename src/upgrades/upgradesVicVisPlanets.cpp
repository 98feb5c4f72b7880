/*
 * Counts the visited flags of the planets on each step and keeps the highest count in counter,
 * which feeds the goal line and GetValue. Stage 0 marks a goal line still to be added.
 */
#include "upgradesVicVisPlanets.h"

#include "text/DInformer.h"
#include "upgradesVicSounds.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 1;
constexpr int kDelay = 25;
}  // namespace

TUpgradeVicVisPlanets::TUpgradeVicVisPlanets() {
  kind = 33;
  delay = kFirstDelay;
  stage = 0;
  shortName = "VicVisPlanets";
  caption = "Посетить планеты";
}

void TUpgradeVicVisPlanets::Act(TFlyers&, TPlanets& planets) {
  delay = kDelay;
  if (stage == 0) {
    stage = 1;
    planets.RecountExisting();
    informer->AddGoal(param, serial, N_("посещено планет : %s / %s "), 100, 0, 0);
  }
  int visited = 0;
  for (const TPlanet& planet : planets.items)
    if (planet.visited) ++visited;
  // A step that finds several new planets reports once: going from 6 to 9 with a goal of 10 plays
  // just the sound for one left.
  if (visited > counter) {
    counter = visited;
    PlayLastTargetsSound(counter, param);
    informer->UpdateGoal(serial, counter);
  }
}

void TUpgradeVicVisPlanets::Restore() { stage = 0; }

std::int32_t TUpgradeVicVisPlanets::GetValue(std::int32_t which) { return which == 1 ? counter : 0; }

void TUpgradeVicVisPlanets::SetValue(std::int32_t, std::int32_t value) { param = value == 0 ? 1 : value; }
