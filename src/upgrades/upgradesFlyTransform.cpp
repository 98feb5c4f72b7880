#include "upgradesFlyTransform.h"

#include "upgradesFlyUnion.h"
#include "world/flyers.h"
#include "world/planets.h"

int transformScanPos = 0;

namespace {
constexpr int kMaxMerges = 50;

// The next idle ship of `side` after the shared position, on any planet or
// none, wrapping from the last slot to 0; -1 when there is none.
int NextIdleShip(int side, const TFlyers& ships) {
  for (int n = 0; n < kFlyerCount; ++n) {
    transformScanPos = transformScanPos >= kFlyerHigh ? 0 : transformScanPos + 1;
    const TFlyer& s = ships[transformScanPos];
    if (s.event == 1 && s.side == side) return transformScanPos;
  }
  return -1;
}
}  // namespace

TUpgradeFlyTransform::TUpgradeFlyTransform() {
  kind = 55;
  delay = 30;
  stage = 0;
  shortName = "FlyTransform";
  caption = "Объединение 50 кораблей";
}

void TUpgradeFlyTransform::Act(TFlyers& ships, TPlanets& planets) {
  delay = 7;
  finished = 1;
  if (!TPlanets::ValidIndex(planetIndex)) return;
  const int side = planets[planetIndex].side;
  int a = NextIdleShip(side, ships);
  if (a < 0) return;
  for (int n = 0; n < kMaxMerges; ++n) {
    const int b = NextIdleShip(side, ships);
    if (b < 0 || b == a) break;
    a = MergeShips(a, b, 0.75f, 1000.0f, true, ships, planets);
  }
}
