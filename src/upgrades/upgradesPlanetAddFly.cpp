/*
 * Launches one batch of strengthened ships at a planet. The four concrete kinds only pass their
 * numbers to the shared constructor; the base Act uses them once and marks the batch as delivered
 * with `stage` 1.
 */
#include "upgradesPlanetAddFly.h"

#include "world/flyers.h"
#include "world/planets.h"

// Here `ships` is the batch size, not the ship store that Act receives under the same name.
TUpgradePlanetAddFlyBase::TUpgradePlanetAddFlyBase(int kindNumber, int ships, float life, float power,
                                                   const char* name, const char* captionText)
    : batch_(ships), life_(life), power_(power) {
  kind = kindNumber;
  delay = 5;
  stage = 0;
  shortName = name;
  caption = captionText;
}

void TUpgradePlanetAddFlyBase::Act(TFlyers& ships, TPlanets& planets) {
  delay = 900;
  if (stage == 1) return;
  // After its one batch the upgrade stays, which keeps the kind off the
  // planet's menu.
  for (int n = 0; n < batch_; ++n) {
    const int slot = ships.LaunchAt(planetIndex, planets);
    // A batch cut short keeps the ships already launched. `stage` still becomes 1 below, so the
    // missing ones are not made up later.
    if (slot < 0) break;
    TFlyer& s = ships[slot];
    s.life += life_;
    s.lifeBase += life_;
    s.power += power_;
  }
  stage = 1;
}

TUpgradePlanetAddFly::TUpgradePlanetAddFly()
    : TUpgradePlanetAddFlyBase(63, 51, 50.0f, 0.0f, "PlanetAddFly", "50 дополнительных кораблей") {}
TUpgradePlanetAddFly2::TUpgradePlanetAddFly2()
    : TUpgradePlanetAddFlyBase(64, 151, 150.0f, 0.0f, "PlanetAddFly2", "100 дополнительных кораблей") {}
TUpgradePlanetAddFlyElite::TUpgradePlanetAddFlyElite()
    : TUpgradePlanetAddFlyBase(65, 51, 350.0f, 50.0f, "AddFlyElite", "50 дополнительных элитных кораблей") {}
TUpgradePlanetAddFlyElite2::TUpgradePlanetAddFlyElite2()
    : TUpgradePlanetAddFlyBase(66, 51, 700.0f, 150.0f, "AddFlyElite2",
                               "50 дополнительных элитных кораблей") {}
