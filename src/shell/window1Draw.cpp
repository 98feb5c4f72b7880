// Battle drawing: the blend primitive, the ship sprite sheet, the grid, the
// planets and the mini-map.
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "shell/blendPlan.h"
#include "window1.h"

namespace {
// Pixels of one row blended per pass.
constexpr int kBlendRun = 256;

// d[k] := d[k] - darken[k] clamped to 0..255 for k < n; eight bytes at a
// time with vector instructions where the processor has them.
void SubtractClamped(std::uint8_t* d, const std::int16_t* darken, int n) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; k + 8 <= n; k += 8) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + k));
    const __m128i wide = _mm_unpacklo_epi8(bytes, zero);
    const __m128i amount = _mm_loadu_si128(reinterpret_cast<const __m128i*>(darken + k));
    const __m128i result = _mm_sub_epi16(wide, amount);  // -255..765: no wrap in 16 bits
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(result, zero));
  }
  if (k + 4 <= n) {
    // One pixel left over (a sprite row is eleven).
    std::int32_t four;
    std::memcpy(&four, d + k, 4);
    const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
    const __m128i amount = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(darken + k));
    four = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_sub_epi16(wide, amount), zero));
    std::memcpy(d + k, &four, 4);
    k += 4;
  }
#endif
  for (; k < n; ++k) {
    const int v = d[k] - darken[k];
    d[k] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
}

// The darkening of one channel depends only on 255 - source - tint and the
// intensity: a table per intensity 0..100, made on first use, saves the
// rounding on every pixel (the blend is the hottest loop of a crowded
// frame). Indexed -510..255.
const std::int16_t* DarkenTable(int intensity) {
  static std::array<std::array<std::int16_t, 766>, 101> tables;
  static std::array<bool, 101> tableReady{};
  auto& t = tables[static_cast<size_t>(intensity)];
  if (!tableReady[static_cast<size_t>(intensity)]) {
    for (int v = -510; v <= 255; ++v) t[static_cast<size_t>(v + 510)] = static_cast<std::int16_t>(nint(v * intensity / 100.0));
    tableReady[static_cast<size_t>(intensity)] = true;
  }
  return t.data() + 510;
}

bool Tabled(int tintR, int tintG, int tintB, int intensity) {
  return intensity >= 0 && intensity <= 100 && tintR >= 0 && tintR <= 255 && tintG >= 0 && tintG <= 255 &&
         tintB >= 0 && tintB <= 255;
}

// The darkening of `count` pixels from s into `darken` (4 per pixel; the
// unused fourth byte darkens by 0).
void LookUpDarkening(const std::uint8_t* s, int count, const std::int16_t* table, const int tints[3],
                     std::int16_t* darken) {
  // Indexed by the source byte: 255 - source - tint, per channel.
  const std::int16_t* tb = table + 255 - tints[0];
  const std::int16_t* tg = table + 255 - tints[1];
  const std::int16_t* tr = table + 255 - tints[2];
  for (int k = 0; k < count * 4; k += 4) {
    darken[k] = tb[-s[k]];
    darken[k + 1] = tg[-s[k + 1]];
    darken[k + 2] = tr[-s[k + 2]];
    darken[k + 3] = 0;
  }
}

// The destination columns and rows a blend may write: from 1 to the last
// one inside both the paint box and the bitmap.
int BlendMaxX(const TBitmap& dest) { return std::min(screenWidth - 1, dest.Width() - 1); }
int BlendMaxY(const TBitmap& dest) { return std::min(screenHeight - 1, dest.Height() - 1); }
}  // namespace

