// The planet parameter menu: its commands on the selected planet and on the
// opponent's settings, its drawing, and its clicks through the window
// (restarting and switching off the computer opponent).
#include <array>

#include "ai/DArtInt.h"
#include "shell/keysFixture.h"
#include "shell/window1Keys.h"
#include "ui/DMenuPlanet.h"
#include "upgrades/upgradesAll.h"

namespace {

using PlanetMenu = KeysFixture;

struct Applied {
  int side;
  float speed;
};

}  // namespace

TEST_F(PlanetMenu, SideAndJumpStepWithinTheirLimits) {
  struct Case {
    const char* what;
    int command;
    int side;
    float speed;
    Applied after;
  };
  // The limit is compared with the speed before the step of 1, not with the result: 8.5 is below
  // 9, so it moves to 9.5, while 9.0 stays. Downwards, 1.5 becomes 0.5 but 1.0 stays.
  const Case cases[] = {
      {"side up", kCmdSideUp, 4, 3.0f, {5, 3.0f}},
      {"side stops at 9", kCmdSideUp, 9, 3.0f, {9, 3.0f}},
      {"side down", kCmdSideDown, 4, 3.0f, {3, 3.0f}},
      {"side stops at 0", kCmdSideDown, 0, 3.0f, {0, 3.0f}},
      {"speed up", kCmdSpeedUp, 2, 8.5f, {2, 9.5f}},
      {"speed 9.5 stays", kCmdSpeedUp, 2, 9.5f, {2, 9.5f}},
      {"speed 9 stays", kCmdSpeedUp, 2, 9.0f, {2, 9.0f}},
      {"speed 1.5 goes to 0.5", kCmdSpeedDown, 2, 1.5f, {2, 0.5f}},
      {"speed 1 stays", kCmdSpeedDown, 2, 1.0f, {2, 1.0f}},
  };
  planetMenu->selectedPlanet = kA;
  for (const Case& c : cases) {
    // Both values are set again for every row, so no row depends on the one before it.
    planets()[kA].side = c.side;
    planets()[kA].speed = c.speed;
    planetMenu->Command(c.command, *form->levels);
    EXPECT_EQ(planets()[kA].side, c.after.side) << c.what;
    EXPECT_FLOAT_EQ(planets()[kA].speed, c.after.speed) << c.what;
  }
}

TEST_F(PlanetMenu, ShipButtonsAddAtThePlanetAndEndTheLowestIdleShipsOfItsSide) {
  planetMenu->selectedPlanet = kA;
  planetMenu->Command(kCmdShipAdd1, *form->levels);
  EXPECT_EQ(ShipsAt(kA, 2), 1);
  planetMenu->Command(kCmdShipAdd5, *form->levels);
  EXPECT_EQ(ShipsAt(kA, 2), 6);

  // A ship of the side idling at another planet has the lowest slot: it is
  // the first to go; a ship of another side and a ship in flight stay.
  ships().ClearAll();
  // Slot 0 is idle (event 1) but stands at planet 1. Its side is written after the launch, so the
  // case does not depend on who owns that planet.
  TFlyer& far = ships()[0];
  far.Launch(1, 0, planets());
  far.side = 2;
  far.event = 1;
  TFlyer& other = ships()[1];
  other.Launch(kA, 1, planets());
  other.side = 3;
  other.event = 1;
  TFlyer& flying = ships()[2];
  flying.Launch(kA, 2, planets());
  flying.side = 2;
  flying.event = 4;
  // Six idle ships fill slots 3 to 8. Removing one takes slot 0; removing five then passes over
  // slots 1 and 2 and takes 3 to 7, so slot 8 survives and shows that the count is exact.
  for (int slot = 3; slot < 9; ++slot) {
    ships()[slot].Launch(kA, slot, planets());
    ships()[slot].event = 1;
  }
  planetMenu->Command(kCmdShipRemove1, *form->levels);
  EXPECT_EQ(far.alive, 0);
  EXPECT_EQ(ships()[3].alive, 1);
  planetMenu->Command(kCmdShipRemove5, *form->levels);
  for (int slot = 3; slot < 8; ++slot) EXPECT_EQ(ships()[slot].alive, 0) << slot;
  EXPECT_EQ(ships()[8].alive, 1);
  EXPECT_EQ(other.alive, 1);
  EXPECT_EQ(flying.alive, 1);
}

