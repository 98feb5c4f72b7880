// Starting forces of a battle on a new random field, and the window's
// start-up battle built from them.
#include <gtest/gtest.h>

#include <memory>

#include "battle/field.h"
#include "campaign/DStartFleets.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFactory.h"

namespace {

class StartFleetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    // A set seed makes the random field the same on every run.
    SetRandomSeed(5);
    field = std::make_unique<TField>(1);
    // Takes the generated planets off the field, so the planets a test puts back are the sole
    // candidates for a home. Side 3 is neither of the two sides the tests ask for.
    for (int i = 0; i < kPlanetCount; ++i) {
      TPlanet& p = (*field->planets)[i];
      p.exists = 0;
      p.side = 3;
    }
  }
  // Brings one slot back with a place and a side. Its other fields keep what the field gave them.
  TPlanet& Put(int slot, float x, float y, int side) {
    TPlanet& p = (*field->planets)[slot];
    p.exists = 1;
    p.posX = x;
    p.posY = y;
    p.side = side;
    return p;
  }
  int ShipsAt(int planet, int side) const {
    int n = 0;
    // A flyer with event 0 is not counted: its slot is in the list but holds no ship. The
    // comparison adds 1 or 0.
    for (const TFlyer& f : field->flyers->items) n += f.event != 0 && f.planet == planet && f.side == side;
    return n;
  }
  std::unique_ptr<TField> field;
};

TEST_F(StartFleetsTest, HomesAreTheFirstPlayerPlanetAndTheFarthestOpponentPlanet) {
  Put(2, 100, 100, 4);
  Put(5, 200, 100, 1);
  Put(7, 900, 100, 1);
  Put(8, 300, 100, 2);
  Put(9, 1200, 1200, 2);
  Put(12, 1400, 1400, 6);  // farther, but not the opponent's
  const TStartFleets homes = GiveStartFleets(*field, 1, 2);
  // Slot 5 comes before slot 7 among the planets of side 1. Distance is then measured from slot 5:
  // slot 8 is 100 away and slot 9 about 1487, so 9 wins. Slot 12, at about 1769, belongs to side
  // 6.
  EXPECT_EQ(homes.playerHome, 5);
  EXPECT_EQ(homes.opponentHome, 9);
  EXPECT_EQ(ShipsAt(5, 1), kStartFleetShips);
  EXPECT_EQ(ShipsAt(9, 2), kStartFleetShips);
  EXPECT_EQ(ShipsAt(7, 1) + ShipsAt(8, 2), 0);
  EXPECT_EQ((*field->planets)[12].side, 6);
  // The upgrade is looked for on the two homes only if the factory can make kind 4 at all.
  if (MakeUpgrade(4)) {
    EXPECT_GE(field->upgrades->FindKindOfPlanet(4, 5), 0);
    EXPECT_GE(field->upgrades->FindKindOfPlanet(4, 9), 0);
  }
}

TEST_F(StartFleetsTest, SidesWithoutPlanetsAreGivenOne) {
  Put(3, 100, 100, 5);
  Put(4, 500, 100, 6);
  Put(6, 1300, 900, 7);
  const TStartFleets homes = GiveStartFleets(*field, 1, 2);
  // No planet has side 1 or 2, so the first existing slot goes to the player and the one farthest
  // from it to the opponent: slot 4 is 400 away, slot 6 about 1442. Both change side.
  EXPECT_EQ(homes.playerHome, 3);
  EXPECT_EQ(homes.opponentHome, 6);
  EXPECT_EQ((*field->planets)[3].side, 1);
  EXPECT_EQ((*field->planets)[6].side, 2);
  EXPECT_EQ(ShipsAt(6, 2), kStartFleetShips);
}

TEST_F(StartFleetsTest, AFieldWithoutPlanetsGetsNothing) {
  const TStartFleets homes = GiveStartFleets(*field, 1, 2);
  EXPECT_EQ(homes.playerHome, -1);
  EXPECT_EQ(homes.opponentHome, -1);
  // The count is given minus one, so -1 is an empty list: no ships were made.
  EXPECT_EQ(field->flyers->CountMinusOne(), -1);
}

TEST(StartUp, WindowStartsOnTheStarMap) {
  InitGameUnits();
  {
    // The form keeps a pointer to the host, so the host is declared first and destroyed last. The
    // inner block ends both before the game units are shut down.
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    ASSERT_TRUE(form.levels);
    const TDLevels& levels = *form.levels;
    EXPECT_FALSE(levels.battleActive);
    EXPECT_EQ(levels.currentLevel, -1);
    EXPECT_FALSE(levels.field);
    // The first level of the campaign is open from the start.
    if (levels.levelDescs[0]) {
      EXPECT_TRUE(levels.levelDescs[0]->open);
      EXPECT_TRUE(levels.levelDescs[0]->visible);
    }
    // Ticks alone must not start a battle: after three frames there is still no field.
    RunHeadlessTicks(form, host, 3);
    EXPECT_EQ(form.frameCount, 3);
    EXPECT_FALSE(form.levels->field);
    EXPECT_FALSE(form.levels->computerStarted);
  }
  ShutdownGameUnits();
}

}  // namespace
