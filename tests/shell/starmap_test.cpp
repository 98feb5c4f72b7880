// The star map screen: level discs by state, links, the heat view, the
// hovered level's texts, choosing a level to play and the routing of the
// level achievement editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../text/PixelProbe.h"
#include "battle/field.h"
#include "campaign/DAchievements.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuUpgrade.h"

namespace {

constexpr TColor kBackground = RGB(243, 243, 243);
constexpr TColor kClosed = RGB(208, 208, 208);
constexpr TColor kVisible = RGB(255, 153, 153);
constexpr TColor kOpen = RGB(153, 255, 153);
constexpr TColor kSecretInset = RGB(231, 224, 224);
constexpr TColor kWonDot = RGB(12, 163, 26);
constexpr TColor kVisibleDot = RGB(237, 203, 84);
constexpr TColor kClosedDot = RGB(255, 72, 73);
constexpr TColor kLink = RGB(208, 208, 208);
constexpr TColor kEditLink = RGB(192, 192, 192);

constexpr int kA = 0, kB = 1, kC = 2;

class StarMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    FillCounterKindNames();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    // Back from the start-up battle to the star map.
    form->levels->LeaveBattle();
    informer->cameraMoving = 0;
    ASSERT_EQ(screenWidth, 500);
    ASSERT_FALSE(form->levels->battleActive);
    // One world unit per pixel: a world point is its screen point.
    form->viewX = 250;
    form->viewY = 250;
    form->scale = 1.0;
    // Every level far outside the view, then three of them in it.
    for (int i = 0; i < kLevelSlots; ++i) {
      auto& d = form->levels->levelDescs[static_cast<size_t>(i)];
      d = std::make_unique<TDLevel>(i);
      d->mapX = -5000 - 100 * i;
      d->mapY = -5000;
    }
    Place(kA, 100, 100);
    Place(kB, 300, 100);
    Place(kC, 100, 300);
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }

  TDLevel& Level(int i) { return *form->levels->levelDescs[static_cast<size_t>(i)]; }
  void Place(int i, int x, int y) {
    Level(i).mapX = x;
    Level(i).mapY = y;
  }
  TBitmap& Frame() { return *form->backBuffer; }
  TColor At(int x, int y) { return Frame().Canvas().Pixel(x, y); }
  void Draw() {
    TForm1::FillCanvas(Frame().Canvas(), kBackground);
    form->DrawStarMap();
  }
  void Click(int x, int y) {
    form->pb1MouseMove(0, x, y);
    form->pb1MouseDown(mbLeft, 0, x, y);
    form->pb1MouseUp(mbLeft, 0, x, y);
  }
  // Texts of the hovered level, without their positions.
  std::vector<std::string> HoverLines() {
    std::vector<std::string> out;
    for (const TPlacedText& t : form->StarMapHoverTexts()) out.push_back(t.text);
    return out;
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};

struct DiscCase {
  const char* name;
  bool open, visible, hidden, won;
  TColor disc;   // 27 pixels right of the centre: the outer ring
  TColor inner;  // 15 pixels right of the centre
  TColor dot;    // the centre
};

TEST_F(StarMapTest, LevelDiscsShowTheLevelsState) {
  const DiscCase cases[] = {
      {"closed", false, false, false, false, kClosed, kClosed, kClosedDot},
      {"visible", false, true, false, false, kVisible, kVisible, kVisibleDot},
      {"open", true, true, false, false, kOpen, kOpen, kVisibleDot},
      {"open, not yet shown", true, false, false, false, kOpen, kOpen, kClosedDot},
      {"won", true, true, false, true, kOpen, kOpen, kWonDot},
      {"hidden and open", true, false, true, false, kOpen, kSecretInset, kClosedDot},
      {"hidden, closed", false, false, true, false, kClosed, kClosed, kClosedDot},
  };
  for (const DiscCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDLevel& a = Level(kA);
    a.open = c.open;
    a.visible = c.visible;
    a.hidden = c.hidden;
    a.won = c.won;
    Draw();
    EXPECT_EQ(At(127, 100), c.disc);
    EXPECT_EQ(At(115, 100), c.inner);
    EXPECT_EQ(At(100, 100), c.dot);
    EXPECT_EQ(At(100, 135), kBackground);  // outside the disc of radius 30
  }
}