TEST_F(PlanetMenu, BossButtonsCreateTheirKindsAtThePlanet) {
  planetMenu->selectedPlanet = kA;
  const std::array<std::pair<int, int>, 5> bosses{
      {{kCmdBossBase, 71}, {kCmdBossFat, 74}, {kCmdBossTravel, 75}, {kCmdBossCarrier, 76}, {kCmdBossDestroyer, 77}}};
  for (const auto& [command, kind] : bosses) {
    // A negative result means the planet has no upgrade of this kind. Checking before each command
    // proves that the kind comes from its own button, not from an earlier row.
    EXPECT_LT(field().upgrades->FindKindOfPlanet(kind, kA), 0) << kind;
    planetMenu->Command(command, *form->levels);
    EXPECT_GE(field().upgrades->FindKindOfPlanet(kind, kA), 0) << kind;
  }
}

TEST_F(PlanetMenu, WithoutAPlanetOnlyTheOpponentSettingsChange) {
  planetMenu->selectedPlanet = -1;
  // CountMinusOne is the number of ships less one, so an empty store reads -1.
  const int before = ships().CountMinusOne();
  for (int command : {kCmdSideUp, kCmdSpeedUp, kCmdShipAdd5, kCmdBossBase, kCmdBossDestroyer})
    planetMenu->Command(command, *form->levels);
  EXPECT_EQ(planets()[kA].side, 2);
  EXPECT_FLOAT_EQ(planets()[kA].speed, 3.0f);
  EXPECT_EQ(ships().CountMinusOne(), before);
  EXPECT_LT(field().upgrades->FindKind(71), 0);

  struct Step {
    int command;
    int aiLevel;
    float factor;
  };
  informer->aiLevel = 199;
  // Unlike the first table, these rows build on each other, so their order matters: the factor
  // runs 1 + 1 = 2, 2 * 2 = 4, 4 - 1 = 3, then 1.5 and 0.75 by halving. The second level-up shows
  // the cap at 200, and command 0 changes nothing.
  const Step steps[] = {{kCmdAiLevelUp, 200, 1.0f},  {kCmdAiLevelUp, 200, 1.0f},  {kCmdAiLevelDown, 199, 1.0f},
                        {kCmdLifePlus1, 199, 2.0f},  {kCmdLifeTimes2, 199, 4.0f}, {kCmdLifeMinus1, 199, 3.0f},
                        {kCmdLifeHalf, 199, 1.5f},   {kCmdLifeHalf, 199, 0.75f}, {0, 199, 0.75f}};
  for (const Step& s : steps) {
    planetMenu->Command(s.command, *form->levels);
    EXPECT_EQ(informer->aiLevel, s.aiLevel) << s.command;
    EXPECT_FLOAT_EQ(informer->enemyLifeFactor, s.factor) << s.command;
  }
  informer->aiLevel = 0;
  planetMenu->Command(kCmdAiLevelDown, *form->levels);
  EXPECT_EQ(informer->aiLevel, 0);
}

TEST_F(PlanetMenu, AStaleSlotOffTheBattleIsIgnored) {
  // 77 is not negative, so a check for -1 alone would let it through.
  planetMenu->selectedPlanet = 77;
  planetMenu->Command(kCmdShipAdd1, *form->levels);
  EXPECT_EQ(ships().CountMinusOne(), -1);
  planetMenu->selectedPlanet = kA;
  // The selected slot stays set while the battle goes away, so Command and DrawParams must both
  // cope without a field. For the drawing, returning normally is the whole check.
  form->levels->LeaveBattle();
  planetMenu->Command(kCmdShipAdd1, *form->levels);  // no field: nothing, no crash
  TBitmap panel(550, 430);
  planetMenu->DrawParams(panel.Canvas(), *form->levels);
}

TEST_F(PlanetMenu, FloatTextIsShortest) {
  EXPECT_EQ(FloatText(2.0), "2");
  EXPECT_EQ(FloatText(0.5), "0.5");
  EXPECT_EQ(FloatText(9.5f), "9.5");
  EXPECT_EQ(FloatText(-1.0), "-1");
}

