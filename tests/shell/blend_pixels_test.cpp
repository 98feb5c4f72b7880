// The blend that lays sprites, panels and menus onto the frame, against a
// plain per-pixel version of the same arithmetic: every pixel must match,
// for tints, every intensity, clipping on all sides and source rectangles
// that reach past the source bitmap.
#include <gtest/gtest.h>

#include "platform/bitmapCompare.h"

#include <algorithm>
#include <string>

#include "common/sharedState.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "shell/blendPlan.h"
#include "shell/window1.h"

namespace {

// Each channel darkens by intensity % of (255 - source - tint), rounded,
// and is clamped; the pixels of row 0 and column 0 and those beyond the
// paint box or either bitmap are left alone.
void ReferenceBlend(int x, int y, int tintR, int tintG, int tintB, int intensity, TBitmap& source, TBitmap& dest,
                    int srcLeft, int srcTop, int srcRight, int srcBottom) {
  const int maxX = std::min(screenWidth - 1, dest.Width() - 1);
  const int maxY = std::min(screenHeight - 1, dest.Height() - 1);
  const int tints[3] = {tintB, tintG, tintR};
  for (int r = srcTop; r <= srcBottom; ++r) {
    const int dy = y + r - srcTop;
    if (dy < 1 || dy > maxY || r < 0 || r >= source.Height()) continue;
    for (int k = srcLeft; k <= srcRight; ++k) {
      const int dx = x + k - srcLeft;
      if (dx < 1 || dx > maxX || k < 0 || k >= source.Width()) continue;
      const std::uint8_t* s = source.ScanLine(r) + k * 4;
      std::uint8_t* d = dest.ScanLine(dy) + dx * 4;
      for (int c = 0; c < 3; ++c) {
        const int a = 255 - s[c] - tints[c];
        d[c] = static_cast<std::uint8_t>(std::clamp(d[c] - nint(a * intensity / 100.0), 0, 255));
      }
    }
  }
  dest.MarkDirty();
}

TEST(BlendPixels, MatchesThePlainArithmeticEverywhere) {
  SetRandomSeed(3);
  TNullHost host;
  TForm1 form(&host);
  const int savedW = screenWidth, savedH = screenHeight;
  screenWidth = 52;  // the paint box is narrower than the bitmap
  screenHeight = 40;
  TBitmap source(30, 33), fast(60, 44), plain(60, 44);
  for (int trial = 0; trial < 400; ++trial) {
    Noise(source);
    Noise(fast);
    for (int y = 0; y < fast.Height(); ++y)
      std::copy(fast.ScanLine(y), fast.ScanLine(y) + fast.Width() * 4, plain.ScanLine(y));
    // Intensities outside 0..100 and tints outside 0..255 take the
    // untabled way; include a few.
    const int intensity = trial % 50 == 7 ? 130 : rnd(101);
    const int tintR = trial % 40 == 9 ? 300 : rnd(256), tintG = rnd(256), tintB = trial % 3 ? 0 : rnd(256);
    const int left = rnd(40) - 8, top = rnd(40) - 8;
    const int right = left + rnd(40) - 3, bottom = top + rnd(40) - 3;
    const int x = rnd(80) - 20, y = rnd(70) - 20;
    form.BlendBitmap(x, y, tintR, tintG, tintB, intensity, source, fast, left, top, right, bottom);
    ReferenceBlend(x, y, tintR, tintG, tintB, intensity, source, plain, left, top, right, bottom);
    ASSERT_EQ(FirstDifference(fast, plain), "") << "trial " << trial;
  }
  screenWidth = savedW;
  screenHeight = savedH;
}

// A source like a panel or a menu: rectangles of a few colours (white,
// which darkens by nothing under no tint, among them) with single pixels
// of others here and there, as text leaves them.
void PanelLike(TBitmap& source) {
  const TColor colours[] = {clWhite, RGB(0, 0, 128), RGB(255, 255, 0), RGB(254, 255, 255), clBlack};
  for (int n = 0; n < 6; ++n) {
    TCanvas& c = source.Canvas();
    c.brush.color = colours[rnd(5)];
    const int x = rnd(source.Width()), y = rnd(source.Height());
    c.FillRect(x, y, x + 1 + rnd(source.Width()), y + 1 + rnd(source.Height()));
  }
  for (int n = 0; n < 40; ++n)
    source.Canvas().SetPixel(rnd(source.Width()), rnd(source.Height()), RGB(rnd(256), rnd(256), rnd(256)));
}

TEST(BlendPixels, PanelsOfFewColoursMatchThePlainArithmetic) {
  SetRandomSeed(4);
  TNullHost host;
  TForm1 form(&host);
  const int savedW = screenWidth, savedH = screenHeight;
  screenWidth = 70;
  screenHeight = 44;
  TBitmap source(64, 40), fast(72, 48), plain(72, 48);
  for (int trial = 0; trial < 300; ++trial) {
    Noise(source);
    PanelLike(source);
    Noise(fast);
    for (int y = 0; y < fast.Height(); ++y)
      std::copy(fast.ScanLine(y), fast.ScanLine(y) + fast.Width() * 4, plain.ScanLine(y));
    const int intensity = rnd(101);
    const bool tinted = trial % 4 == 0;
    const int tintR = tinted ? rnd(256) : 0, tintG = tinted ? rnd(256) : 0, tintB = tinted ? rnd(256) : 0;
    const int left = rnd(20) - 4, top = rnd(20) - 4;
    const int right = left + rnd(64), bottom = top + rnd(40);
    const int x = rnd(90) - 20, y = rnd(60) - 15;
    form.BlendBitmap(x, y, tintR, tintG, tintB, intensity, source, fast, left, top, right, bottom);
    ReferenceBlend(x, y, tintR, tintG, tintB, intensity, source, plain, left, top, right, bottom);
    ASSERT_EQ(FirstDifference(fast, plain), "") << "trial " << trial;
  }
  screenWidth = savedW;
  screenHeight = savedH;
}

TEST(BlendPixels, APreparedPlanLaysTheSamePixels) {
  SetRandomSeed(8);
  const int savedW = screenWidth, savedH = screenHeight;
  screenWidth = 50;
  screenHeight = 41;
  TBitmap source(30, 33), planned(60, 44), plain(60, 44);
  int made = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Noise(source);
    Noise(planned);
    for (int y = 0; y < planned.Height(); ++y)
      std::copy(planned.ScanLine(y), planned.ScanLine(y) + planned.Width() * 4, plain.ScanLine(y));
    const int intensity = trial % 40 == 3 ? 101 : rnd(101);
    const int tintR = rnd(256), tintG = trial % 50 == 5 ? -1 : rnd(256), tintB = rnd(256);
    const int left = rnd(36) - 3, top = rnd(38) - 3;
    const int right = left + rnd(14) - 1, bottom = top + rnd(14) - 1;
    const int x = rnd(80) - 20, y = rnd(70) - 20;
    TBlendPlan plan;
    const bool inside = left >= 0 && top >= 0 && right >= left && bottom >= top && right < source.Width() &&
                        bottom < source.Height();
    const bool tabled = intensity <= 100 && tintG >= 0;
    ASSERT_EQ(MakeBlendPlan(source, left, top, right, bottom, tintR, tintG, tintB, intensity, plan), inside && tabled)
        << "trial " << trial;
    if (!(inside && tabled)) {
      EXPECT_TRUE(plan.darken.empty());
      continue;
    }
    ++made;
    // The source may change after the plan is made: the plan keeps what it
    // saw.
    TBitmap seen(30, 33);
    for (int r = 0; r < source.Height(); ++r)
      std::copy(source.ScanLine(r), source.ScanLine(r) + source.Width() * 4, seen.ScanLine(r));
    Noise(source);
    LayBlendPlan(x, y, plan, planned);
    ReferenceBlend(x, y, tintR, tintG, tintB, intensity, seen, plain, left, top, right, bottom);
    ASSERT_EQ(FirstDifference(planned, plain), "") << "trial " << trial;
  }
  EXPECT_GT(made, 100);
  screenWidth = savedW;
  screenHeight = savedH;
}

}  // namespace
