/*
 * Looks at one planet slot per Act and raises request 34, with the slot in param, for a crowded
 * planet of a player that nobody attacks. On other Acts param is -1.
 */
#include "upgradesPlanetCapFly.h"

#include <string>

#include "upgradeRules.h"
#include "world/planets.h"

namespace {
constexpr int kScansBeforePause = 53;
constexpr int kCrowd = 200;
}  // namespace

TUpgradePlanetCapFly::TUpgradePlanetCapFly() {
  kind = 34;
  delay = 10;
  stage = 0;
  shortName = "PlanetCapFly";
  caption = "Ограничение количчества кораблей на планете";
}

void TUpgradePlanetCapFly::Act(TFlyers&, TPlanets& planets) {
  delay = 1;
  param = -1;
  if (++scanCount > kScansBeforePause) {
    scanCount = 0;
    delay = 100;
  }
  // The cursor moves before the look, so a new rule starts at slot 1 and reaches slot 0 after
  // wrapping.
  if (++cursor > kPlanetHigh) cursor = 0;
  const TPlanet& p = planets[cursor];
  if (p.exists && upgrade_rules::IsPlayerSide(p.side) && p.attackers <= 0 && p.defenders >= kCrowd) {
    param = cursor;
    request = 34;
    scanCount = 0;
    upgrade_rules::Info(Say("объединяем корабли на орбите ({1})", cursor));
  }
}