namespace {
// Whether a pure red pixel lies in the box (the "no planet" line).
bool AnyRed(TBitmap& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const TColor c = b.Canvas().Pixel(x, y);
      // All three channels are needed: white also has a high red value, but its green and blue
      // rule it out.
      if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) return true;
    }
  return false;
}
}  // namespace

TEST_F(PlanetMenu, DrawParamsWarnsInRedWithoutAPlanet) {
  TBitmap panel(550, 430);
  planetMenu->selectedPlanet = -1;
  planetMenu->DrawParams(panel.Canvas(), *form->levels);
  EXPECT_TRUE(AnyRed(panel, 70, 230, 250, 245));
  // The bitmap is not cleared between the two drawings, so the second check also requires
  // DrawParams to paint over the earlier red line.
  planetMenu->selectedPlanet = kA;
  planetMenu->DrawParams(panel.Canvas(), *form->levels);
  EXPECT_FALSE(AnyRed(panel, 70, 230, 250, 245));
  EXPECT_FALSE(panel.Canvas().transparentText) << "the text background mode is restored";
}

TEST_F(PlanetMenu, TheWindowDrawsItOnlyWhileOpen) {
  // A point of the menu's background, clear of its buttons and texts.
  const int x = kPlanetMenuX + 400, y = kPlanetMenuY + 400;
  // The back buffer is drawn by a tick, so one is needed on each side of the key press: first for
  // the colour with the menu closed, then with it open.
  form->Timer1Timer();
  const TColor closed = form->backBuffer->Canvas().Pixel(x, y);
  PointAtA();
  Press('W', ssCtrl);
  form->Timer1Timer();
  const TColor open = form->backBuffer->Canvas().Pixel(x, y);
  EXPECT_NE(open, closed);
  EXPECT_GT(GetBValue(open), GetRValue(open)) << "the menu's navy shows through";
}

TEST_F(PlanetMenu, WindowClicksRestartOrSwitchOffTheOpponent) {
  // A tick creates the opponent.
  form->Timer1Timer();
  ASSERT_TRUE(form->levels->computerPlayer);
  ASSERT_EQ(form->levels->computerStarted, 1);
  // A nonzero level tells the two buttons apart: a restart keeps 5, while switching off sets it to
  // 0.
  informer->aiLevel = 5;
  PointAtA();
  Press('W', ssCtrl);
  ASSERT_EQ(form->planetMenuOpen, 1);
  const int selectedBefore = form->selectedPlanet;

  // "Restart AI" at (170, 50) in the menu.
  form->pb1MouseDown(mbLeft, 0, kPlanetMenuX + 200, kPlanetMenuY + 60);
  form->pb1MouseUp(mbLeft, 0, kPlanetMenuX + 200, kPlanetMenuY + 60);
  EXPECT_FALSE(form->levels->computerPlayer);
  EXPECT_EQ(form->levels->computerStarted, 0);
  EXPECT_EQ(informer->aiLevel, 5);
  EXPECT_EQ(form->selectedPlanet, selectedBefore) << "the release went to the menu, not the battle";
  // The next tick creates a new opponent, so its absence has to be checked before this call.
  form->Timer1Timer();
  EXPECT_TRUE(form->levels->computerPlayer);
  EXPECT_EQ(form->levels->computerStarted, 1);

  // "AI Off" at (170, 70).
  form->pb1MouseUp(mbLeft, 0, kPlanetMenuX + 200, kPlanetMenuY + 80);
  // The release alone gave the command; no press came before it.
  EXPECT_FALSE(form->levels->computerPlayer);
  EXPECT_EQ(informer->aiLevel, 0);

  // "+1r" at (170, 320) acts on the planet chosen by Ctrl+W.
  form->pb1MouseUp(mbLeft, 0, kPlanetMenuX + 180, kPlanetMenuY + 330);
  // One step up from the starting speed of 3.0. It also shows that the menu still takes clicks
  // after "AI Off".
  EXPECT_FLOAT_EQ(planets()[kA].speed, 4.0f);
}