TEST_F(StarMapTest, HoverAndPickDrawInnerRings) {
  // Only the hovered level gets the white ring of its inner disc (radius 20)
  // and only the picked one the red ring inside that (radius 13).
  auto ringColours = [&](int cx) {
    std::vector<TColor> out;
    for (int x = cx + 6; x < cx + 29; ++x) out.push_back(At(x, 100));
    return out;
  };
  auto has = [](const std::vector<TColor>& v, TColor c) { return std::find(v.begin(), v.end(), c) != v.end(); };
  form->hoverLevel = kA;
  form->linkLevel = kB;
  Draw();
  EXPECT_TRUE(has(ringColours(100), clWhite));
  EXPECT_FALSE(has(ringColours(100), clRed));
  EXPECT_FALSE(has(ringColours(300), clWhite));
  EXPECT_TRUE(has(ringColours(300), clRed));
  form->hoverLevel = form->linkLevel = -1;
  Draw();
  EXPECT_FALSE(has(ringColours(100), clWhite));
  EXPECT_FALSE(has(ringColours(300), clRed));
}

TEST_F(StarMapTest, MinimumDiscRadiusFarOut) {
  form->scale = 0.05;
  form->viewX = Level(kA).mapX;
  form->viewY = Level(kA).mapY;
  Draw();
  // The disc (radius 2) is covered by the centre dot of radius 5.
  EXPECT_EQ(At(250, 250), kClosedDot);
  EXPECT_EQ(At(243, 250), kBackground);
}

TEST_F(StarMapTest, LinkLineJoinsLinkedLevels) {
  Level(kB).condLevel[0] = kA;
  Draw();
  // From 33 units out of B to 33 units short of A, along y = 100.
  EXPECT_EQ(At(200, 100), kLink);
  EXPECT_EQ(At(140, 100), kLink);
  EXPECT_EQ(At(200, 101), kBackground);
  // A condition naming the level itself draws no line.
  Level(kB).condLevel[0] = kB;
  Draw();
  EXPECT_EQ(At(200, 100), kBackground);
}

// A level linked to one that lies as far away as a star map can put it
// (the file's mapX of 2,000,000,000 is held to the map's range on loading;
// the drawing must not depend on that): the frame draws the link out to
// the screen's edge and is done, in either mode.
TEST_F(StarMapTest, LinksToLevelsFarAwayEndAtTheScreensEdge) {
  Level(kA).condLevel[0] = kB;
  for (const int far : {2000000000, -2000000000, 2147483647}) {
    Place(kB, far, 100);
    for (const std::uint8_t edit : {0, 1}) {
      form->editMode = edit;
      Draw();
      const TColor want = edit ? kEditLink : kLink;
      const int edgeX = far > 0 ? 499 : 0;
      bool reached = false;
      for (int y = 95; y <= 105; ++y) reached = reached || At(edgeX, y) == want;
      EXPECT_TRUE(reached) << far << " edit " << int(edit);
    }
  }
}

TEST_F(StarMapTest, EditModeLinkSpreadTellsTheCondition) {
  // Condition 0 spreads its two lines by 45 degrees at the far end:
  // they pass x = 200 on both sides of y = 100 and not on it.
  form->editMode = 1;
  Level(kB).condLevel[0] = kA;
  Draw();
  std::vector<int> rows;
  for (int y = 80; y <= 120; ++y)
    if (At(200, y) == kEditLink) rows.push_back(y);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_LT(rows[0], 100);
  EXPECT_GT(rows[1], 100);
  EXPECT_NEAR(100 - rows[0], rows[1] - 100, 1);
}

TEST_F(StarMapTest, LevelsJustBeyondTheMarginAreSkipped) {
  // A level right of the screen is still drawn while its centre is at most
  // 220 pixels beyond the edge: its link line then reaches into the view.
  Level(kB).condLevel[0] = kA;
  Place(kB, 500 + 220, 100);
  Draw();
  EXPECT_EQ(At(400, 100), kLink);
  Place(kB, 500 + 221, 100);
  Draw();
  EXPECT_EQ(At(400, 100), kBackground);
}

