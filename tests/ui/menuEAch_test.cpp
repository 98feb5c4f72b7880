// The level achievement editor: loading and storing a descriptor's
// conditions, the commands of its buttons and its read-outs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../text/PixelProbe.h"
#include "campaign/DAchievements.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "text/DInformer.h"
#include "ui/DMenuEAch.h"
#include "upgrades/upgradeCatalogue.h"

namespace {

namespace fs = std::filesystem;

// A path that does not load, so the fixture's editor works without icons and does not depend on
// built pictures.
const char* const kNoSheet = "no-such-folder/menuAch.bmp";

// Editor positions of the buttons (inside each one).
struct Spot {
  int x, y;
};
constexpr Spot kPlus1{20, 218}, kMinus1{20, 238}, kPlus10{50, 218}, kMinus10{50, 238}, kPlus100{80, 218},
    kMinus100{80, 238}, kOk{50, 340}, kHidden{50, 257}, kReset{380, 10};
// Condition buttons count from 0 and are 13 pixels apart; button 1 is clicked at y 28.
Spot ConditionButton(int i) { return {50, 10 + 13 * i + 5}; }
// Takes the kind, which counts from 1, not the radio index: kind 13 is clicked at y 253 and is
// button 12.
Spot KindButton(int kind) { return {200, 25 + 17 * kind + 7}; }

class MenuEAchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    FillUpgradeCatalogue();
    FillCounterKindNames();
    // Shared text, emptied because the reset test compares the whole of it.
    debugText.clear();
  }
  // A click as the window routes it: the menu's click, then the command.
  int Press(Spot s, TDLevel& d) {
    // The order matters: Click first updates the radio groups and the check mark and yields the
    // id, and Command then acts on that state. A miss passes on 0.
    const int id = editor.Click(s.x, s.y);
    editor.Command(id, d);
    return id;
  }

  TMenuEAch editor{kNoSheet};
  TDLevel level{4};
};

TEST_F(MenuEAchTest, BuildsItsItems) {
  EXPECT_EQ(editor.width, 500);
  EXPECT_EQ(editor.height, 450);
  EXPECT_EQ(editor.editValue, 0);
  // -1 stands for no level chosen and, in shownLevel, for no level loaded yet.
  EXPECT_EQ(editor.editLevel, -1);
  EXPECT_EQ(editor.shownLevel, -1);
  ASSERT_NE(editor.ConditionRadio(), nullptr);
  EXPECT_EQ(editor.ConditionRadio()->name, "NAch");
  EXPECT_EQ(editor.ConditionRadio()->Button(4)->caption, "Достижение 5");
  EXPECT_EQ(editor.KindRadio()->name, "achs");
  // Button index and kind differ by one: button 0 is kind 1 and button 24 is kind 25, the last
  // with a button.
  EXPECT_EQ(editor.KindRadio()->Button(0)->caption, "01 " + CounterKindNames[1]);
  EXPECT_EQ(editor.KindRadio()->Button(24)->caption, "25 " + CounterKindNames[25]);
  EXPECT_EQ(editor.KindRadio()->Button(25), nullptr);
  EXPECT_EQ(editor.FindItem("HIDDEN"), editor.FindItem("HIDDEN"));
  EXPECT_GE(editor.FindItem("HIDDEN"), 0);
}

