// The achievement viewer: its pages, the look of earned and unearned
// achievements, the progress percentages, the statistics page and its
// opening and closing from the main menu.
#include "ui/DMenuAchV.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../text/PixelProbe.h"
#include "campaign/DAchievements.h"
#include "campaign/DGAchs.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {

namespace fs = std::filesystem;

std::string SheetPath() {
  return (fs::path(ZEMTAR_SOURCE_DIR) / "_pics" / "AchV.bmp").string();
}

constexpr TColor kProgressRed = RGB(153, 0, 0);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kOpenedGreen = RGB(0, 128, 0);

// A viewer with the filled table and a store of values of its own in place
// of the program's one.
class AchViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    FillGameAchievementTable();
    FillCounterKindNames();
    saved = std::move(gameAchs);
    gameAchs = std::make_unique<TGAchs>();
    gameAchs->ClearAll();
    viewer = std::make_unique<TMenuAchV>(SheetPath());
  }
  void TearDown() override { gameAchs = std::move(saved); }

  void Set(int a, int v) { gameAchs->values[static_cast<std::size_t>(TGAchs::SlotOf(a))] = v; }
  // Draws the viewer on page p into a fresh panel.
  void DrawPage(int p) {
    viewer->ShowPage(p);
    panel.Canvas().brush.color = clWhite;
    panel.Canvas().FillClip();
    viewer->Draw(panel.Canvas(), levels);
  }
  TColor Px(int x, int y) { return panel.Canvas().Pixel(x, y); }
  // Pixels of exactly one colour in a box.
  int Count(const TBox& box, TColor colour) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) n += Px(x, y) == colour;
    return n;
  }
  // The box of a title in a page slot (text about 12 pixels high).
  static TBox TitleBox(int slot) {
    const int x = slot < 5 ? 70 : 320, y = 50 * (slot % 5) + 80;
    return {x, y, x + 60, y + 13};
  }

  std::unique_ptr<TGAchs> saved;
  std::unique_ptr<TMenuAchV> viewer;
  TDLevels levels;
  TBitmap panel{kAchViewerWidth, kAchViewerHeight};
};

TEST_F(AchViewerTest, ItemsAndPaging) {
  // Ok, ReversView and the radio group of ten page buttons, in this order.
  auto* ok = dynamic_cast<TMenuItemButton*>(viewer->Item(0));
  auto* reverse = dynamic_cast<TMenuItemButton*>(viewer->Item(1));
  auto* pages = dynamic_cast<TMenuItemRadio*>(viewer->Item(viewer->FindItem("Page")));
  ASSERT_TRUE(ok && reverse && pages);
  EXPECT_EQ(ok->caption, "     Ok");
  EXPECT_EQ(ok->hint, "Завершить просмотр");
  EXPECT_EQ(reverse->caption, "ReversView");
  EXPECT_EQ(reverse->hint, "изменить просмотр достижений");
  EXPECT_EQ(viewer->page, 1);
  EXPECT_EQ(viewer->SelectedPage(), 1) << "nothing selected is page 1";

  // The button "p3" lies at (70, 2) .. (95, 17).
  EXPECT_EQ(viewer->ClickAt(80, 9), kCmdAchViewerPage);
  EXPECT_EQ(viewer->page, 3);
  EXPECT_EQ(pages->Button(2)->caption, "p3");
  // A click beside every item keeps the page.
  EXPECT_EQ(viewer->ClickAt(300, 300), 0);
  EXPECT_EQ(viewer->page, 3);

  // Page 7 holds achievements 50 and 51 and nothing for 52..59.
  EXPECT_TRUE(viewer->Entry(0, 50).shown);
  EXPECT_TRUE(viewer->Entry(1, 51).shown);
  EXPECT_EQ(viewer->Entry(1, 51).title, "Хитрец");
  for (int a = 52; a < 60; ++a) EXPECT_FALSE(viewer->Entry(a - 50, a).shown) << a;
  DrawPage(7);
  EXPECT_TRUE(AnyInk(panel, TitleBox(0), clNavy));
  EXPECT_TRUE(AnyInk(panel, TitleBox(1), clNavy));
  EXPECT_FALSE(AnyInk(panel, {0, 175, kAchViewerWidth, 400}, clNavy)) << "slots 2..9 of page 7 stay empty";

  // Page 2 shows achievement 0 first and 9 last (slot 9: right column, last row).
  DrawPage(2);
  EXPECT_EQ(viewer->page, 2);
  EXPECT_TRUE(AnyInk(panel, TitleBox(0), clNavy));
  EXPECT_TRUE(AnyInk(panel, TitleBox(9), clNavy));

  // Pages 8 to 10 carry only their title line.
  for (int p = 8; p <= 10; ++p) {
    DrawPage(p);
    EXPECT_TRUE(AnyInk(panel, {10, 20, 100, 33}, clNavy)) << p;
    EXPECT_FALSE(AnyInk(panel, {0, 40, kAchViewerWidth, 400}, clNavy)) << p;
  }
}