TEST_F(StarMapTest, GrantedUpgradeIconOnlyOnReachableLevels) {
  if (!upgradeMenu || !upgradeMenu->iconsLoaded) GTEST_SKIP() << "upgrade icon sheet not built";
  // The icon of the granted kind is centred 20 units right of and above
  // the level; a closed level hides what it grants.
  TDLevel& a = Level(kA);
  a.condLevel[1] = kA;
  a.condValue[1] = 3;
  auto iconArea = [&](int kind) {
    a.condKind[1] = kind;
    Draw();
    std::vector<TColor> out;
    for (int y = 60; y < 100; ++y)
      for (int x = 100; x < 140; ++x) out.push_back(At(x, y));
    return out;
  };
  EXPECT_EQ(iconArea(kGrantConditionKind), iconArea(7)) << "closed";
  a.visible = 1;
  EXPECT_NE(iconArea(kGrantConditionKind), iconArea(7)) << "visible";
  a.visible = 0;
  a.open = 1;
  EXPECT_NE(iconArea(kGrantConditionKind), iconArea(7)) << "open";
}

TEST_F(StarMapTest, HeatViewShowsEveryLevelInGreenWithItsFactor) {
  Level(kA).won = 1;
  Level(kB).visible = 1;
  form->showHeat = 1;
  Draw();
  for (int x : {100, 300}) {
    EXPECT_EQ(At(x + 15, 100), kOpen);
    EXPECT_EQ(At(x, 100), kOpen) << "no state dot in the heat view";
  }
  // "H -1" (no level file) below each level, 25 units down and 5 left.
  EXPECT_LE(NearestDistance(Frame(), TBox{95, 125, 130, 140}, clBlack), 80);
  // No links are drawn in the heat view.
  Level(kB).condLevel[0] = kA;
  Draw();
  EXPECT_EQ(At(200, 100), kBackground);
}

TEST_F(StarMapTest, HoverTextsListTheLevelsOwnCounters) {
  TAchievements& counters = *form->levels->counters;
  counters.RaiseTo(-1, 1, 4);  // whole game: not listed
  counters.RaiseTo(kA, 3, 12);
  counters.RaiseTo(kB, 7, 5);  // another level: not listed
  counters.RaiseTo(kA, 7, 9);
  form->hoverLevel = -1;
  EXPECT_TRUE(form->StarMapHoverTexts().empty());

  form->hoverLevel = kA;
  const std::vector<TPlacedText> texts = form->StarMapHoverTexts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, CounterKindNames[3]);
  EXPECT_EQ(texts[0].x, 190);
  EXPECT_EQ(texts[0].y, 40);
  EXPECT_EQ(texts[1].text, "12");
  EXPECT_EQ(texts[1].x, 150);
  EXPECT_EQ(texts[2].text, CounterKindNames[7]);
  EXPECT_EQ(texts[2].y, 52);
  EXPECT_EQ(texts[3].text, "9");
  EXPECT_EQ(texts[4].text, "numLevel 0");
  EXPECT_EQ(texts[4].x, 120);
  EXPECT_EQ(texts[4].y, 64);
  EXPECT_EQ(texts[5].text, "Achs 3");
  EXPECT_EQ(texts[5].y, 76);

  // Drawn in black: text only appears while a level is hovered.
  Draw();
  EXPECT_LE(NearestDistance(Frame(), TBox{150, 40, 400, 64}, clBlack), 80);
  form->hoverLevel = -1;
  Draw();
  EXPECT_GT(NearestDistance(Frame(), TBox{135, 30, 400, 68}, clBlack), 200);
}

TEST_F(StarMapTest, HoverTextsOfAnOpenLevelListTheConditionsItSets) {
  // B and C name A in their conditions; only kinds >= 0 are written and the
  // numbering starts at 2.
  Level(kB).condLevel[2] = kA;
  Level(kB).condKind[2] = 7;
  Level(kB).condValue[2] = 50;
  Level(kC).condLevel[0] = kA;  // no kind: an empty line
  Level(kC).condLevel[1] = kA;
  Level(kC).condKind[1] = 11;
  Level(kC).condValue[1] = 90;
  form->hoverLevel = kA;
  EXPECT_EQ(HoverLines(), (std::vector<std::string>{"numLevel 0", "Achs -1"})) << "a closed level lists none";

  Level(kA).open = 1;
  const std::vector<TPlacedText> texts = form->StarMapHoverTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2].text, "2 7 " + CounterKindNames[7] + " 50 >>");
  EXPECT_EQ(texts[2].x, 95);
  EXPECT_EQ(texts[2].y, 125 + 15);
  EXPECT_EQ(texts[2].iconKind, 7);
  EXPECT_EQ(texts[2].iconY, 125 + 15 + 5);
  EXPECT_EQ(texts[3].text, "4 11 " + CounterKindNames[11] + " 90 >>");
  EXPECT_EQ(texts[3].y, 125 + 45);
}

