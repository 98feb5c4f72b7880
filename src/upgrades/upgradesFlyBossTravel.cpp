/*
 * Adds rare jumps between planets to the base boss. Behave counts actions, asks ChooseDestination
 * for one of the NearestFive picks and orders the flight, then regenerates. Only the ship moves:
 * `planetIndex` stays, so targeting and healing remain tied to the first planet.
 */
#include "upgradesFlyBossTravel.h"

#include <cmath>
#include <string>

#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kJumpActions = 1000;
constexpr double kNoPlanet = 1000.0;
constexpr double kSamePlace = 0.1;
}  // namespace

TUpgradeFlyBossTravel::TUpgradeFlyBossTravel() : TUpgradeFlyBossBase(TQuiet{}) {
  SetupTravel();
  upgrade_rules::Info(Say("Boss Travel Создан"));
}

TUpgradeFlyBossTravel::TUpgradeFlyBossTravel(TQuiet quiet) : TUpgradeFlyBossBase(quiet) { SetupTravel(); }

void TUpgradeFlyBossTravel::SetupTravel() {
  kind = 75;
  travelCount = 0;
  shortName = "FlyBossTravel";
  caption = "Босс перемещающийся от планеты к планете";
}

void TUpgradeFlyBossTravel::Equip(TFlyers& ships) { EquipWith(ships, 200.0f, 50000.0f); }

std::array<int, 5> TUpgradeFlyBossTravel::NearestFive(const TPlanets& planets, int home) {
  std::array<double, kPlanetCount> away{};
  for (int p = 0; p < kPlanetCount; ++p) {
    if (!planets[p].exists || !TPlanets::ValidIndex(home)) {
      away[static_cast<std::size_t>(p)] = kNoPlanet;
      continue;
    }
    const float dx = planets[p].posX - planets[home].posX;
    const float dy = planets[p].posY - planets[home].posY;
    away[static_cast<std::size_t>(p)] = nint(std::sqrt(dx * dx + dy * dy));
  }
  std::array<int, 5> picks{};
  for (int& pick : picks) {
    pick = 0;
    for (int p = 1; p < kPlanetCount; ++p) {
      const double v = away[static_cast<std::size_t>(p)];
      // The lower bound keeps out `home`, whose distance is 0. With home in slot 1 and distances
      // 40, 0, 25, 30 and no other planets, the picks are 2, 3, 0, 0, 0.
      if (v >= kSamePlace && v < away[static_cast<std::size_t>(pick)]) pick = p;
    }
    // Raising the value to 1000 keeps a picked planet from beating nearer ones again in later
    // rounds.
    away[static_cast<std::size_t>(pick)] = kNoPlanet;
  }
  return picks;
}

int TUpgradeFlyBossTravel::ChooseDestination(TFlyers& ships, const TPlanets& planets) const {
  const TFlyer* s = BossShip(ships);
  if (!s || !TPlanets::ValidIndex(s->planet)) return -1;
  const int home = s->planet;
  const int dest = NearestFive(planets, home)[static_cast<std::size_t>(rnd(5))];
  // Sending the ship to a slot without a planet, or off and back to its own
  // planet (a departure that never ends), would strand it.
  if (dest == home || !planets[dest].exists) return -1;
  return dest;
}

void TUpgradeFlyBossTravel::Behave(TFlyers& ships, TPlanets& planets) {
  if (++travelCount > kJumpActions) {
    // Cleared whether or not a destination is found, so a failed choice waits for a whole new
    // count.
    travelCount = 0;
    const int dest = ChooseDestination(ships, planets);
    TFlyer* s = BossShip(ships);
    if (dest >= 0 && s) {
      const TPlanet& d = planets[dest];
      // The flight speed grows with the destination's own: a planet speed of 2 gives 10.
      s->OrderFlight(dest, d.speed * 3.0f + 4.0f, d.posX, d.posY);
    }
    upgrade_rules::Info("bossTravel " + std::to_string(dest));
  }
  Regenerate(ships, planets, 50.0f);
}
