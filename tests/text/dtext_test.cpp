/*
 * Covers the two scrolling text lists, the screen text and the console, from adding a line to its
 * last drawn frame. A new line enters at the top and pushes the others down, and each draw lowers
 * the lives, closes gaps and slides lines towards their rows. Both lists read the informer's
 * shadow switch, and the screen text is centred by the shared screen width, so the fixture saves
 * and restores those two. Drawing results are read back from a white bitmap.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/sharedState.h"
#include "platform/runtime/Utf8.h"
#include "text/DConsole.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "text/PixelProbe.h"

namespace {
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreloadFonts();
    EnsureInformer();
    // The informer is shared between tests, so its switch is saved here and put back in teardown.
    savedShadow = informer->shadowOn;
    savedWidth = screenWidth;
    FillWhite(bmp);
  }
  void TearDown() override {
    informer->shadowOn = savedShadow;
    screenWidth = savedWidth;
  }
  std::uint8_t savedShadow = 1;
  int savedWidth = 500;
  TBitmap bmp{500, 300};
};

TEST_F(TextTest, AddPushesDownWithoutBurstAndDropsTheOldest) {
  TDText text(0, 100, 5, 19, true, "Arial Black");
  for (int i = 1; i <= 6; ++i) text.Add("line " + std::to_string(i), clGreen, 100);
  ASSERT_EQ(text.lines.size(), 5u);
  EXPECT_EQ(text.lines[0].text, "line 6");
  EXPECT_EQ(text.lines[4].text, "line 2");  // line 1 was pushed out
  // Six lines added in one go still have exactly the life they were given. The informer's messages
  // differ here: they gain life within a burst.
  for (const auto& l : text.lines) EXPECT_EQ(l.life, 100);
  // A new line starts one line height, 19 pixels, from its place, and each later push adds another
  // 19.
  EXPECT_EQ(text.lines[0].scrollOffset, 19);
  EXPECT_EQ(text.lines[1].scrollOffset, 38);
}

TEST_F(TextTest, AddLongCutsIntoPiecesOf200Characters) {
  TDConsole console(110, 10, 100, 13, false, "MS Sans Serif");
  std::string text;
  // A different letter marks each stretch of 200, so the first letter of a line tells where it was
  // cut. Two of the letters take two bytes, which a cut by bytes would get wrong.
  for (int i = 0; i < 450; ++i) text += (i < 200 ? "а" : i < 400 ? "b" : "в");
  console.AddLong(text);
  EXPECT_EQ(Utf8Length(console.lines[0].text), 50u);
  EXPECT_EQ(console.lines[0].text.substr(0, 2), "в");
  EXPECT_EQ(console.lines[1].text, std::string(200, 'b'));
  EXPECT_EQ(Utf8Length(console.lines[2].text), 200u);
  EXPECT_EQ(console.lines[2].text.substr(0, 2), "а");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(console.lines[static_cast<size_t>(i)].colour, clBlack);
    EXPECT_EQ(console.lines[static_cast<size_t>(i)].life, 100);
  }
  EXPECT_EQ(console.lines[3].life, 0);

  TDConsole exact(110, 10, 100, 13, false, "MS Sans Serif");
  exact.AddLong(std::string(200, 'x'));
  exact.AddLong("");
  // A text of exactly 200 characters makes one line with no empty remainder, and an empty text
  // makes none.
  EXPECT_EQ(exact.lines[0].text, std::string(200, 'x'));
  EXPECT_EQ(exact.lines[1].life, 0);
}

TEST_F(TextTest, CompactionMovesLinesUpAndLowersThem) {
  TDConsole console(110, 10, 10, 13, false, "MS Sans Serif");
  // Added in reverse, so slots 0 to 3 hold a, b, c and d, with the two short-lived lines in the
  // middle.
  console.Add("d", clBlack, 50);
  console.Add("c", clBlack, 1);
  console.Add("b", clBlack, 1);
  console.Add("a", clBlack, 50);
  console.Draw(bmp.Canvas());  // b and c expire
  const int offsetD = console.lines[3].scrollOffset;
  console.Draw(bmp.Canvas());
  EXPECT_EQ(console.lines[1].text, "d");
  EXPECT_EQ(console.lines[2].life, 0);
  EXPECT_EQ(console.lines[3].text, "");
  // Moved by two slots: 20 pixels lower, then one frame of slide.
  int expected = offsetD - 20;
  // The slide adds 2 to a negative offset and then takes 3 from a positive one, in that order. An
  // offset of 49 first becomes 29 by the move and then 26.
  if (expected < 0) expected += 2;
  if (expected > 0) expected -= 3;
  EXPECT_EQ(console.lines[1].scrollOffset, expected);
}

TEST_F(TextTest, HiddenConsoleDrawsNothingButLinesKeepAgeing) {
  TDConsole console(110, 10, 100, 13, false, "MS Sans Serif");
  console.ToggleVisible();
  EXPECT_EQ(console.visible, 0);
  console.Add("ШШШШ", clBlack, 100);
  // Ninety-nine hidden draws bring the life from 100 to 1, leaving one visible frame.
  for (int i = 0; i < 99; ++i) console.Draw(bmp.Canvas());
  EXPECT_FALSE(AnyInk(bmp, {0, 0, 500, 300}));
  EXPECT_EQ(console.lines[0].scrollOffset, 13);  // no slide while hidden
  console.ToggleVisible();
  console.Draw(bmp.Canvas());  // the hundredth tick: still drawn, then gone
  EXPECT_TRUE(AnyInk(bmp, {0, 0, 500, 300}));
  EXPECT_EQ(console.lines[0].life, 0);
  FillWhite(bmp);
  console.Draw(bmp.Canvas());
  EXPECT_FALSE(AnyInk(bmp, {0, 0, 500, 300}));
}

TEST_F(TextTest, ConsoleLineIsDrawnAtItsLeftAndFades) {
  // Without the shadow, the text is the only ink, so its columns and colours can be measured.
  informer->shadowOn = 0;
  TDConsole console(110, 10, 100, 13, false, "MS Sans Serif");
  console.Add("ШШШШ", clNavy, 40);
  // Six draws bring the offset from 13 to 0 by way of 10, 7, 4, 1 and -2, and leave a life of 34.
  for (int i = 0; i < 6; ++i) console.Draw(bmp.Canvas());
  FillWhite(bmp);
  console.Draw(bmp.Canvas());  // drawn with life 34: 400 / 35 = 11 added
  const auto cols = InkColumns(bmp, 23, 36);
  EXPECT_EQ(cols.first >= 110 && cols.first <= 112, true) << cols.first;
  // Navy is 0, 0, 128, so adding 11 to each channel gives 11, 11, 139. The next line makes sure
  // that the unfaded navy does not appear.
  EXPECT_LE(NearestDistance(bmp, {110, 23, 200, 36}, RGB(11, 11, 139)), 20);
  EXPECT_GT(NearestDistance(bmp, {110, 23, 200, 36}, clNavy), 5);
  EXPECT_FALSE(AnyInk(bmp, {0, 0, 500, 22}));
}

TEST_F(TextTest, ScreenTextIsCentredAndAWideLineStartsLeftOfTheBox) {
  informer->shadowOn = 0;
  screenWidth = 500;
  TDText text(0, 100, 5, 19, true, "Arial Black");
  text.Add("ПОБЕДА", clGreen, 100);
  for (int i = 0; i < 6; ++i) text.Draw(bmp.Canvas());
  FillWhite(bmp);
  text.Draw(bmp.Canvas());
  auto cols = InkColumns(bmp, 119, 140);
  ASSERT_GE(cols.first, 0);
  // The middle of the ink is compared with half the screen width. The tolerance of 3 allows for
  // the uneven margins of the glyphs.
  EXPECT_NEAR((cols.first + cols.second) / 2.0, 250.0, 3.0);

  TDText wide(0, 100, 5, 19, true, "Arial Black");
  wide.Add(std::string(80, 'W'), clGreen, 100);
  for (int i = 0; i < 6; ++i) wide.Draw(bmp.Canvas());
  FillWhite(bmp);
  wide.Draw(bmp.Canvas());
  cols = InkColumns(bmp, 119, 140);
  // Centring a line wider than the screen gives a negative start. It is cut off at both edges and
  // not moved to fit, so ink reaches columns 0 and 499.
  EXPECT_EQ(cols.first, 0);
  EXPECT_EQ(cols.second, 499);
}

TEST_F(TextTest, ShadowFollowsTheInformerSwitch) {
  for (const std::uint8_t shadow : {0, 1}) {
    informer->shadowOn = shadow;
    // A new console for each setting keeps the line at the same age and position, so the shadow is
    // the only difference.
    TDConsole console(110, 10, 100, 13, false, "MS Sans Serif");
    console.Add("ШШШШ", clRed, 200);
    FillWhite(bmp);
    console.Draw(bmp.Canvas());
    const int silver = NearestDistance(bmp, {100, 0, 300, 60}, clSilver);
    if (shadow)
      EXPECT_LE(silver, 20);
    else
      EXPECT_GT(silver, 20);
  }
}
}  // namespace