void TForm1::BlendBitmap(int x, int y, int tintR, int tintG, int tintB, int intensity, TBitmap& source, TBitmap& dest,
                         int srcLeft, int srcTop, int srcRight, int srcBottom) {
  // Pixels outside either bitmap are skipped as well as those outside the
  // paint box's inner area, so a menu larger than the window never writes
  // out of bounds.
  const int maxX = BlendMaxX(dest);
  const int maxY = BlendMaxY(dest);
  const int tints[3] = {tintB, tintG, tintR};  // in the bitmaps' byte order
  const std::int16_t* table = Tabled(tintR, tintG, tintB, intensity) ? DarkenTable(intensity) : nullptr;
  // The source rows and columns whose destination lies inside, found once.
  const int rFirst = std::max({srcTop, srcTop + 1 - y, 0});
  const int rLast = std::min({srcBottom, srcTop + maxY - y, source.Height() - 1});
  const int kFirst = std::max({srcLeft, srcLeft + 1 - x, 0});
  const int kLast = std::min({srcRight, srcLeft + maxX - x, source.Width() - 1});
  std::int16_t darken[kBlendRun * 4];
  for (int r = rFirst; r <= rLast; ++r) {
    const std::uint8_t* s = source.ScanLine(r) + kFirst * 4;
    std::uint8_t* d = dest.ScanLine(y + r - srcTop) + (x + kFirst - srcLeft) * 4;
    const int count = kLast - kFirst + 1;
    if (table) {
      // Two passes over runs of a row: the darkening looked up, then
      // subtracted and clamped.
      for (int start = 0; start < count; start += kBlendRun) {
        const int m = std::min(kBlendRun, count - start);
        LookUpDarkening(s + start * 4, m, table, tints, darken);
        SubtractClamped(d + start * 4, darken, m * 4);
      }
    } else {
      for (int k = 0; k < count * 4; k += 4) {
        for (int c = 0; c < 3; ++c) {
          const int a = 255 - s[k + c] - tints[c];
          d[k + c] = static_cast<std::uint8_t>(std::clamp(d[k + c] - nint(a * intensity / 100.0), 0, 255));
        }
      }
    }
  }
  dest.MarkDirty();
}

bool MakeBlendPlan(TBitmap& source, int srcLeft, int srcTop, int srcRight, int srcBottom, int tintR, int tintG,
                   int tintB, int intensity, TBlendPlan& plan) {
  plan.width = plan.height = 0;
  plan.darken.clear();
  if (!Tabled(tintR, tintG, tintB, intensity)) return false;
  if (srcLeft < 0 || srcTop < 0 || srcRight < srcLeft || srcBottom < srcTop || srcRight >= source.Width() ||
      srcBottom >= source.Height())
    return false;
  const std::int16_t* table = DarkenTable(intensity);
  const int tints[3] = {tintB, tintG, tintR};
  plan.width = srcRight - srcLeft + 1;
  plan.height = srcBottom - srcTop + 1;
  plan.darken.resize(static_cast<size_t>(plan.width) * plan.height * 4);
  for (int r = 0; r < plan.height; ++r) {
    LookUpDarkening(source.ScanLine(srcTop + r) + srcLeft * 4, plan.width, table, tints,
                    plan.darken.data() + static_cast<size_t>(r) * plan.width * 4);
  }
  return true;
}

void LayBlendPlan(int x, int y, const TBlendPlan& plan, TBitmap& dest) {
  const int maxX = BlendMaxX(dest);
  const int maxY = BlendMaxY(dest);
  const int rFirst = std::max(0, 1 - y), rLast = std::min(plan.height - 1, maxY - y);
  const int kFirst = std::max(0, 1 - x), kLast = std::min(plan.width - 1, maxX - x);
  if (kFirst <= kLast) {
    for (int r = rFirst; r <= rLast; ++r) {
      SubtractClamped(dest.ScanLine(y + r) + (x + kFirst) * 4,
                      plan.darken.data() + (static_cast<size_t>(r) * plan.width + kFirst) * 4, (kLast - kFirst + 1) * 4);
    }
  }
  dest.MarkDirty();
}