TEST_F(StarMapTest, ClickOnAnOpenLevelStartsItsBattle) {
  Level(kB).open = 1;
  form->continueLoads = 1;
  informer->menuPage = 1;
  Click(300, 100);
  EXPECT_TRUE(form->levels->battleActive);
  ASSERT_NE(form->levels->field, nullptr);
  EXPECT_EQ(form->levels->currentLevel, kB);
  EXPECT_EQ(informer->menuPage, 4);
  EXPECT_EQ(form->continueLoads, 0);
  EXPECT_EQ(form->hoverLevel, -1);
  // The release of the starting click is no order in the new battle.
  EXPECT_EQ(form->dragSource, -1);
  EXPECT_EQ(form->selectedPlanet, -1);
}

TEST_F(StarMapTest, ClickOnAClosedLevelOrEmptySpaceStartsNothing) {
  informer->menuPage = 3;
  Click(300, 100);
  EXPECT_FALSE(form->levels->battleActive);
  EXPECT_EQ(form->levels->currentLevel, -1);
  EXPECT_EQ(informer->menuPage, 1);
  EXPECT_EQ(form->hoverLevel, -1);
  EXPECT_EQ(form->editorOpen, 0) << "outside the edit mode no editor opens";

  informer->menuPage = 3;
  Click(200, 200);
  EXPECT_FALSE(form->levels->battleActive);
  EXPECT_EQ(informer->menuPage, 3);
}

TEST_F(StarMapTest, PausedOrEditModeClickStartsNoBattle) {
  Level(kA).open = 1;
  form->editMode = 1;
  form->pb1MouseMove(0, 100, 100);
  form->pb1MouseDown(mbLeft, 0, 100, 100);
  EXPECT_FALSE(form->levels->battleActive);
  form->editMode = 0;
  form->paused = 1;
  form->pb1MouseDown(mbLeft, 0, 100, 100);
  EXPECT_FALSE(form->levels->battleActive);
}

TEST_F(StarMapTest, EditorRoutingEditsTheHoveredLevel) {
  form->editMode = 1;
  // A click on a level opens the editor on it.
  Click(100, 100);
  EXPECT_EQ(form->editorOpen, 1);
  EXPECT_EQ(conditionEditor->shownLevel, kA);
  // While it is open the hovered level stays, wherever the pointer goes.
  form->pb1MouseMove(0, 300, 100);
  EXPECT_EQ(form->hoverLevel, kA);
  // "+1" (at 10,210 in the editor, which sits at 270,160).
  Click(270 + 20, 160 + 218);
  EXPECT_EQ(Level(kA).condValue[0], 1);
  EXPECT_EQ(Level(kA).condKind[0], 0);
  EXPECT_NE(debugText.find(" comN 8"), std::string::npos);
  // "Выбрать планету" starts picking; the next click on a level links it.
  Click(270 + 50, 160 + 277);
  EXPECT_EQ(form->editorPicking, 1);
  form->pb1MouseMove(0, 100, 300);
  EXPECT_EQ(form->linkLevel, kC);
  EXPECT_EQ(form->hoverLevel, kA);
  Draw();  // the picked level's red ring while picking
  bool red = false;
  for (int x = 106; x < 129; ++x) red = red || At(x, 300) == clRed;
  EXPECT_TRUE(red);
  form->pb1MouseDown(mbLeft, 0, 100, 300);
  form->pb1MouseUp(mbLeft, 0, 100, 300);
  EXPECT_EQ(form->editorPicking, 0);
  EXPECT_EQ(form->linkLevel, -1);
  EXPECT_EQ(Level(kA).condLevel[0], kC);
  EXPECT_EQ(Level(kA).condValue[0], 1);
  // "OK" closes the editor.
  Click(270 + 50, 160 + 340);
  EXPECT_EQ(form->editorOpen, 0);
}