TEST_F(AchViewerTest, EarnedAndUnearnedLookDifferentAndReverseViewSwapsThem) {
  Set(0, 1);  // "Человек" is earned (threshold 1)
  Set(1, 0);  // "Солдат" is not
  DrawPage(2);
  // Titles: white for earned, grey for unearned.
  EXPECT_LT(NearestDistance(panel, TitleBox(0), clWhite), 40);
  EXPECT_LT(NearestDistance(panel, TitleBox(1), kGrey), 20);
  EXPECT_GT(NearestDistance(panel, TitleBox(1), clWhite), 100);
  // The text line: yellow earned text, grey hint.
  EXPECT_LT(NearestDistance(panel, {70, 95, 200, 108}, clYellow), 40);
  EXPECT_LT(NearestDistance(panel, {70, 145, 200, 158}, kGrey), 20);
  EXPECT_GT(NearestDistance(panel, {70, 145, 200, 158}, clYellow), 100);
  // The progress line: the green note for the earned one (no frame), the
  // dark red 200 x 10 frame for the unearned one.
  EXPECT_LT(NearestDistance(panel, {70, 110, 200, 123}, kOpenedGreen), 30);
  EXPECT_EQ(Px(269, 114), clNavy);
  EXPECT_EQ(Px(70, 160), kProgressRed);
  EXPECT_EQ(Px(269, 169), kProgressRed);
  EXPECT_EQ(Px(270, 165), clNavy);
  // Each achievement has its red icon frame (x - 60, y) .. (x - 10, y + 30).
  EXPECT_EQ(Px(10, 80), clRed);
  EXPECT_EQ(Px(59, 109), clRed);
  EXPECT_EQ(Px(10, 130), clRed);

  const TAchViewEntry earned = viewer->Entry(0, 0), unearned = viewer->Entry(1, 1);
  EXPECT_TRUE(earned.shownEarned);
  EXPECT_EQ(earned.text, "Вы запустили игру и начали проходить игру. это уже достижение!");
  EXPECT_FALSE(unearned.shownEarned);
  EXPECT_EQ(unearned.text, "Уничтожьте 500 кораблей противника");

  // "ReversView" at (10, 410) .. (110, 430) swaps the looks.
  for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
  EXPECT_EQ(viewer->ClickAt(50, 420), kCmdAchViewerReverse);
  EXPECT_EQ(viewer->reverseView, 1);
  EXPECT_EQ(informer->messages[0].text, "reversView on");
  DrawPage(2);
  EXPECT_LT(NearestDistance(panel, TitleBox(0), kGrey), 20);
  EXPECT_GT(NearestDistance(panel, TitleBox(0), clWhite), 100);
  EXPECT_LT(NearestDistance(panel, TitleBox(1), clWhite), 40);
  EXPECT_EQ(Px(70, 110), kProgressRed) << "the earned one now has the frame";
  EXPECT_LT(NearestDistance(panel, {70, 160, 200, 173}, kOpenedGreen), 30);
  EXPECT_EQ(viewer->Entry(0, 0).text, "Победите в первой битве");
  EXPECT_EQ(viewer->Entry(1, 1).text, "убито 500 кораблей");
  EXPECT_EQ(viewer->ClickAt(50, 420), kCmdAchViewerReverse);
  EXPECT_EQ(viewer->reverseView, 0);
  EXPECT_EQ(informer->messages[0].text, "reversView off");
}

