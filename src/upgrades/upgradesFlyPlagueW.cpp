#include "upgradesFlyPlagueW.h"

#include <string>

#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 10;
constexpr float kDamage = 3.0f;
constexpr TColor kRed = 255;
}  // namespace

TUpgradeFlyPlagueW::TUpgradeFlyPlagueW() {
  kind = 47;
  delay = 30;
  stage = 0;
  shortName = "FlyPlagueW";
  caption = "Корабль заражён вирусом чумы";
}

void TUpgradeFlyPlagueW::Act(TFlyers& ships, TPlanets& planets) {
  delay = kPassDelay;
  // A ship that has already died goes with its upgrades at the next event
  // step.
  if (!HasShip() || !ships[flyerIndex].alive) return;
  TFlyer& s = ships[flyerIndex];
  s.life -= kDamage;
  if (damageMarkers) damageMarkers->AddMarker(ships, planets, kRed, 0, -1, flyerIndex, 2, "Plague ", std::string());
  if (s.life < 1.0f) s.Kill();
}
