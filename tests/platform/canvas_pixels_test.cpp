// The canvas's fast paths against plain versions of the same drawing: small
// ellipses stamped from a cached copy against the cairo path, unscaled
// rectangle copies against a pixel-by-pixel copy, level and upright lines
// against the plain walk, and texts from kept layouts against cairo's own
// layout. Every pixel must match.
// And a bitmap made where another of its size went is white like any new
// one, a copy of a bitmap is that bitmap, and a BMP file is read pixel for
// pixel in every layout it may have.
#include <gtest/gtest.h>

#include "bitmapCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/runtime/Random.h"

namespace {

// Copies every byte, the unused fourth ones included.
void CopyAll(const TBitmap& from, TBitmap& to) {
  for (int y = 0; y < from.Height(); ++y) {
    const std::uint8_t* in = from.ScanLine(y);
    std::copy(in, in + from.Width() * 4, to.ScanLine(y));
  }
  to.MarkDirty();
}

TEST(CanvasPixels, SmallEllipsesMatchTheCairoPathAnywhere) {
  SetRandomSeed(11);
  constexpr int kW = 61, kH = 47;
  TBitmap stamped(kW, kH), drawn(kW, kH);
  int cases = 0;
  // Every box size that is stamped and a few beyond, filled and hollow,
  // flipped corners, boxes sticking out of each side, and the whole range of
  // positions of a wide bitmap for the ship circle.
  for (int w = -1; w <= 18; ++w) {
    for (int h = -1; h <= 18; h += (w % 3 == 0 ? 1 : 5)) {
      for (int trial = 0; trial < 6; ++trial) {
        Noise(stamped);
        CopyAll(stamped, drawn);
        const int x1 = rnd(kW + 20) - 20, y1 = rnd(kH + 20) - 20;
        const bool solid = trial % 2 == 0;
        const TColor pen = RGB(rnd(256), rnd(256), rnd(256));
        const TColor brush = trial == 4 ? pen : RGB(rnd(256), rnd(256), rnd(256));
        for (TBitmap* b : {&stamped, &drawn}) {
          TCanvas& c = b->Canvas();
          c.pen.color = pen;
          c.brush.color = brush;
          c.brush.style = solid ? TBrushStyle::Solid : TBrushStyle::Clear;
        }
        const bool flip = trial == 3;
        const int x2 = x1 + w + 1, y2 = y1 + h + 1;
        if (flip) {
          stamped.Canvas().Ellipse(x2, y2, x1, y1);
        } else {
          stamped.Canvas().Ellipse(x1, y1, x2, y2);
        }
        drawn.Canvas().EllipsePath(x1, y1, x2, y2);
        ASSERT_EQ(FirstDifference(stamped, drawn), "")
            << "box " << x1 << "," << y1 << " size " << w << "x" << h << (solid ? " solid" : " clear");
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 500);

  // The ship circle (radius 3) and dot (radius 1) at every position of a
  // frame-wide and a frame-high strip, drawn over each other as a crowded
  // frame does.
  for (const bool across : {true, false}) {
    const int length = across ? 1400 : 1000;
    TBitmap stampedStrip(across ? length : 30, across ? 30 : length);
    TBitmap drawnStrip(stampedStrip.Width(), stampedStrip.Height());
    Noise(stampedStrip);
    CopyAll(stampedStrip, drawnStrip);
    for (int t = -4; t < length + 4; ++t) {
      for (TBitmap* b : {&stampedStrip, &drawnStrip}) {
        TCanvas& c = b->Canvas();
        c.brush.style = t % 7 ? TBrushStyle::Solid : TBrushStyle::Clear;
        c.pen.color = RGB(t % 256, 192, 7);
        c.brush.color = RGB(3, t % 200, 255);
        const int across_ = 8 + t % 13, r = t % 2 ? 3 : 1;
        const int x = across ? t : across_, y = across ? across_ : t;
        if (b == &stampedStrip) {
          c.Ellipse(x - r, y - r, x + r, y + r);
        } else {
          c.EllipsePath(x - r, y - r, x + r, y + r);
        }
      }
    }
    EXPECT_EQ(FirstDifference(stampedStrip, drawnStrip), "") << (across ? "across" : "down");
  }
}

TEST(CanvasPixels, LargeCirclesMatchTheCairoPathAnywhere) {
  SetRandomSeed(29);
  constexpr int kW = 300, kH = 160;
  TBitmap stamped(kW, kH), drawn(kW, kH);
  // Every size stamped as a circle and a few beyond, filled and hollow,
  // inside and cut by each edge, one drawn over another.
  for (int side = 15; side <= 131; ++side) {
    Noise(stamped);
    CopyAll(stamped, drawn);
    for (int trial = 0; trial < 3; ++trial) {
      const int x1 = rnd(kW - side + 20) - 10, y1 = rnd(kH - std::min(side, kH) + 20) - 10;
      const bool solid = (side + trial) % 3 != 0;
      const TColor pen = RGB(rnd(256), rnd(256), rnd(256)), brush = RGB(rnd(256), rnd(256), rnd(256));
      for (TBitmap* b : {&stamped, &drawn}) {
        TCanvas& c = b->Canvas();
        c.pen.color = pen;
        c.brush.color = brush;
        c.brush.style = solid ? TBrushStyle::Solid : TBrushStyle::Clear;
      }
      stamped.Canvas().Ellipse(x1, y1, x1 + side + 1, y1 + side + 1);
      drawn.Canvas().EllipsePath(x1, y1, x1 + side + 1, y1 + side + 1);
    }
    ASSERT_EQ(FirstDifference(stamped, drawn), "") << "side " << side;
  }
  // One size at every position along a row.
  Noise(stamped);
  CopyAll(stamped, drawn);
  for (int x = -6; x < kW - 40; x += 3) {
    for (TBitmap* b : {&stamped, &drawn}) {
      TCanvas& c = b->Canvas();
      c.pen.color = RGB(x % 256, 40, 200);
      c.brush.color = RGB(250, x % 256, 7);
      c.brush.style = TBrushStyle::Solid;
    }
    stamped.Canvas().Ellipse(x, 60 + x % 7, x + 41, 101 + x % 7);
    drawn.Canvas().EllipsePath(x, 60 + x % 7, x + 41, 101 + x % 7);
  }
  EXPECT_EQ(FirstDifference(stamped, drawn), "");
}

// A plain copy of `src` onto `dest` of the same size, pixel by pixel.
void ReferenceCopy(TBitmap& to, const TRect& dest, TBitmap& from, const TRect& src, bool andMode) {
  for (int j = 0; j < dest.bottom - dest.top; ++j)
    for (int i = 0; i < dest.right - dest.left; ++i) {
      const int tx = dest.left + i, ty = dest.top + j, sx = src.left + i, sy = src.top + j;
      if (tx < 0 || ty < 0 || tx >= to.Width() || ty >= to.Height()) continue;
      if (sx < 0 || sy < 0 || sx >= from.Width() || sy >= from.Height()) continue;
      const TColor s = from.Canvas().Pixel(sx, sy);
      to.Canvas().SetPixel(tx, ty, andMode ? (s & to.Canvas().Pixel(tx, ty)) : s);
    }
}

TEST(CanvasPixels, UnscaledCopiesMatchAPixelByPixelCopy) {
  SetRandomSeed(5);
  TBitmap source(40, 30), fast(50, 35), plain(50, 35);
  for (int trial = 0; trial < 200; ++trial) {
    Noise(source);
    Noise(fast);
    CopyAll(fast, plain);
    const int w = 1 + rnd(45), h = 1 + rnd(40);
    const TRect dest{rnd(70) - 20, rnd(55) - 20, 0, 0};
    const TRect src{rnd(60) - 20, rnd(50) - 20, 0, 0};
    const TRect d{dest.left, dest.top, dest.left + w, dest.top + h};
    const TRect s{src.left, src.top, src.left + w, src.top + h};
    const bool andMode = trial % 3 == 0;
    fast.Canvas().copyMode = andMode ? TCopyMode::And : TCopyMode::Copy;
    fast.Canvas().CopyRect(d, source.Canvas(), s);
    ReferenceCopy(plain, d, source, s, andMode);
    ASSERT_EQ(FirstDifference(fast, plain), "") << "trial " << trial;
  }
  // A copy within one bitmap reads the pixels as they were before it.
  Noise(fast);
  CopyAll(fast, plain);
  TBitmap before(50, 35);
  CopyAll(fast, before);
  fast.Canvas().copyMode = TCopyMode::Copy;
  fast.Canvas().CopyRect(TRect{5, 5, 45, 30}, fast.Canvas(), TRect{0, 0, 40, 25});
  ReferenceCopy(plain, TRect{5, 5, 45, 30}, before, TRect{0, 0, 40, 25}, false);
  EXPECT_EQ(FirstDifference(fast, plain), "");
}

// The plain walk of a line from (x1, y1) to (x2, y2), the end point left
// out: the pixels inside the bitmap take the colour.
void ReferenceLine(TBitmap& bmp, int x1, int y1, int x2, int y2, TColor colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int x = x1, y = y1; !(x == x2 && y == y2);) {
    bmp.Canvas().SetPixel(x, y, colour);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

TEST(CanvasPixels, LevelAndUprightLinesMatchThePlainWalk) {
  SetRandomSeed(17);
  TBitmap fast(48, 36), plain(48, 36);
  for (int trial = 0; trial < 400; ++trial) {
    Noise(fast);
    CopyAll(fast, plain);
    // Ends inside, on the edges, beyond them and beyond the walk's margin,
    // in both directions; now and then a slanted line.
    const int reach = trial % 4 == 0 ? 3000 : 70;
    const int a = rnd(2 * reach) - reach + 20, b = rnd(2 * reach) - reach + 20, at = rnd(60) - 12;
    const bool level = trial % 2 == 0;
    int x1 = level ? a : at, y1 = level ? at : a, x2 = level ? b : at, y2 = level ? at : b;
    if (trial % 25 == 0) x2 += 1 + rnd(5);
    const TColor colour = RGB(rnd(256), rnd(256), rnd(256));
    fast.Canvas().pen.color = colour;
    fast.Canvas().Line(x1, y1, x2, y2);
    // The reference walks only near the bitmap: far ends are brought in
    // along the line (which stays level or upright), off the bitmap.
    auto near = [](int v) { return std::clamp(v, -100, 150); };
    if (y1 == y2 || x1 == x2) {
      x1 = near(x1), y1 = near(y1), x2 = near(x2), y2 = near(y2);
    }
    ReferenceLine(plain, x1, y1, x2, y2, colour);
    ASSERT_EQ(FirstDifference(fast, plain), "") << "trial " << trial << ": " << x1 << "," << y1 << " " << x2 << ","
                                                << y2;
  }
}

TEST(CanvasPixels, TextsFromKeptLayoutsMatchCairosOwnLayout) {
  SetRandomSeed(23);
  const std::vector<std::string> words = {"-12", "ремонт +5", "щит", "Планета захвачена", "00 :12 :34", "Ая",
                                          "a\tb\rc", "Owned 150 / 0", "W", " ", "©", "ЗАПИСЬ БОЯ  1:05"};
  TBitmap kept(220, 90), plain(220, 90);
  Noise(kept);
  CopyAll(kept, plain);
  for (int trial = 0; trial < 600; ++trial) {
    // Positions partly and wholly off the bitmap, both fonts and weights,
    // sizes of the game's texts, the HUD's scales (a layout is kept per
    // pixel size), opaque and transparent backgrounds; more texts than the
    // cache keeps, so that kept ones go on the way.
    const std::string text = trial % 3 == 0 ? std::to_string(trial * 7919) : words[rnd(static_cast<int>(words.size()))];
    const int x = rnd(320) - 60, y = rnd(150) - 40;
    const double scale = trial % 5 == 0 ? 1.5 : (trial % 7 == 0 ? 2.25 : 1.0);
    for (TBitmap* b : {&kept, &plain}) {
      TCanvas& c = b->Canvas();
      c.SetScale(scale);
      c.font.name = trial % 4 == 1 ? "Arial Black" : "MS Sans Serif";
      c.font.bold = trial % 6 == 2;
      c.font.size = 5 + trial % 16;
      c.font.color = RGB((trial * 37) % 256, (trial * 91) % 256, (trial * 13) % 256);
      c.brush.color = RGB(255 - trial % 200, 220, trial % 256);
      c.transparentText = trial % 2 == 0;
    }
    kept.Canvas().TextOut(x, y, text);
    plain.Canvas().TextOutPath(x, y, text);
    ASSERT_EQ(FirstDifference(kept, plain), "") << "trial " << trial << " '" << text << "'";
  }
  for (int i = 0; i < 4200; ++i) kept.Canvas().TextWidth(std::to_string(i));
  kept.Canvas().SetScale(1.0);
  plain.Canvas().SetScale(1.0);
  kept.Canvas().TextOut(3, 3, "Здоровье 42");
  plain.Canvas().TextOutPath(3, 3, "Здоровье 42");
  EXPECT_EQ(FirstDifference(kept, plain), "") << "after the cache was full";
}

// The canvas keeps the surfaces of bitmaps that went for new ones of the
// same size.
TEST(CanvasPixels, ABitmapMadeWhereAnotherWentIsWhiteAndACopyIsTheSame) {
  TBitmap white(37, 23);
  for (int trial = 0; trial < 3; ++trial) {
    {
      TBitmap drawn(37, 23);
      Noise(drawn);
      drawn.Canvas().pen.color = RGB(0, 0, 0);
      drawn.Canvas().Line(0, 0, 36, 22);
    }
    TBitmap again(37, 23);
    ASSERT_EQ(FirstDifference(again, white), "") << "trial " << trial;
  }
  TBitmap source(41, 19);
  Noise(source);
  TBitmap copy(3, 3);
  copy.CopyFrom(source);
  ASSERT_EQ(copy.Width(), 41);
  ASSERT_EQ(copy.Height(), 19);
  EXPECT_EQ(FirstDifference(copy, source), "");
  // Drawing on the copy leaves the source alone.
  TBitmap kept(41, 19);
  CopyAll(source, kept);
  copy.Canvas().brush.color = RGB(255, 0, 0);
  copy.Canvas().FillRect(0, 0, 41, 19);
  EXPECT_EQ(FirstDifference(source, kept), "");
}

// A BMP file of `width` x `height` pixels at `bpp` 24 or 32, top-down or
// bottom-up, of random bytes (the unused ones too); `pixels` gets each
// pixel's blue, green, red from top to bottom.
std::vector<std::uint8_t> BmpFile(int width, int height, int bpp, bool topDown, std::vector<std::uint8_t>& pixels) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * (bpp / 8) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> file(54 + rowBytes * height);
  for (std::uint8_t& b : file) b = static_cast<std::uint8_t>(rnd(256));
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
  file[28] = static_cast<std::uint8_t>(bpp);
  file[29] = 0;
  put32(30, 0);
  pixels.clear();
  for (int y = 0; y < height; ++y) {
    const std::size_t row = 54 + rowBytes * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) pixels.push_back(file[row + static_cast<std::size_t>(x) * (bpp / 8) + c]);
  }
  return file;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

// The picture reader against the layout itself: 24 and 32 bits, rows of
// every padding, either row order, widths of whole groups of four pixels
// and with some over; the fourth byte of every pixel is 0xFF.
// A file one byte short, or of another depth, is refused and leaves the
// bitmap as it was.
TEST(CanvasPixels, BmpPicturesAreReadPixelForPixelInEveryLayout) {
  SetRandomSeed(5);
  const std::string path = testing::TempDir() + "canvas_pixels_layout.bmp";
  struct TLayout {
    int width, height, bpp;
    bool topDown;
  };
  const TLayout layouts[] = {{1, 1, 24, false}, {2, 3, 24, false}, {3, 2, 24, true}, {5, 4, 24, false}, {4, 2, 24, true},
                             {7, 3, 24, true},  {8, 3, 24, false}, {9, 2, 24, true}, {1, 2, 32, false},
                             {4, 3, 32, true},  {6, 5, 32, false}, {9, 2, 32, false}};
  for (const TLayout& l : layouts) {
    SCOPED_TRACE(testing::Message() << l.width << "x" << l.height << " at " << l.bpp << (l.topDown ? " top-down" : ""));
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> file = BmpFile(l.width, l.height, l.bpp, l.topDown, pixels);
    WriteFile(path, file);
    TBitmap read(2, 2);
    ASSERT_TRUE(read.LoadFromFile(path));
    ASSERT_EQ(read.Width(), l.width);
    ASSERT_EQ(read.Height(), l.height);
    std::size_t at = 0;
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width; ++x, at += 3) {
        const std::uint8_t* p = read.ScanLine(y) + x * 4;
        ASSERT_EQ(p[0], pixels[at]) << x << "," << y;
        ASSERT_EQ(p[1], pixels[at + 1]) << x << "," << y;
        ASSERT_EQ(p[2], pixels[at + 2]) << x << "," << y;
        ASSERT_EQ(p[3], 0xFF) << x << "," << y;
      }

    TBitmap kept(3, 2);
    Noise(kept);
    TBitmap before(3, 2);
    CopyAll(kept, before);
    std::vector<std::uint8_t> shortFile(file.begin(), file.end() - 1);
    WriteFile(path, shortFile);
    EXPECT_FALSE(kept.LoadFromFile(path)) << "one byte short";
    file[28] = 16;
    WriteFile(path, file);
    EXPECT_FALSE(kept.LoadFromFile(path)) << "16 bits";
    ASSERT_EQ(kept.Width(), 3);
    EXPECT_EQ(FirstDifference(kept, before), "");
  }
  std::remove(path.c_str());
}

}  // namespace
