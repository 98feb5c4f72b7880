/*
 * Hands a planet without defenders to a side that attacks it. Act checks the planet's counters at
 * partly random intervals, takes the new owner from the ships listed there and passes that side's
 * idle ships on to event 8.
 */
#include "upgradesPlanetCapture.h"

#include "platform/runtime/Random.h"
#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kMinAttackers = 6;
}

TUpgradePlanetCapture::TUpgradePlanetCapture() {
  kind = 2;
  delay = 50;
  stage = 0;
  shortName = "PlanetCapture";
  caption = "Захват планеты";
}

void TUpgradePlanetCapture::Act(TFlyers& ships, TPlanets& planets) {
  delay = 30 + rnd(20);
  if (!TPlanets::ValidIndex(planetIndex)) return;
  TPlanet& p = planets[planetIndex];
  if (p.defenders > 0 || p.attackers < kMinAttackers) return;
  // The new owner is the side of the attacking ship in the highest slot.
  const std::span<const int> here = ships.roster.At(planetIndex, ships);
  int candidate = 0;
  // The first match going backwards decides, not the larger force: one ship of side 3 in slot 9
  // beats five of side 2 in lower slots.
  for (auto it = here.rbegin(); it != here.rend(); ++it) {
    const TFlyer& s = ships[*it];
    if (s.alive && s.planet == planetIndex && s.side != p.side) {
      candidate = s.side;
      break;
    }
  }
  p.side = candidate;
  upgrade_rules::Message(Say("Планета захвачена"), candidate == upgrade_rules::PlayerSide() ? 0x8000 : 255, 100);
  for (const int i : here) {
    TFlyer& s = ships[i];
    // Ships with another event pending keep it.
    if (s.planet == planetIndex && s.side == candidate && s.event == 1) s.event = 8;
  }
}
