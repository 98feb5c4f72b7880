/*
 * Wears down the ships idling at planetIndex a little on each Act, using stage as the pass
 * counter, and reports each loss to the marker pool when there is one.
 */
#include "upgradesPlanetToxicField.h"

#include <string>

#include "common/sharedState.h"
#include "platform/i18n/Translate.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 5;
constexpr int kPasses = 300;
constexpr int kDamage = 3;
}  // namespace

TUpgradePlanetToxicField::TUpgradePlanetToxicField() {
  kind = 53;
  delay = kPassDelay;
  stage = 0;
  shortName = "PlanetToxicField";
  caption = "Заражение атмосферы токсичными веществами";
}

void TUpgradePlanetToxicField::Act(TFlyers& ships, TPlanets& planets) {
  delay = kPassDelay;
  // Calls 1 to 300 do damage; call 301 only finishes.
  if (++stage > kPasses) {
    finished = 1;
    return;
  }
  for (const int i : ships.roster.At(planetIndex, ships)) {
    TFlyer& s = ships[i];
    if (s.event != 1 || s.planet != planetIndex) continue;
    s.life -= static_cast<float>(kDamage);
    if (damageMarkers) damageMarkers->AddMarker(ships, planets, SideColor(s.side), kDamage, -1, i, 2, Tr("яд"), std::string());
    // A life of exactly 0 survives: a ship with 3 life drops to 0 and is destroyed on the
    // following pass.
    if (s.life < 0.0f) s.Destroyed();
  }
}