TEST_F(AchViewerTest, ProgressPercentagesAndBar) {
  struct Case {
    int a, value;
    bool reverse;
    bool hasPercent;
    const char* text;
    int barLength;  // 0: no bar
  };
  const Case cases[] = {
      {2, 600, false, true, " 30% (600)", 0},         // 600 of 2000
      {1, 250, false, true, " 50% (250)", 0},         // p = 5000 is not below 1000: frame only
      {1, 25, false, true, " 5% (25)", 6},            // p = 500
      {14, 1, false, true, " 5% (1)", 6},             // 1 of 20
      {8, 1, false, true, " 11.11% (1)", 0},          // 1 of 9, p = 1111
      {3, 1, false, true, " 0.02% (1)", 0},           // p = 2
      {2, 14, false, true, " 0.7% (14)", 0},          // p = 70: a bar of no length
      {29, 0, false, true, " 0% (0)", 0},             // nothing yet
      {17, 50, false, false, "", 0},                  // achievement 17 never shows one
      {0, 0, false, false, "", 0},                    // threshold 1
      {2, 3000, false, false, "", 0},                 // earned: the note instead
      {29, 2000000000, true, true, " 2000000% (2000000000)", 0},  // no overflow
  };
  for (const Case& c : cases) {
    Set(c.a, c.value);
    viewer->reverseView = c.reverse ? 1 : 0;
    const TAchViewEntry e = viewer->Entry(0, c.a);
    EXPECT_EQ(e.hasPercent, c.hasPercent) << c.a << " " << c.value;
    EXPECT_EQ(e.percentText, c.text) << c.a << " " << c.value;
    EXPECT_EQ(c.barLength ? e.barRight - (e.x + 2) : 0, c.barLength) << c.a << " " << c.value;
    if (!c.barLength) {
      EXPECT_EQ(e.barRight, -1) << c.a << " " << c.value;
    }
    Set(c.a, 0);
  }
  viewer->reverseView = 0;

  // The bar is drawn inside the frame in the frame's colour: 25 of 500 shows
  // one (the yellow text lies partly over it), 250 of 500 none.
  const TBox inside{71, 161, 269, 169};
  Set(1, 25);
  DrawPage(2);
  const int bar = Count(inside, kProgressRed);
  EXPECT_GT(bar, 6);
  EXPECT_LE(bar, 36);
  EXPECT_EQ(Count({78, 162, 269, 168}, kProgressRed), 0) << "the bar ends at x + 8";
  Set(1, 250);
  DrawPage(2);
  EXPECT_EQ(Count(inside, kProgressRed), 0);
  EXPECT_LT(NearestDistance(panel, {70, 159, 140, 172}, clYellow), 40) << "the percentage text";
}

TEST_F(AchViewerTest, StatisticsPage) {
  DrawPage(1);
  const std::vector<std::string> empty = {
      "Количество битв : ниодной", "Количество очков : нету", "Апгрейдов доступно : 0", "Звёздных пушек создано : 0",
      "--------", "--------", "--------", "--------", "--------", "--------", "--------", "--------", "--------",
      "--------", "--------", "|--------", "", "", ""};
  ASSERT_EQ(viewer->statLines.size(), empty.size());
  for (std::size_t i = 0; i < empty.size(); ++i) EXPECT_EQ(viewer->statLines[i], empty[i]) << i;

  TAchievements& c = *levels.counters;
  c.NewCounter(-1, 1, 3);
  c.NewCounter(-1, 2, 780);
  c.NewCounter(4, 8, 29);
  c.NewCounter(7, 8, 41);
  c.NewCounter(7, 36, 2);
  c.NewCounter(-1, 45, 9);
  c.NewCounter(-1, 60, -1);  // a total whose sources are absent
  c.NewCounter(3, 46, 70);   // not a whole-game counter: ignored
  DrawPage(1);
  const std::vector<std::string> filled = {
      "Количество битв : 3", "Количество очков : 780", "Апгрейдов доступно : 2", "Звёздных пушек создано : 1",
      "Кораблей создано : 9", "--------", "--------", "--------", "--------", "--------", "--------", "--------",
      "--------", "--------", "--------", "Сбито кораблей : -1", "", "", ""};
  for (std::size_t i = 0; i < filled.size(); ++i) EXPECT_EQ(viewer->statLines[i], filled[i]) << i;
  // Yellow lines every 23 pixels from (10, 40); the empty ones leave no ink.
  EXPECT_LT(NearestDistance(panel, {10, 40, 150, 53}, clYellow), 40);
  EXPECT_LT(NearestDistance(panel, {10, 40 + 23 * 15, 150, 53 + 23 * 15}, clYellow), 40);
  EXPECT_FALSE(AnyInk(panel, {0, 40 + 23 * 16, kAchViewerWidth, 405}, clNavy));
}

