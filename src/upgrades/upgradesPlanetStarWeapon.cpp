/*
 * Looks for the target planet afresh on each call, then takes 200 life from the next enemy ship
 * there. Calls come 2 ticks apart while there is a victim and 500 ticks apart when there is none.
 */
#include "upgradesPlanetStarWeapon.h"

#include <cmath>
#include <string>

#include "upgradeScan.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

int starWeaponScanPos = 0;

namespace {
constexpr int kShotDelay = 2;
constexpr int kIdleDelay = 500;
constexpr float kDamage = 200.0f;
constexpr TColor kRed = 255;
}  // namespace

TUpgradePlanetStarWeapon::TUpgradePlanetStarWeapon() {
  kind = 59;
  delay = 30;
  stage = 0;
  shortName = "PlanetStarWeapon";
  caption = "Звёздное орудие";
}

int TUpgradePlanetStarWeapon::FindTargetPlanet(const TPlanets& planets) const {
  if (!HasPlanet()) return -1;
  const TPlanet& home = planets[planetIndex];
  const int owner = home.side;
  // Doubles as the best distance so far: a speed of 8 starts it at 800, and each nearer planet
  // found lowers it.
  float range = home.speed * 100.0f;
  int found = -1;
  for (int q = 0; q < kPlanetCount; ++q) {
    const TPlanet& c = planets[q];
    if (!c.exists || !c.visited) continue;
    // On another side's planet the defenders are enemies, on the owner's own the attackers. The
    // home planet is tested too, at distance 0.
    const bool enemies = c.side != owner ? c.defenders >= 1 : c.attackers >= 1;
    if (!enemies) continue;
    const float dx = c.posX - home.posX;
    const float dy = c.posY - home.posY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < range) {
      range = d;
      found = q;
    }
  }
  return found;
}

void TUpgradePlanetStarWeapon::Act(TFlyers& ships, TPlanets& planets) {
  delay = kShotDelay;
  const int t = FindTargetPlanet(planets);
  const int victim =
      t < 0 ? -1 : upgrade_scan::NextEnemyInOrbit(starWeaponScanPos, ships, t, planets[planetIndex].side);
  if (victim < 0) {
    delay = kIdleDelay;
    return;
  }
  TFlyer& s = ships[victim];
  s.life -= kDamage;
  if (damageMarkers) damageMarkers->AddMarker(ships, planets, kRed, 0, -1, victim, 2, "PlanetGun ", std::string());
  if (s.life < 1.0f) {
    // Comes before event is set, so that -2 is the value left in it.
    s.Destroyed();
    // The field's event step turns it into a smart-bomb explosion.
    s.event = -2;
  }
}
