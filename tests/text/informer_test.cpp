/*
 * Exercises TDInformer, the panel of short-lived messages and progress goals that also holds
 * battle counts, upgrades and options. New lines enter at slot 0. Draw then slides them into place
 * and ages them, and CompactMessages closes the holes that expired ones leave. The tests read the
 * lists directly after each step, or find colours in the bitmap through the pixel probe. Posts
 * share a burst counter that lengthens each message's life until ResetBurst, so the order of calls
 * decides the expected lives. The last tests pass the saved state through a TDFileRec, both intact
 * and with altered fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/DConstants.h"
#include "text/DColorText.h"
#include "text/DInformer.h"
#include "text/PixelProbe.h"

namespace {
// Full green, the colour GoalColour gives at 100 percent. clGreen is a different, darker colour
// with 128 in the green channel, and messages use that one.
constexpr TColor kLime = RGB(0, 255, 0);
const std::string kShipsFormat = "создано кораблей : %s / %s ";

class InformerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreloadFonts();
    // Construction has already posted a line, so the burst starts afresh here and the first
    // message a test posts gets a bonus of exactly 3.
    inf.ResetBurst();
    // White is the background that AnyInk assumes by default, and it lies far from the colours
    // probed for.
    FillWhite(bmp);
  }
  // Live message texts, newest first.
  std::vector<std::string> LiveMessages() const {
    std::vector<std::string> out;
    for (const auto& m : inf.messages)
      if (m.life >= 1) out.push_back(m.text);
    return out;
  }
  // Text starts at x 10, line n at y 110 + n * 11, and the message list has 50 slots.
  TDInformer inf{10, 110, 50, 11};
  TBitmap bmp{300, 400};
};

TEST_F(InformerTest, ConstructionSetsTheStartValues) {
  // The slot count given to the constructor sizes the message list only; the goals have 100 slots.
  EXPECT_EQ(inf.messages.size(), 50u);
  EXPECT_EQ(inf.goals.size(), 100u);
  EXPECT_EQ(inf.menuPage, 1);
  EXPECT_EQ(inf.aiLevel, 3);
  EXPECT_FLOAT_EQ(inf.enemyLifeFactor, 1.0f);
  EXPECT_EQ(inf.shadowOn, 1);
  EXPECT_EQ(inf.victoryClaim, -1);
  // Slots count from 1 and entry 0 is left unchecked; -1 means nothing is unlocked there.
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(inf.unlocked[static_cast<size_t>(i)], -1);
  // ResetAll ran, through Clear.
  EXPECT_EQ(inf.messages[0].text, "Очищено");
  EXPECT_EQ(inf.messages[0].colour, clRed);
}

// Each message gets its base life plus 3 for every message of the burst so far, itself included.
// With a base of 200, "a" gets 203, "b" 206 and "c" 209, so lines posted together expire one after
// another from the bottom up.
TEST_F(InformerTest, BurstOfOneTickLivesLongerFromTheTop) {
  inf.AddInfo("a");
  inf.AddInfo("b");
  inf.AddInfo("c");
  EXPECT_EQ(inf.messages[0].text, "c");
  EXPECT_EQ(inf.messages[0].life, 209);
  EXPECT_EQ(inf.messages[1].life, 206);
  EXPECT_EQ(inf.messages[2].life, 203);
  EXPECT_EQ(inf.messages[2].colour, clGreen);
  inf.ResetBurst();
  inf.AddWarning("w");
  EXPECT_EQ(inf.messages[0].life, 203);
  EXPECT_EQ(inf.messages[0].colour, clRed);
  // An error has a base of 300. It is the second message since ResetBurst, so it gets 300 + 2 * 3
  // = 306.
  inf.AddError("e");
  EXPECT_EQ(inf.messages[0].life, 306);

  // The oldest of the burst goes first.
  inf.ResetBurst();
  // Each Draw takes one from a message's life: after 203 frames "a" is at 0 while "b" still has 3.
  for (int i = 0; i < 203; ++i) inf.Draw(bmp.Canvas());
  auto live = LiveMessages();
  EXPECT_EQ(std::count(live.begin(), live.end(), "a"), 0);
  EXPECT_EQ(std::count(live.begin(), live.end(), "b"), 1);
}

TEST_F(InformerTest, PushDownStopsAtTheFirstEmptySlotAndFullListDropsTheOldest) {
  // Slot 0 "Очищено", slot 1 empty, slot 2 a stale line with text: the push
  // fills slot 1 and leaves slot 2 alone.
  inf.messages[2].text = "stale";
  inf.messages[2].scrollOffset = 0;
  inf.AddInfo("new");
  EXPECT_EQ(inf.messages[0].text, "new");
  // A new message starts one line height, 11, away from its place, and each push adds another 11
  // to the lines it moves. "Очищено" thus goes from 11 to 22, while the stale line behind the
  // filled hole stays at 0.
  EXPECT_EQ(inf.messages[0].scrollOffset, 11);
  EXPECT_EQ(inf.messages[1].text, "Очищено");
  EXPECT_EQ(inf.messages[1].scrollOffset, 22);
  EXPECT_EQ(inf.messages[2].text, "stale");
  EXPECT_EQ(inf.messages[2].scrollOffset, 0);

  TDInformer small(10, 110, 3, 11);
  small.AddInfo("1");
  small.AddInfo("2");
  small.AddInfo("3");
  ASSERT_EQ(small.messages.size(), 3u);
  EXPECT_EQ(small.messages[0].text, "3");
  EXPECT_EQ(small.messages[2].text, "1");  // "Очищено" fell off
}

TEST_F(InformerTest, AFullListKeepsItsSlotOrderForEveryReader) {
  // Pushes onto a full list turn its ring: every way of reading it sees the
  // newest first, and growing it keeps that order with free slots after.
  TDInformer small(10, 110, 3, 11);
  // With "Очищено" already in the list, the third push fills it and the next ones each drop the
  // oldest line, leaving 5, 4 and 3.
  for (const char* t : {"1", "2", "3", "4", "5"}) small.AddInfo(t);
  const auto texts = [&small] {
    std::vector<std::string> out;
    for (const auto& m : small.messages) out.push_back(m.text);
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"5", "4", "3"}));
  EXPECT_EQ(small.messages.rbegin()->text, "3");
  EXPECT_EQ(small.messages.end() - small.messages.begin(), 3);
  EXPECT_EQ(small.messages[0].scrollOffset, 11);
  EXPECT_EQ(small.messages[2].scrollOffset, 33);
  // Growing must first lay the entries out in reading order. Extra slots simply added to the end
  // of a turned ring could land between live lines.
  small.messages.resize(5);
  EXPECT_EQ(texts(), (std::vector<std::string>{"5", "4", "3", "", ""}));
  small.AddInfo("6");
  EXPECT_EQ(texts(), (std::vector<std::string>{"6", "5", "4", "3", ""}));
}

TEST_F(InformerTest, NewLineSlidesIntoPlace) {
  inf.AddInfo("x");
  std::vector<int> offsets;
  for (int i = 0; i < 7; ++i) {
    inf.Draw(bmp.Canvas());
    offsets.push_back(inf.messages[0].scrollOffset);
  }
  // Starting from 11, the offset falls by 3 a frame, overshoots to -1 and -2, then comes to rest
  // at 0. That takes six frames, which is why the drawing tests below run at least six before
  // probing.
  EXPECT_EQ(offsets, (std::vector<int>{8, 5, 2, -1, -2, 0, 0}));
}

// Below a life of 100 the fade adds 400 / (life + 1) to each channel, up to 255. At 99 that is 4,
// and at 9 it is 40, turning clGreen's 0, 128, 0 into 40, 168, 40. From 100 up the colour is
// unchanged, and at 0 or less it is white.
TEST(InformerColours, FadeAndGoalColours) {
  struct Case {
    TColor colour;
    int life;
    TColor expected;
  } cases[] = {
      {clRed, 500, clRed},
      {clRed, 100, clRed},
      {clRed, 99, RGB(255, 4, 4)},
      {clGreen, 9, RGB(40, 168, 40)},
      {clSilver, 9, RGB(232, 232, 232)},
      {clRed, 0, clWhite},
      {clGreen, -5, clWhite},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDInformer::FadeColour(c.colour, c.life), c.expected) << "life " << c.life;
  EXPECT_EQ(TDInformer::GoalColour(0), RGB(255, 0, 0));
  EXPECT_EQ(TDInformer::GoalColour(100), RGB(0, 255, 0));
  // Red falls and green rises in step with the percentage: 255 * 80 / 100 = 204 and 255 * 20 / 100
  // = 51.
  EXPECT_EQ(TDInformer::GoalColour(20), RGB(204, 51, 0));
}

TEST_F(InformerTest, GoalRendersItsNumbersInProgressColours) {
  inf.AddGoal(10, 77, kShipsFormat, 100, 0, 0);
  const TDInfTextR& g = inf.goals[0];
  EXPECT_EQ(g.maximum, 10);
  EXPECT_EQ(g.text, kShipsFormat);
  // Rendering adds one space after the text. This format already ends in a space, so two are
  // expected.
  EXPECT_EQ(g.shownText, "создано кораблей : " + ColorTag("0", clRed) + " / " + ColorTag("10", clRed) + "  ");

  inf.UpdateGoal(77, 10);
  EXPECT_EQ(g.percent, 100);
  EXPECT_EQ(g.shownText, "создано кораблей : " + ColorTag("10", kLime) + " / " + ColorTag("10", kLime) + "  ");

  // Rounded percentage, at most 100.
  inf.AddGoal(3, 78, "%s/%s", 100, 0, 0);
  // One third gives 33 and two thirds round up to 67. A value of 5 out of 3 would be 167 percent
  // and is held at 100.
  const struct {
    int value, percent;
  } steps[] = {{1, 33}, {2, 67}, {3, 100}, {5, 100}};
  for (const auto& s : steps) {
    inf.UpdateGoal(78, s.value);
    EXPECT_EQ(inf.goals[0].percent, s.percent) << s.value;
  }
}

// An inverted goal is coloured by 100 minus its percentage, so it starts green and turns red as
// the count rises. The maximum is shown in red until that progress reaches 100, then in green.
TEST_F(InformerTest, InvertedGoalRunsTheOtherWay) {
  inf.AddGoal(10, 5, "%s / %s", 100, 0, 1);
  EXPECT_EQ(inf.goals[0].shownText, ColorTag("0", kLime) + " / " + ColorTag("10", kLime) + " ");
  inf.UpdateGoal(5, 10);
  EXPECT_EQ(inf.goals[0].shownText, ColorTag("10", clRed) + " / " + ColorTag("10", clRed) + " ");
  inf.UpdateGoal(5, 2);  // 20 %, progress 80 %
  EXPECT_EQ(inf.goals[0].shownText,
            ColorTag("2", TDInformer::GoalColour(80)) + " / " + ColorTag("10", clRed) + " ");
}

TEST_F(InformerTest, TimeGoalsShowMinutesAndSeconds) {
  const struct {
    int maximum, value;
    std::string current, max;
  } cases[] = {
      {600, 0, "00:00", "10:00"},
      {300, 65, "01:05", "05:00"},
      {6000, 3599, "59:59", "100:00"},
  };
  for (const auto& c : cases) {
    // Every case reuses id 9. That works because the newest goal sits in slot 0 and UpdateGoal
    // finds it before the older ones.
    inf.AddGoal(c.maximum, 9, "ВРЕМЯ : %s / %s ", 100, 1, 0);
    inf.UpdateGoal(9, c.value);
    const int p = inf.goals[0].percent;
    // Kind 1 formats seconds as minutes and seconds, with no hours: 6000 gives 100:00. The maximum
    // stays red here because none of the cases reaches 100 percent.
    EXPECT_EQ(inf.goals[0].shownText, "ВРЕМЯ : " + ColorTag(c.current, TDInformer::GoalColour(p)) + " / " +
                                          ColorTag(c.max, p >= 100 ? TDInformer::GoalColour(p) : clRed) + "  ");
  }
}

TEST_F(InformerTest, GoalLookupGuardAndOtherKinds) {
  // A maximum of 0 cannot divide by zero.
  inf.AddGoal(0, 1, "%s %s", 100, 0, 0);
  // A maximum of 0 is replaced by 123456, so half of that, 61728, must read as 50 percent.
  EXPECT_EQ(inf.goals[0].maximum, 123456);
  inf.UpdateGoal(1, 61728);
  EXPECT_EQ(inf.goals[0].percent, 50);

  // An unknown id changes nothing; a shared id updates the newer line.
  inf.AddGoal(10, 1, "%s %s", 100, 0, 0);
  const std::string before = inf.goals[1].shownText;
  inf.UpdateGoal(999, 5);
  inf.UpdateGoal(1, 5);
  EXPECT_EQ(inf.goals[0].current, 5);
  EXPECT_EQ(inf.goals[1].current, 61728);
  EXPECT_EQ(inf.goals[1].shownText, before);

  // Kinds other than 0 and 1 keep the format as it was.
  inf.AddGoal(10, 2, "raw %s %s", 100, 7, 0);
  inf.UpdateGoal(2, 4);
  EXPECT_EQ(inf.goals[0].shownText, "raw %s %s");
  EXPECT_EQ(inf.goals[0].current, 4);

  // Each goal already listed moves one pixel further per push.
  EXPECT_EQ(inf.goals[1].scrollOffset, 12);
  EXPECT_EQ(inf.goals[2].scrollOffset, 13);
}

TEST_F(InformerTest, DrawingAgesMessagesAndAnonymousGoalsOnly) {
  inf.AddGoal(10, 3, "%s %s", 2, 0, 0);  // has an id: never ages
  inf.AddGoal(10, 0, "%s %s", 2, 0, 0);  // no id: ages like a message
  inf.AddMessage("m", clRed, 2);
  inf.Draw(bmp.Canvas());
  inf.Draw(bmp.Canvas());
  // The id decides this, not the life: both goals were given 2, and two frames use up only the one
  // with id 0, whose text is then emptied.
  EXPECT_EQ(inf.goals[1].life, 2);
  EXPECT_EQ(inf.goals[0].life, 0);
  EXPECT_EQ(inf.goals[0].text, "");
  // The message was posted with burst 3 (Очищено had none left after ResetBurst).
  EXPECT_EQ(inf.messages[0].life, 3);
}

TEST_F(InformerTest, CompactionClosesOneGapPerFrame) {
  inf.messages[0] = TDInfTextR{};  // drop "Очищено"
  // Starts a new burst for each post and takes off its bonus of 3, so the message gets exactly the
  // life passed in.
  auto post = [&](const char* text, int life) {
    inf.ResetBurst();
    inf.AddMessage(text, clRed, life - 3);
  };
  post("d", 50);
  post("c", 1);
  post("b", 1);
  post("a", 50);
  inf.Draw(bmp.Canvas());  // b and c expire
  ASSERT_EQ(inf.messages[1].life, 0);
  ASSERT_EQ(inf.messages[2].life, 0);
  const int offsetD = inf.messages[3].scrollOffset;
  // The two dead slots count as one gap. "d" moves from slot 3 straight to slot 1, and the slot it
  // leaves is emptied so that it does not appear twice.
  inf.CompactMessages();
  EXPECT_EQ(inf.messages[0].text, "a");
  EXPECT_EQ(inf.messages[1].text, "d");
  EXPECT_EQ(inf.messages[1].scrollOffset, offsetD);  // the panel keeps positions
  EXPECT_EQ(inf.messages[2].life, 0);
  EXPECT_EQ(inf.messages[3].text, "");
  EXPECT_EQ(inf.messages[3].life, 0);

  // A free slot 0 stops compaction.
  inf.messages[0].life = 0;
  inf.messages[0].text.clear();
  inf.CompactMessages();
  EXPECT_EQ(inf.messages[1].text, "d");
}

TEST_F(InformerTest, GoalNumberIsDrawnInItsProgressColour) {
  for (const int value : {0, 10}) {
    TDInformer panel(10, 110, 50, 11);
    panel.AddGoal(10, 4, "%s / %s", 100, 0, 0);
    panel.UpdateGoal(4, value);
    FillWhite(bmp);
    for (int i = 0; i < 6; ++i) panel.Draw(bmp.Canvas());  // let it settle
    // Line 1 at y 121; the number "1" occupies the first few pixels.
    const TColor expected = value == 0 ? clRed : kLime;
    // Keeps the probe within the first digit, away from the slash and the maximum.
    const int numberWidth = bmp.Canvas().TextWidth("1");
    // Antialiased strokes may hold no pixel of the pure colour, so a distance up to 40 counts as a
    // match. Red and lime are 255 apart, which leaves ample room for the opposite check of more
    // than 100.
    EXPECT_LE(NearestDistance(bmp, {10, 121, 10 + numberWidth, 132}, expected), 40) << value;
    const TColor other = value == 0 ? kLime : clRed;
    EXPECT_GT(NearestDistance(bmp, {10, 121, 10 + numberWidth, 132}, other), 100) << value;
  }
}

TEST_F(InformerTest, GoalsAreNumberedAmongLiveLinesAndABlankLineSeparatesMessages) {
  inf.messages[0] = TDInfTextR{};  // no messages
  inf.AddGoal(10, 1, "%s / %s", 100, 0, 0);  // bottom: green at 100 %
  inf.UpdateGoal(1, 10);
  inf.AddGoal(10, 0, "%s / %s", 1, 0, 0);  // middle: dies after one frame
  inf.AddGoal(10, 2, "%s / %s", 100, 0, 0);  // top: red at 0 %
  // Lets the middle goal expire and the others stop sliding; the bottom one starts at 13 after two
  // pushes. The bitmap is then cleared and drawn once more, so that traces of earlier positions
  // are not probed.
  for (int i = 0; i < 8; ++i) inf.Draw(bmp.Canvas());
  FillWhite(bmp);
  inf.Draw(bmp.Canvas());
  // Line n lies at y = n * 11 + 110.
  EXPECT_LE(NearestDistance(bmp, {10, 121, 80, 132}, clRed), 40);
  EXPECT_LE(NearestDistance(bmp, {10, 132, 80, 143}, kLime), 40);
  EXPECT_FALSE(AnyInk(bmp, {0, 143, 300, 400}));

  // With no goals at all, the first message sits on line 2.
  TDInformer panel(10, 110, 50, 11);
  FillWhite(bmp);
  for (int i = 0; i < 6; ++i) panel.Draw(bmp.Canvas());
  FillWhite(bmp);
  panel.Draw(bmp.Canvas());
  EXPECT_FALSE(AnyInk(bmp, {0, 0, 300, 132}));
  EXPECT_LE(NearestDistance(bmp, {10, 132, 100, 143}, clRed), 40);
}

TEST_F(InformerTest, MessageFadesTowardWhite) {
  inf.messages[0] = TDInfTextR{};
  // The silver shadow would add pixels of another colour to the box, so it is off while the fade
  // is measured.
  inf.shadowOn = 0;
  inf.AddMessage("ШШШШ", clRed, 500);
  for (int i = 0; i < 6; ++i) inf.Draw(bmp.Canvas());
  const TBox line{10, 132, 80, 143};
  FillWhite(bmp);
  inf.Draw(bmp.Canvas());
  EXPECT_LE(NearestDistance(bmp, line, clRed), 20);

  inf.messages[0].life = 10;  // drawn with 400 / 11 = 36 added to each channel
  FillWhite(bmp);
  inf.Draw(bmp.Canvas());
  EXPECT_LE(NearestDistance(bmp, line, RGB(255, 36, 36)), 20);
  // Fading has moved even the strongest pixel about 36 away from pure red, so none may come within
  // 30 of it.
  EXPECT_GE(NearestDistance(bmp, line, clRed), 30);

  // With the shadow on, silver appears one pixel down and right.
  inf.shadowOn = 1;
  inf.messages[0].life = 500;
  FillWhite(bmp);
  inf.Draw(bmp.Canvas());
  // Red text blended with white keeps its red channel at 255, 63 away from silver's 192. Only the
  // shadow can come within 30.
  EXPECT_LE(NearestDistance(bmp, line, clSilver), 30);
}

TEST_F(InformerTest, ResetAllAndClearKeepWhatTheyMust) {
  inf.menuPage = 4;
  inf.playerSide = 3;
  inf.enemyLifeFactor = 2.5f;
  inf.aiLevel = 7;
  inf.battleWon = 1;
  inf.playerShipsBuilt = inf.playerShipsLost = inf.enemyShipsBuilt = inf.enemyShipsLost = 5;
  inf.shipsJoined = inf.poisonBought = inf.starWeaponBought = inf.repairBought = 5;
  inf.cleanBombBought = inf.bossesDestroyed = inf.capitalBought = inf.spareCounter = 5;
  inf.maxShipPower = 9.0f;
  inf.battleTime = 100;
  inf.freezeWin = 1;
  inf.victoryClaim = 1;
  inf.cameraMoving = 1;
  inf.cameraTargetX = inf.cameraTargetY = 50;
  inf.bonusModernWeapon = inf.bonusFastShoot = inf.bonusDoubleGuns = inf.bonusLastBomb = inf.bonusSmartBomb = 1;
  inf.fabricBonus = inf.fuelBonus = 4;
  inf.promptActive = 1;
  inf.promptKind = 28;
  inf.InitUpgradeSlots();
  inf.UnlockUpgrade(4);
  inf.AddGoal(10, 1, "%s %s", 100, 0, 0);

  inf.ResetAll();
  EXPECT_EQ(inf.messages[0].text, "Очищено");
  // A base of 500 plus 3, as the first message since ResetBurst.
  EXPECT_EQ(inf.messages[0].life, 503);
  EXPECT_EQ(inf.goals[0].goalId, 1);  // lists stay
  EXPECT_EQ(inf.battleWon, 0);
  for (int v : {inf.playerShipsBuilt, inf.playerShipsLost, inf.enemyShipsBuilt, inf.enemyShipsLost,
                inf.shipsJoined, inf.poisonBought, inf.starWeaponBought, inf.repairBought, inf.cleanBombBought,
                inf.bossesDestroyed, inf.capitalBought, inf.spareCounter, inf.battleTime, inf.fabricBonus,
                inf.fuelBonus, inf.cameraTargetX, inf.cameraTargetY})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(inf.maxShipPower, 0.0f);
  for (int v : {inf.freezeWin, inf.cameraMoving, inf.bonusModernWeapon, inf.bonusFastShoot, inf.bonusDoubleGuns,
                inf.bonusLastBomb, inf.bonusSmartBomb})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(inf.victoryClaim, -1);
  // Kept.
  EXPECT_EQ(inf.menuPage, 4);
  EXPECT_EQ(inf.playerSide, 3);
  EXPECT_FLOAT_EQ(inf.enemyLifeFactor, 2.5f);
  EXPECT_EQ(inf.aiLevel, 7);
  EXPECT_EQ(inf.unlocked[1], 4);
  EXPECT_EQ(inf.promptActive, 1);
  EXPECT_EQ(inf.promptKind, 28);

  inf.fuelBonus = 3;
  inf.battleWon = 1;
  // Clear on its own resets the bonuses but leaves the battle result and the goals; setting
  // battleWon back is left to ResetAll.
  inf.Clear();
  EXPECT_EQ(inf.fuelBonus, 0);
  EXPECT_EQ(inf.battleWon, 1);
  EXPECT_EQ(inf.goals[0].goalId, 1);
}

TEST_F(InformerTest, UpgradeSlotsUnlockAndLockByKind) {
  inf.InitUpgradeSlots();
  // Entry 0 is only padding so that indexes match slot numbers. Slots 7, 13, 17 and 40 hold -1 and
  // have no upgrade to unlock.
  const int table[41] = {0,  4,  3,  11, 21, 63, 64, -1, 41, 67, 57, 13, 7,  -1, 61, 65, 66, -1, 42, 68, 58,
                         14, 36, 55, 62, 60, 54, 9,  27, 45, 59, 28, 43, 38, 62, 39, 40, 53, 37, 52, -1};
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(inf.unlockable[static_cast<size_t>(i)], table[i]) << i;

  // Unlocking goes by upgrade kind, not by slot number, and fills every slot that lists the kind.
  // Locking must clear both slots again.
  inf.UnlockUpgrade(62);  // stands in slots 24 and 34
  inf.UnlockUpgrade(41);
  inf.UnlockUpgrade(5);  // no slot
  for (int i = 1; i <= 40; ++i) {
    const int expected = (i == 24 || i == 34) ? 62 : i == 8 ? 41 : -1;
    EXPECT_EQ(inf.unlocked[static_cast<size_t>(i)], expected) << i;
  }
  inf.LockUpgrade(62);
  EXPECT_EQ(inf.unlocked[24], -1);
  EXPECT_EQ(inf.unlocked[34], -1);
  EXPECT_EQ(inf.unlocked[8], 41);
  // Setting up the slots again also wipes what was unlocked, here kind 41 in slot 8.
  inf.InitUpgradeSlots();
  EXPECT_EQ(inf.unlocked[8], -1);
}

TEST_F(InformerTest, StateRecordByteForByte) {
  inf.menuPage = 4;
  inf.playerSide = 2;
  inf.battleWon = 1;
  // Each count gets its own value, 100 to 111, so two fields swapped in the record would show.
  int v = 100;
  for (int* f : {&inf.playerShipsBuilt, &inf.playerShipsLost, &inf.enemyShipsBuilt, &inf.enemyShipsLost,
                 &inf.shipsJoined, &inf.poisonBought, &inf.starWeaponBought, &inf.repairBought,
                 &inf.cleanBombBought, &inf.bossesDestroyed, &inf.capitalBought, &inf.spareCounter})
    *f = v++;
  inf.aiLevel = 12;
  inf.enemyLifeFactor = 2.5f;
  inf.battleTime = 77;  // not saved

  TDFileRec rec;
  // Fills the record with a non-zero pattern, so any byte SaveState fails to set differs from the
  // expected zeros.
  rec.bytes.fill(0xAA);
  inf.SaveState(rec);
  EXPECT_EQ(TDInformer::StateRecordCount(), 1);
  std::array<std::uint8_t, kRecSize> expected{};
  expected[8] = 6;
  // The record's version. LoadState takes the saved fields only when it is 1.
  expected[12] = 1;
  expected[16] = 4;
  expected[20] = 2;
  expected[24] = 1;
  // Twelve four-byte counts, at 28 to 72, low byte first. Values up to 111 fit in the low byte, so
  // the other three stay 0.
  for (int i = 0; i < 12; ++i) expected[static_cast<size_t>(28 + 4 * i)] = static_cast<std::uint8_t>(100 + i);
  expected[76] = 12;
  expected[82] = 0x20;  // 2.5f = 0x40200000
  expected[83] = 0x40;
  EXPECT_EQ(rec.bytes, expected);

  TDInformer copy(10, 110, 50, 11);
  // Set beforehand to show that loading clears it.
  copy.battleLost = 1;
  copy.LoadState(rec);
  TDFileRec again;
  copy.SaveState(again);
  EXPECT_EQ(again.bytes, rec.bytes);
  EXPECT_EQ(copy.battleLost, 0);
  EXPECT_EQ(copy.battleTime, 0);
}

TEST_F(InformerTest, LoadForcesRangesAndIgnoresOtherVersions) {
  // Comparisons with NaN are false, so a check that only asks whether the factor is too small or
  // too large would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float factor;
    int aiLevel;
    float expectedFactor;
    int expectedAi;
  } cases[] = {
      {0.5f, 25, 1.0f, 0}, {20000.0f, -3, 1.0f, 0}, {nan, 19, 1.0f, 19},
      {1.0f, 0, 1.0f, 0},  {10000.0f, 19, 10000.0f, 19}, {3.5f, 5, 3.5f, 5},
  };
  for (const auto& c : cases) {
    TDInformer source(10, 110, 50, 11);
    source.enemyLifeFactor = c.factor;
    source.aiLevel = c.aiLevel;
    TDFileRec rec;
    source.SaveState(rec);
    TDInformer target(10, 110, 50, 11);
    target.LoadState(rec);
    EXPECT_FLOAT_EQ(target.enemyLifeFactor, c.expectedFactor) << c.factor;
    EXPECT_EQ(target.aiLevel, c.expectedAi) << c.aiLevel;
  }

  // Another version: saved fields untouched, ranges still forced.
  TDFileRec rec;
  inf.SaveState(rec);
  rec.SetInt(12, 2);
  rec.SetInt(16, 3);
  TDInformer target(10, 110, 50, 11);
  target.menuPage = 2;
  // This value is the target's own, not the file's, and is still forced to 0; the menu page stays
  // 2 although the record says 3.
  target.aiLevel = 40;
  target.battleLost = 1;
  target.LoadState(rec);
  EXPECT_EQ(target.menuPage, 2);
  EXPECT_EQ(target.aiLevel, 0);
  EXPECT_EQ(target.battleLost, 0);
}

// The battle's counts go on counting after a load: a file's count is held
// between 0 and 1,000,000,000, far from the 32-bit limit.
TEST_F(InformerTest, LoadedCountsStayFarFromTheLimit) {
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int. A wider
  // type would give this pair another type than the rest of the list.
  for (const auto& [stored, loaded] : {std::pair{2147483647, 1000000000}, std::pair{-2147483647 - 1, 0},
                                       std::pair{-1, 0}, std::pair{123, 123}}) {
    TDFileRec rec;
    inf.SaveState(rec);
    // Overwrites all twelve counts, which lie at 28 to 72 in steps of 4.
    for (int at = 28; at <= 72; at += 4) rec.SetInt(at, stored);
    TDInformer target(10, 110, 50, 11);
    target.LoadState(rec);
    for (const int v : {target.playerShipsBuilt, target.playerShipsLost, target.enemyShipsBuilt,
                        target.enemyShipsLost, target.shipsJoined, target.poisonBought, target.starWeaponBought,
                        target.repairBought, target.cleanBombBought, target.bossesDestroyed, target.capitalBought,
                        target.spareCounter})
      EXPECT_EQ(v, loaded) << stored;
  }
}

TEST_F(InformerTest, PlayerSideOutsideTheTableKeepsTheSideAndIsReported) {
  for (const int side : {12, -1, 1000}) {
    TDFileRec rec;
    inf.SaveState(rec);
    rec.SetInt(20, side);
    rec.SetInt(28, 42);
    TDInformer target(10, 110, 50, 11);
    // A side other than the default, so that keeping the old value can be told from resetting it.
    target.playerSide = 3;
    target.LoadState(rec);
    EXPECT_EQ(target.playerSide, 3) << side;
    EXPECT_EQ(target.playerShipsBuilt, 42);  // the rest of the record still loads
    EXPECT_EQ(target.messages[0].text, "loadError Informer playerSide " + std::to_string(side));
    EXPECT_EQ(target.messages[0].colour, clRed);
  }
  TDFileRec rec;
  inf.SaveState(rec);
  // 11 is the highest side accepted, next to the rejected 12 above.
  rec.SetInt(20, 11);
  TDInformer target(10, 110, 50, 11);
  target.LoadState(rec);
  EXPECT_EQ(target.playerSide, 11);
}
}  // namespace
