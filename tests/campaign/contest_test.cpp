// A battle in the window with nobody at the controls: the computer opponent
// of the default level builds factories and sends its fleet out.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/DArtInt.h"
#include "campaign/DLevels.h"
#include "platform/null/NullHost.h"
#include "platform/runtime/Clock.h"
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

// One minute of three different start-up battles (the random field follows
// the clock the window seeds from).
TEST(Contest, OpponentBuildsFactoriesAndSendsItsFleet) {
  InitGameUnits();
  for (const int minute : {1, 17, 43}) {
    SCOPED_TRACE(minute);
    SetClockSource([minute] { return EncodeDateTime(2026, 12, 15, 9, minute, 0, 0); });
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    ASSERT_TRUE(form.levels->field);
    const SideCounts start = Count(*form.levels->field, 2);
    ASSERT_EQ(start.factories, 1);
    int mostFlying = 0;
    for (int t = 0; t < 1200 && form.levels->battleActive; ++t) {
      form.Timer1Timer();
      if (t % 20 == 0) mostFlying = std::max(mostFlying, Count(*form.levels->field, 2).flying);
    }
    ASSERT_TRUE(form.levels->battleActive);
    const SideCounts end = Count(*form.levels->field, 2);
    EXPECT_GT(end.factories, start.factories);
    EXPECT_GT(end.planets, start.planets);
    EXPECT_GT(mostFlying, 0);
    SetClockSource({});
  }
  ShutdownGameUnits();
}

// A player whose fleet is gone loses: the defeat rule notices it, the level
// controller leaves the battle in the middle of a tick and the window goes on
// without a field.
TEST(Contest, PlayerWithoutShipsLosesTheBattle) {
  InitGameUnits();
  {
    SetClockSource([] { return EncodeDateTime(2026, 12, 15, 10, 0, 0, 0); });
    // A passive opponent: the defeat rule takes any ship attacking a planet
    // for the player, so the opponent's own raids would hold the defeat off.
    informer->aiLevel = 0;
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    TField& field = *form.levels->field;
    for (TFlyer& f : field.flyers->items)
      if (f.event != 0 && f.side == form.playerSide) f.Kill();
    // Its planets go to the neutrals, so that its factory builds no more.
    for (TPlanet& p : field.planets->items)
      if (p.side == form.playerSide) p.side = 0;
    int t = 0;
    while (t < 4000 && form.levels->battleActive) {
      form.Timer1Timer();
      ++t;
    }
    EXPECT_FALSE(form.levels->battleActive);
    EXPECT_FALSE(form.levels->field);
    EXPECT_FALSE(form.levels->computerPlayer);
    EXPECT_EQ(informer->menuPage, 1);
    EXPECT_GT(t, 450);  // four checks, 150 ticks apart
    form.Timer1Timer();
    SetClockSource({});
    informer->aiLevel = 3;
  }
  ShutdownGameUnits();
}

}  // namespace
