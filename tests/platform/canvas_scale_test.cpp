// A scaled canvas draws what a canvas at scale 1 draws with every position
// and size multiplied: shapes land on the multiplied pixels, text grows and
// is measured back in the canvas's units, and scale 1 is untouched.
#include <gtest/gtest.h>

#include "bitmapCompare.h"

#include "platform/canvas/Canvas.h"

namespace {

void Clear(TBitmap& b) {
  b.Canvas().brush.color = clWhite;
  b.Canvas().FillClip();
}

// The same shapes drawn at scale 2 in units and at scale 1 in pixels give
// the same pixels.
TEST(CanvasScale, ShapesAtScaleTwoAreTheShapesAtTwiceTheCoordinates) {
  TBitmap scaled(120, 100), plain(120, 100);
  Clear(scaled);
  Clear(plain);
  TCanvas& s = scaled.Canvas();
  TCanvas& p = plain.Canvas();
  s.SetScale(2.0);
  for (TCanvas* c : {&s, &p}) {
    const int k = c == &s ? 1 : 2;
    c->brush.color = RGB(10, 200, 30);
    c->pen.color = RGB(200, 0, 0);
    c->Rectangle(3 * k, 4 * k, 20 * k, 15 * k);
    c->FillRect(25 * k, 4 * k, 30 * k, 9 * k);
    c->Ellipse(33 * k, 5 * k, 50 * k, 22 * k);
    c->brush.style = TBrushStyle::Clear;
    c->Ellipse(5 * k, 25 * k, 11 * k, 31 * k);  // a small one, stamped at scale 1
    c->pen.color = RGB(0, 0, 255);
    c->Line(2 * k, 40 * k, 50 * k, 45 * k);
    c->LineTo(10 * k, 48 * k);  // the pen goes on from where the line ended
  }
  EXPECT_EQ(FirstDifference(scaled, plain), "");
  // FillClip covers the bitmap whatever the scale.
  s.brush.color = RGB(1, 2, 3);
  s.FillClip();
  EXPECT_EQ(s.Pixel(119, 99), RGB(1, 2, 3));
}

TEST(CanvasScale, TextGrowsAndIsMeasuredInTheCanvasUnits) {
  TBitmap a(400, 80), b(400, 80);
  Clear(a);
  Clear(b);
  TCanvas& one = a.Canvas();
  TCanvas& two = b.Canvas();
  two.SetScale(2.0);
  for (TCanvas* c : {&one, &two}) {
    c->font.size = 9;
    c->font.color = clBlack;
    c->transparentText = true;
  }
  const std::string text = "Победа 12:34";
  const int w1 = one.TextWidth(text), h1 = one.TextHeight(text);
  EXPECT_NEAR(two.TextWidth(text), w1, 2) << "measured back in units";
  EXPECT_NEAR(two.TextHeight(text), h1, 1);
  EXPECT_EQ(two.font.size, 9) << "the font itself is left as set";
  two.TextOut(5, 5, text);
  one.TextOut(5, 5, text);
  // The ink of the scaled text spans about twice the width.
  auto inkRight = [](TBitmap& bmp) {
    int right = -1;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.Canvas().Pixel(x, y) != clWhite) right = std::max(right, x);
    return right;
  };
  const int r1 = inkRight(a) - 5, r2 = inkRight(b) - 10;
  EXPECT_NEAR(r2, 2 * r1, 4);
  // Back at scale 1 the canvas draws pixel for pixel again.
  two.SetScale(1.0);
  EXPECT_EQ(two.TextWidth(text), w1);
}

}  // namespace