void TForm1::BuildSprites() {
  TCanvas& c = spriteBitmap->Canvas();
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.pen.color = clBlack;
  c.FillRect(0, 0, 100, 100);
  const int step[3] = {40, 25, 30};
  for (int sprite = 0; sprite < 3; ++sprite) {
    const int cx = 5, cy = 5 + 10 * sprite;
    for (int n = 7; n >= 1; --n) {
      const int a = std::min(step[sprite] * n, 255);
      c.brush.color = RGB(a, a, a);
      c.pen.color = RGB(a, a, a);
      const int r = nint(n / 2.0);
      c.Ellipse(cx - r, cy - r, cx + r, cy + r);
    }
  }
  c.Line(0, 22, 10, 22);
  c.Line(0, 27, 10, 27);
}

void TForm1::DrawGrid(TCanvas& c) {
  c.pen.color = RGB(228, 228, 228);
  for (int i = 0; i <= 25; ++i) {
    const double wy = i * worldHeight / 25.0;
    c.Line(ScreenX(0), ScreenY(wy), ScreenX(worldWidth), ScreenY(wy));
    const double wx = i * worldWidth / 25.0;
    c.Line(ScreenX(wx), ScreenY(0), ScreenX(wx), ScreenY(worldHeight));
  }
}

TCanvas& TForm1::ClearMiniMap() {
  TCanvas& mini = image2.Canvas();
  mini.brush.color = clWhite;
  mini.brush.style = TBrushStyle::Solid;
  mini.FillClip();
  return mini;
}

void TForm1::MiniMapDot(TCanvas& mini, const TPlanet& p) {
  mini.pen.color = SideColor(p.side);
  const int mx = nint(p.posX * 100.0 / worldWidth), my = nint(p.posY * 100.0 / worldHeight);
  mini.Ellipse(mx - 3, my - 3, mx + 3, my + 3);
  mini.pen.color = clBlack;
}

void TForm1::MiniMapViewMark(TCanvas& mini) {
  mini.brush.color = clRed;
  const int vx = nint(viewX * 100 / worldWidth), vy = nint(viewY * 100 / worldHeight);
  mini.Rectangle(vx - 2, vy - 2, vx + 2, vy + 2);
}

void TForm1::DrawPlanets() {
  if (Style().planetDiscs) {
    DrawPlanetDiscs();
    return;
  }
  TCanvas& c = backBuffer->Canvas();
  DrawGrid(c);
  TCanvas& mini = ClearMiniMap();
  const TPlanets& planets = *levels->field->planets;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    const int r = std::max(ScreenLength(p.speed * scale * 2), 2);
    const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
    c.pen.color = SideColor(p.side);
    c.brush.color = clWhite;
    c.brush.style = TBrushStyle::Solid;
    c.Ellipse(sx - r, sy - r, sx + r, sy + r);
    c.TextOut(sx, sy, std::to_string(i));
    if (i == hoverPlanet || i == selectedPlanet) {
      const int r2 = r * 2 / 3;
      c.Ellipse(sx - r2, sy - r2, sx + r2, sy + r2);
    }
    if (!p.exists) {
      c.pen.color = RGB(221, 221, 221);
      c.brush.color = RGB(238, 238, 238);
      const int rd = nint(30 * scale);
      c.Ellipse(sx - rd, sy - rd, sx + rd, sy + rd);
    } else {
      MiniMapDot(mini, p);
    }
  }
  c.brush.style = TBrushStyle::Solid;
  c.pen.color = clBlack;
  MiniMapViewMark(mini);
}

void TForm1::DrawMiniMap() {
  TCanvas& c = panelBitmap->Canvas();
  FillCanvas(c, clWhite);
  c.copyMode = TCopyMode::Copy;
  c.CopyRect(TRect{0, 0, 100, 100}, image2.Canvas(), TRect{0, 0, 100, 100});
  c.pen.color = clBlack;
  c.brush.style = TBrushStyle::Clear;
  c.Rectangle(0, 0, 100, 100);
  c.brush.style = TBrushStyle::Solid;
  BlendBitmap(0, 0, 0, 0, 0, 90, *panelBitmap, *backBuffer, 0, 0, 100, 100);
}