TEST_F(MenuEAchTest, LoadConditionShowsTheSelectedCondition) {
  // The five conditions lie in parallel arrays, and index i of each array describes condition i.
  level.condLevel = {7, 8, 9, 10, 11};
  level.condKind = {3, 11, 30, 0, 8};
  level.condValue = {100, 125, 5, 6, 29};
  level.hidden = 1;
  editor.LoadCondition(level);
  EXPECT_EQ(editor.shownLevel, 4);
  EXPECT_EQ(editor.ConditionRadio()->value, 0);
  EXPECT_EQ(editor.editValue, 100);
  EXPECT_EQ(editor.editLevel, 7);
  // Kind 3 lights button 2.
  EXPECT_EQ(editor.KindRadio()->value, 2);
  EXPECT_EQ(editor.HiddenCheck()->marked, 1);

  // Choosing another condition shows it.
  Press(ConditionButton(1), level);
  EXPECT_EQ(editor.ConditionRadio()->value, 1);
  EXPECT_EQ(editor.editValue, 125);
  EXPECT_EQ(editor.editLevel, 8);
  EXPECT_EQ(editor.KindRadio()->value, 10);

  // A kind outside 1..25 lights no kind button.
  Press(ConditionButton(2), level);
  EXPECT_EQ(editor.KindRadio()->value, -1);

  // Reopening on the same level keeps the condition; another level starts
  // at the first.
  editor.LoadCondition(level);
  // Loading compares the level's number with shownLevel: 4 again keeps condition 2, while 9 goes
  // back to condition 0.
  EXPECT_EQ(editor.ConditionRadio()->value, 2);
  TDLevel other(9);
  editor.LoadCondition(other);
  EXPECT_EQ(editor.ConditionRadio()->value, 0);
  EXPECT_EQ(editor.shownLevel, 9);
}

TEST_F(MenuEAchTest, ValueButtonsChangeTheConditionAtOnce) {
  struct Case {
    Spot spot;
    int id;
    int delta;
  };
  const Case cases[] = {{kPlus1, 8, 1},      {kMinus1, 9, -1},     {kPlus10, 10, 10},
                        {kMinus10, 11, -10}, {kPlus100, 12, 100}, {kMinus100, 13, -100}};
  // A value button stores the whole condition, so kind and level get distinct values here to show
  // that they survive: kind 7 is loaded as button 6 and written back as 6 + 1.
  level.condKind[1] = 7;
  level.condLevel[1] = 3;
  level.condValue[1] = 40;
  editor.LoadCondition(level);
  Press(ConditionButton(1), level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = level.condValue[1];
    EXPECT_EQ(Press(c.spot, level), c.id);
    EXPECT_EQ(level.condValue[1], before + c.delta);
    EXPECT_EQ(level.condKind[1], 7);
    EXPECT_EQ(level.condLevel[1], 3);
  }
  // The other conditions are untouched.
  EXPECT_EQ(level.condValue[0], 0);
  // A fresh condition has kind -1, and loading or pressing beside it must not change that.
  EXPECT_EQ(level.condKind[0], -1);
}

TEST_F(MenuEAchTest, PlusOneOnAnEmptyConditionStoresKindZero) {
  editor.LoadCondition(level);
  Press(kPlus1, level);
  // The untouched kind of -1 lights no button, so the radio value is -1 and the store writes -1 +
  // 1 = 0.
  EXPECT_EQ(level.condKind[0], 0);
  EXPECT_EQ(level.condValue[0], 1);
  EXPECT_EQ(level.condLevel[0], -1);
}

TEST_F(MenuEAchTest, KindButtonSetsTheKind) {
  editor.LoadCondition(level);
  // Selecting a kind stores it at once, without Ok.
  Press(KindButton(13), level);
  EXPECT_EQ(level.condKind[0], 13);
  EXPECT_EQ(editor.KindRadio()->value, 12);
}

TEST_F(MenuEAchTest, ResetKeepsTheKind) {
  level.condKind[0] = 14;
  level.condLevel[0] = 5;
  level.condValue[0] = 77;
  editor.LoadCondition(level);
  EXPECT_EQ(Press(kReset, level), 25);
  // Reset returns the value to 0 and the level to -1 but leaves the kind as it was.
  EXPECT_EQ(level.condKind[0], 14);
  EXPECT_EQ(level.condValue[0], 0);
  EXPECT_EQ(level.condLevel[0], -1);
  EXPECT_EQ(debugText, " + ");
}

TEST_F(MenuEAchTest, HiddenCheckTogglesTheSecretFlag) {
  editor.LoadCondition(level);
  Press(kHidden, level);
  // The press toggles the check mark first, and the command then carries the mark into the level.
  EXPECT_EQ(level.hidden, 1);
  Press(kHidden, level);
  EXPECT_EQ(level.hidden, 0);
}

TEST_F(MenuEAchTest, ClickOnNothingChangesNothing) {
  level.condValue[0] = 5;
  editor.LoadCondition(level);
  // An edit not yet stored. If a miss stored anything, the value would become 99 and the kind 0.
  editor.editValue = 99;
  Press(Spot{480, 440}, level);
  EXPECT_EQ(level.condValue[0], 5);
  EXPECT_EQ(level.condKind[0], -1);
}

