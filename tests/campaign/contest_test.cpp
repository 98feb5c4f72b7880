// A battle in the window with nobody at the controls: the computer opponent
// of the default level builds factories and sends its fleet out.
#include <gtest/gtest.h>

#include <cstdio>

#include "ai/DArtInt.h"
#include "campaign/DLevels.h"
#include "platform/null/NullHost.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFactory.h"
#include "world/field.h"

namespace {

struct SideCounts {
  int planets = 0;
  int ships = 0;
  int flying = 0;
  int factories = 0;
};

SideCounts Count(const TField& field, int side) {
  SideCounts c;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = (*field.planets)[i];
    if (!p.exists || p.side != side) continue;
    ++c.planets;
    for (const int kind : {4, 13, 14}) c.factories += field.upgrades->FindKindOfPlanet(kind, i) >= 0;
  }
  for (const TFlyer& f : field.flyers->items) {
    if (f.event == 0 || !f.alive || f.side != side) continue;
    ++c.ships;
    c.flying += f.planet < 0;
  }
  return c;
}

TEST(Contest, DISABLED_Explore) {
  InitGameUnits();
  {
    for (std::uint64_t seed : {1, 2, 3}) {
      TNullHost host;
      TForm1 form(&host);
      form.FormCreate();
      SetRandomSeed(seed);
      for (int t = 1; t <= 6000; ++t) {
        form.Timer1Timer();
        if (!form.levels->battleActive) {
          std::printf("seed %d: battle ended at tick %d\n", static_cast<int>(seed), t);
          break;
        }
        if (t % 500 == 0) {
          const SideCounts a = Count(*form.levels->field, 1), b = Count(*form.levels->field, 2);
          std::printf("seed %d t %5d player: pl %2d ships %4d fly %3d fac %d | ai: pl %2d ships %4d fly %3d fac %d mode %d\n",
                      static_cast<int>(seed), t, a.planets, a.ships, a.flying, a.factories, b.planets, b.ships,
                      b.flying, b.factories, form.levels->computerPlayer->mode);
        }
      }
    }
  }
  ShutdownGameUnits();
}

}  // namespace
