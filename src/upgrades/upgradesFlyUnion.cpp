/*
 * Joins idle ships at one planet in pairs. Each Act asks NextIdleShip twice for a ship of the
 * planet owner's side, and MergeShips folds the one with less life into the other and kills it.
 * The scan position is kept per planet and shared by every union there, so a later search carries
 * on where the last one stopped. The rule ends when no two different ships are found or after 20
 * merges.
 */
#include "upgradesFlyUnion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

std::array<int, 51> unionScanPos{};

namespace {
constexpr int kMaxJoins = 20;
constexpr float kMassLife = 1000.0f;
constexpr TColor kGreen = 0x8000;

// The next idle ship of `side` at `planet` after the planet's scan position,
// wrapping from the last slot to 0, as a walk over every slot would find
// it; -1 (and the position unchanged) when there is none.
int NextIdleShip(int planet, int side, TFlyers& ships) {
  // The index is not checked here, so callers must test the planet with ValidIndex first, as Act
  // does.
  int& pos = unionScanPos[static_cast<std::size_t>(planet)];
  const std::span<const int> here = ships.roster.At(planet, ships);
  // The binary search relies on the list being in ascending slot order. With position 7 and slots
  // 3, 7 and 9, the search tries 9, then 3, then 7.
  const auto start = std::upper_bound(here.begin(), here.end(), pos);
  const auto qualifies = [&](int i) {
    const TFlyer& s = ships[i];
    return s.event == 1 && s.planet == planet && s.side == side;
  };
  for (auto it = start; it != here.end(); ++it)
    if (qualifies(*it)) return pos = *it;
  // This part reaches the ship at the old position last, so a lone idle ship is found again by the
  // next call.
  for (auto it = here.begin(); it != start; ++it)
    if (qualifies(*it)) return pos = *it;
  return -1;
}
}  // namespace

int MergeShips(int a, int b, float share, float speedDivisor, bool roundFuel, TFlyers& ships,
               const TPlanets& planets) {
  if (ships[b].life > ships[a].life) std::swap(a, b);
  TFlyer& A = ships[a];
  TFlyer& B = ships[b];
  // With a share of 0.5, ships of 300 and 100 life give a survivor of 350.
  A.life += B.life * share;
  A.lifeBase += B.lifeBase * share;
  A.power += B.power * share;
  A.shield += B.shield * share;
  const double fuel = static_cast<double>(B.fuelMax) * share;
  A.fuelMax += roundFuel ? nint(fuel) : static_cast<int>(std::trunc(fuel));
  const float step = std::fabs(B.speedTotal / speedDivisor);
  // The step only strengthens a speed in its own direction. A survivor at zero, or a negative one
  // joined by a ship that is not negative, keeps its speed.
  if (A.speedTotal > 0.0f)
    A.speed += step;
  else if (A.speedTotal < 0.0f && B.speedTotal < 0.0f)
    A.speed -= step;
  A.UpdateTotals();
  B.motion = kMotionSink;
  B.Kill();
  if (informer) informer->shipsJoined += 1;
  if (damageMarkers) damageMarkers->AddMarker(ships, planets, kGreen, 0, -1, b, 2, "Joined ", std::string());
  if (A.lifeMax > kMassLife) {
    // A heavy ship: the field's event step arms it further.
    A.event = 11;
    if (damageMarkers)
      damageMarkers->AddMarker(ships, planets, kGreen, 0, -1, a, 2, "FlyWeaponMass ", std::string());
  }
  return a;
}

TUpgradeFlyUnion::TUpgradeFlyUnion() {
  kind = 16;
  delay = 30;
  stage = 0;
  shortName = "FlyUnion";
  caption = "Объединение 10 кораблей на планете";
}

void TUpgradeFlyUnion::Act(TFlyers& ships, TPlanets& planets) {
  delay = 5;
  if (!TPlanets::ValidIndex(planetIndex)) {
    finished = 1;
    return;
  }
  const int side = planets[planetIndex].side;
  const int a = NextIdleShip(planetIndex, side, ships);
  // The first call moved the position to `a`, so this one starts after it; getting `a` back means
  // there is no partner.
  const int b = a < 0 ? -1 : NextIdleShip(planetIndex, side, ships);
  if (a < 0 || b < 0 || a == b) {
    finished = 1;
    return;
  }
  // Setting the flag first does not skip the merge: the 20th pair is still joined below.
  if (++joins >= kMaxJoins) finished = 1;
  MergeShips(a, b, 0.5f, 9.0f, false, ships, planets);
}