TEST_F(StarMapTest, TickDrawsTheStarMapWithoutABattle) {
  Place(kB, 400, 400);
  Level(kB).open = 1;
  form->Timer1Timer();
  EXPECT_EQ(form->pb1.Canvas().Pixel(427, 400), kOpen);
}

}  // namespace

// The player view explains the star map: each disc carries its level's
// number, and the tooltip of the level under the pointer says in plain
// words what it is, what opens a closed one, its goals and its reward,
// inside the window, beside the level and over everything else.
TEST_F(StarMapTest, ThePlayerViewsTooltipNamesWhatOpensALevel) {
  form->settings.view = TGameView::Player;
  form->ApplyView();
  // C opens once A and B are won as C's conditions ask; it grants kind 13.
  Level(kC).visible = 1;
  Level(kC).condLevel[0] = kA;
  Level(kC).condKind[0] = 14;
  Level(kC).condValue[0] = 3;
  Level(kC).condLevel[1] = kB;
  Level(kC).condKind[1] = 7;
  Level(kC).condValue[1] = 5;
  Level(kC).condLevel[2] = kC;
  Level(kC).condKind[2] = kGrantConditionKind;
  Level(kC).condValue[2] = 13;
  auto texts = [&] {
    std::vector<std::string> out;
    for (const TTipLine& l : form->StarMapTipLines()) out.push_back(l.text);
    return out;
  };
  form->hoverLevel = kC;
  std::vector<std::string> lines = texts();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Уровень 3");
  EXPECT_EQ(lines[1], "Откроется после побед на уровнях 1 и 2");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Награда за победу: Фабрика кораблей II"), lines.end());
  // B's condition is met: only A is left.
  form->levels->counters->RaiseTo(kB, 7, 5);
  EXPECT_EQ(texts()[1], "Откроется после победы на уровне 1");

  // An open level lists its goals in words, no codes and no markers.
  Level(kA).open = 1;
  form->hoverLevel = kA;
  lines = texts();
  EXPECT_EQ(lines[1], "Открыт. Щёлкните, чтобы начать битву");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  Владеть планетами одновременно: 3"), lines.end());
  for (const std::string& l : lines) EXPECT_EQ(l.find(">>"), std::string::npos) << l;

  // Near the window's corner the box stays inside it and off the disc, and
  // a whole frame draws it last.
  Place(kC, 480, 480);
  form->hoverLevel = kC;
  form->Timer1Timer();
  const std::vector<TTipLine> tip = form->StarMapTipLines();
  const TTipLayout l = LayOutTip(tip, Frame().Canvas(), form->LevelDiscRect(kC), screenWidth, screenHeight, 1.0);
  EXPECT_GE(l.box.left, 0);
  EXPECT_GE(l.box.top, 0);
  EXPECT_LE(l.box.right, screenWidth);
  EXPECT_LE(l.box.bottom, screenHeight);
  EXPECT_FALSE(Overlaps(l.box, form->LevelDiscRect(kC)));
  form->hoverLevel = kC;
  form->Timer1Timer();
  int back = 0;
  for (int y = l.box.top + 1; y < l.box.bottom - 1; ++y)
    for (int x = l.box.left + 1; x < l.box.right - 1; ++x) back += At(x, y) == RGB(250, 250, 244);
  EXPECT_GT(back, (l.box.right - l.box.left - 2) * (l.box.bottom - l.box.top - 2) / 2);

  // A click on the closed level says the same.
  Click(480, 480);
  EXPECT_FALSE(form->levels->battleActive);
  bool said = false;
  for (const TDInfTextR& m : informer->playerMessages)
    said = said || (m.life > 0 && m.text == "Откроется после победы на уровне 1");
  EXPECT_TRUE(said);
}

TEST_F(StarMapTest, ThePlayerViewNumbersTheLevelsAndTheDeveloperViewDoesNot) {
  auto darkOnDisc = [&] {
    Draw();
    int n = 0;
    for (int y = 70; y < 100; ++y)
      for (int x = 75; x < 125; ++x) {
        const TColor p = At(x, y);
        n += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
      }
    return n;
  };
  EXPECT_EQ(darkOnDisc(), 0);
  form->settings.view = TGameView::Player;
  form->ApplyView();
  EXPECT_GT(darkOnDisc(), 10) << "the number 1 above the centre of level 1";
}