TEST_F(AchViewerTest, IconsComeFromTheirRowsOfThePicture) {
  ASSERT_TRUE(viewer->picturesLoaded) << SheetPath() << " is missing: build the pictures target";
  TBitmap sheet;
  ASSERT_TRUE(sheet.LoadFromFile(SheetPath()));
  ASSERT_GE(sheet.Height(), 53 * kAchIconCell) << "rows 1..52 hold the 52 achievements";
  DrawPage(3);  // achievements 10..19; slot 7 is achievement 17, icon row 18
  const TAchViewEntry e = viewer->Entry(7, 17);
  ASSERT_EQ(e.iconRow, 18);
  // Shrunk plainly to 20 x 20 around (x - 20, y + 20): every second pixel.
  const int left = e.x - 30, top = e.y + 10;
  int white = 0;
  for (int j = 0; j < 19; ++j)
    for (int i = 0; i < 19; ++i) {
      const TColor src = sheet.Canvas().Pixel(2 * i, 18 * kAchIconCell + 2 * j);
      ASSERT_EQ(Px(left + i, top + j), src) << i << "," << j;
      white += src == clWhite;
    }
  EXPECT_GT(white, 50) << "copied plainly, white included";
  EXPECT_LT(white, 19 * 19 - 30) << "the icon has a picture";
}

TEST(AchViewerWindow, MainMenuCommandOpensItAndOkClosesIt) {
  InitGameUnits();
  FillGameAchievementTable();
  ASSERT_NE(achievementViewer, nullptr);
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    informer->cameraMoving = 0;
    form.paused = 1;
    informer->menuPage = kPageStarMap;
    form.Timer1Timer();
    ASSERT_EQ(mainMenu->page, kPageStarMap);
    TCanvas& frame = form.backBuffer->Canvas();
    const TColor before = frame.Pixel(80, 300);

    // "Достижения": (10, 90) .. (160, 105) of the main menu laid at (270, 160).
    form.pb1MouseMove(0, 300, 257);
    form.pb1MouseDown(mbLeft, 0, 300, 257);
    form.pb1MouseUp(mbLeft, 0, 300, 257);
    EXPECT_EQ(form.achViewerOpen, 1);
    EXPECT_EQ(form.paused, 1);
    form.Timer1Timer();
    // The viewer's navy panel now lies at (70, 60) .. (620, 490), laid
    // nearly opaque.
    const TColor shown = frame.Pixel(80, 300);
    EXPECT_LT(ColourDistance(shown, clNavy), 16);
    EXPECT_NE(shown, before);

    // The page buttons and ReversView answer through the window.
    form.pb1MouseUp(mbLeft, 0, 70 + 110, 60 + 9);  // "p4"
    EXPECT_EQ(achievementViewer->page, 4);
    form.pb1MouseUp(mbLeft, 0, 70 + 50, 60 + 420);
    EXPECT_EQ(achievementViewer->reverseView, 1);
    EXPECT_EQ(informer->messages[0].text, "reversView on");
    EXPECT_EQ(form.achViewerOpen, 1);

    // "     Ok" at (450, 410) .. (550, 430) closes it; the main menu is back.
    form.pb1MouseMove(0, 70 + 500, 60 + 420);
    EXPECT_EQ(achievementViewer->hint, "Завершить просмотр");
    form.pb1MouseUp(mbLeft, 0, 70 + 500, 60 + 420);
    EXPECT_EQ(form.achViewerOpen, 0);
    EXPECT_EQ(form.paused, 1);
    form.Timer1Timer();
    EXPECT_NE(frame.Pixel(80, 300), shown);

    // The top menu's button also closes it, and resumes the game.
    form.MainMenuCommand(kCmdAchievements);
    EXPECT_EQ(form.achViewerOpen, 1);
    form.pb1MouseUp(mbLeft, 0, 200, 20);
    EXPECT_EQ(form.achViewerOpen, 0);
    EXPECT_EQ(form.paused, 0);
  }
  ShutdownGameUnits();
}

}  // namespace
