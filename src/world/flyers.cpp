// Placeholder store: replaced by the full ship store.
#include "flyers.h"

#include "planets.h"
#include "platform/runtime/Random.h"

TFlyers::TFlyers(const TPlanets& planets) : items(kFlyerCount) {
  for (int i = 0; i < kFlyerCount; ++i) {
    items[static_cast<size_t>(i)].Launch(rnd(kPlanetCount), i, planets);
    items[static_cast<size_t>(i)].alive = 0;
    items[static_cast<size_t>(i)].event = 0;
  }
}
void TFlyers::ClearAll() {}
int TFlyers::LaunchAt(int, const TPlanets&) { return -1; }
int TFlyers::CountMinusOne() const { return -1; }
void TFlyers::WriteAll() const {}
