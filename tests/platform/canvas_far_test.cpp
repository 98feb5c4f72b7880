// Drawing with coordinates far outside the bitmap, up to the ends of the
// integer range: what is visible is drawn, nothing overflows (the sanitizer
// build stops on an overflow), and a line to a far point does not walk to it.
#include <gtest/gtest.h>

#include <climits>

#include "platform/canvas/Canvas.h"

namespace {

constexpr TColor kBack = RGB(10, 20, 30);
constexpr TColor kPen = RGB(200, 40, 90);
constexpr TColor kBrush = RGB(30, 150, 60);

class CanvasFarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c().brush.color = kBack;
    c().FillClip();
    c().pen.color = kPen;
    c().brush.color = kBrush;
  }
  TCanvas& c() { return bmp.Canvas(); }
  int CountOf(TColor colour) {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) n += c().Pixel(x, y) == colour;
    return n;
  }
  TBitmap bmp{40, 30};
};

}  // namespace

TEST_F(CanvasFarTest, LinesToFarPointsDrawTheirVisiblePart) {
  struct Case {
    int x1, y1, x2, y2;
    int onX, onY;  // a pixel the line must cover
  };
  const Case cases[] = {
      {5, 10, INT_MAX, 10, 39, 10},           // far to the right, along a row
      {5, 10, INT_MIN, 10, 0, 10},            // far to the left
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 17, 17},  // the diagonal through the bitmap
      {20, INT_MAX, 20, INT_MIN, 20, 0},      // a column, both ends far away
      {2000000000, 15, -2000000000, 15, 25, 15},
  };
  for (const Case& k : cases) {
    SetUp();
    c().Line(k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(c().Pixel(k.onX, k.onY), kPen) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
  }
  // A line that passes nowhere near the bitmap draws nothing.
  SetUp();
  c().Line(INT_MIN, -5000, INT_MAX, -5000);
  EXPECT_EQ(CountOf(kPen), 0);
}

TEST_F(CanvasFarTest, NearbyLinesKeepEveryPixel) {
  // A line within the margin around the bitmap is walked whole: the same
  // pixels as the plain walk, the end point left out.
  c().Line(-100, 5, 39, 5);
  EXPECT_EQ(CountOf(kPen), 39);
  EXPECT_EQ(c().Pixel(39, 5), kBack);
}

TEST_F(CanvasFarTest, HugeShapesFillWhatIsVisibleAndFarOnesNothing) {
  c().FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(CountOf(kBrush), 40 * 30);
  for (const bool ellipse : {true, false}) {
    SetUp();
    // A box around the bitmap and far beyond it: its inside covers all.
    if (ellipse)
      c().Ellipse(-3000000, -3000000, 3000000, 3000000);
    else
      c().Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(CountOf(kBrush), 40 * 30) << ellipse;
    // Boxes wholly outside the bitmap, at the ends of the range.
    SetUp();
    for (const int far : {INT_MIN, INT_MAX - 10}) {
      c().Ellipse(far, far, far + 10, far + 10);
      c().Rectangle(far, far, far + 10, far + 10);
      c().EllipsePath(far, 5, far + 8, 9);
    }
    EXPECT_EQ(CountOf(kBack), 40 * 30);
  }
}