TEST_F(MenuEAchTest, OkStoresAsWell) {
  editor.LoadCondition(level);
  // Changed directly in the editor, so the level only receives it through the store that Ok
  // performs.
  editor.editLevel = 6;
  EXPECT_EQ(Press(kOk, level), 7);
  EXPECT_EQ(level.condLevel[0], 6);
}

TEST_F(MenuEAchTest, StoreWithoutSelectedConditionStoresNothing) {
  // With index -1 there is no condition to write to, so the store must leave the arrays alone.
  editor.ConditionRadio()->SelectIndex(-1);
  editor.editValue = 3;
  editor.StoreCondition(level);
  for (int j = 0; j < kLevelConditions; ++j) EXPECT_EQ(level.condValue[static_cast<size_t>(j)], 0);
}

TEST_F(MenuEAchTest, ReadOutsFollowTheKind) {
  struct Case {
    int kind, value;
    std::string text;
  };
  // The kind decides how the value reads: an upgrade number with its name for 8, minutes and
  // seconds for 11 and 12 (125 = 2 x 60 + 5), the bare number for 7. Upgrade numbers outside the
  // catalogue get a note in place of a name.
  const Case cases[] = {
      {8, 29, "29 " + UpgradeCatalogue[29].name},
      {8, 150, "150 за пределами "},
      {8, 0, "0 за пределами "},
      {11, 125, "2m 5s "},
      {12, 59, "0m 59s "},
      {7, 42, "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    editor.KindRadio()->SelectIndex(c.kind - 1);
    editor.editValue = c.value;
    EXPECT_EQ(editor.ValueText(), c.text);
  }
  editor.editLevel = -1;
  EXPECT_EQ(editor.LevelText(), "не выбрана");
  // Levels are stored from 0 and shown from 1, so 12 reads as 13.
  editor.editLevel = 12;
  EXPECT_EQ(editor.LevelText(), "13");
}

TEST_F(MenuEAchTest, DrawEditorPaintsTheMenuAndReadOuts) {
  TBitmap panel(500, 450);
  editor.DrawEditor(panel.Canvas());
  // A corner clear of items shows the menu's background; the two boxes below must contain
  // something other than that navy.
  EXPECT_EQ(panel.Canvas().Pixel(450, 440), clNavy);
  EXPECT_TRUE(AnyInk(panel, TBox{10, 110, 60, 124}, clNavy));
  EXPECT_TRUE(AnyInk(panel, TBox{10, 130, 90, 144}, clNavy));
}

TEST_F(MenuEAchTest, KindIconsComeFromTheSheet) {
  TBitmap canvas(60, 60);
  // The kind stands between the two coordinates of the icon's centre: x 30, kind 3, y 30.
  editor.DrawKindIcon(canvas.Canvas(), 30, 3, 30);
  EXPECT_FALSE(AnyInk(canvas, TBox{0, 0, 60, 60})) << "no sheet, no icon";

  const fs::path sheet = fs::path(ZEMTAR_SOURCE_DIR) / "_pics" / "menuAch.bmp";
  TMenuEAch withIcons(sheet.string());
  // The sheet is a build product, so the rest is skipped when it is absent; the check without a
  // sheet has already run.
  if (!withIcons.iconsLoaded) GTEST_SKIP() << "counter icon sheet not built";
  withIcons.DrawKindIcon(canvas.Canvas(), 30, 3, 30);
  EXPECT_TRUE(AnyInk(canvas, TBox{20, 20, 40, 40}));
  EXPECT_FALSE(AnyInk(canvas, TBox{0, 0, 20, 60})) << "20 x 20 around the centre only";
  // A fresh bitmap, because the first one already carries the icon of kind 3.
  TBitmap other(60, 60);
  withIcons.DrawKindIcon(other.Canvas(), 30, 1000, 30);
  EXPECT_FALSE(AnyInk(other, TBox{0, 0, 60, 60})) << "a kind beyond the sheet draws nothing";
}

}  // namespace
