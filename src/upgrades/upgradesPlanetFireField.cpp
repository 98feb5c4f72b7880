/*
 * Burns ships at a planet in 100 passes, 5 ticks apart, with stage as the pass counter. Each pass
 * takes life from a random part of the idle ships there, of any side, and destroys those that drop
 * below zero.
 */
#include "upgradesPlanetFireField.h"

#include <string>

#include "common/sharedState.h"
#include "platform/i18n/Translate.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kPassDelay = 5;
constexpr int kPasses = 100;
}  // namespace

TUpgradePlanetFireField::TUpgradePlanetFireField() {
  kind = 52;
  delay = kPassDelay;
  stage = 0;
  shortName = "PlanetFireField";
  caption = "Поджиг атмосферы планеты";
}

void TUpgradePlanetFireField::Act(TFlyers& ships, TPlanets& planets) {
  delay = kPassDelay;
  if (++stage > kPasses) {
    finished = 1;
    return;
  }
  // Falls from 119/95, about 1.25, on pass 1 to 20/95, about 0.21, on pass 100; the marker shows
  // it rounded.
  const double burn = Burn(stage);
  for (const int i : ships.roster.At(planetIndex, ships)) {
    TFlyer& s = ships[i];
    if (s.event != 1 || s.planet != planetIndex) continue;
    if (rnd(3) != 1) continue;
    s.life = static_cast<float>(s.life - burn);
    if (damageMarkers) damageMarkers->AddMarker(ships, planets, SideColor(s.side), nint(burn), -1, i, 2, Tr("яд"), std::string());
    if (s.life < 0.0f) s.Destroyed();
  }
}
