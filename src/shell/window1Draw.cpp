// Battle drawing: the blend primitive, the ship sprite sheet, the grid, the
// planets and the mini-map.
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>
#include <bit>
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

// A pixel's colour bytes (blue, green, red) as one word.
std::uint32_t ColourOf(const std::uint8_t* p) {
  std::uint32_t word;
  std::memcpy(&word, p, 4);
  return word & 0x00FFFFFFu;
}

// The first pixel from k on (below count) whose colour is not `colour`.
int RunEnd(const std::uint8_t* s, int k, int count, std::uint32_t colour) {
#if defined(__SSE2__)
  const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
  for (; k + 4 <= count; k += 4) {
    const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * k)), colourBytes);
    const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(four, wanted));
    if (same != 0xFFFF) return k + std::countr_zero(static_cast<unsigned>(~same)) / 4;
  }
#endif
  while (k < count && ColourOf(s + 4 * k) == colour) ++k;
  return k;
}

// Darkens one pixel by amounts (blue, green, red), each clamped to 0..255.
void DarkenPixel(std::uint8_t* d, const int amount[3]) {
  for (int c = 0; c < 3; ++c) {
    const int v = d[c] - amount[c];
    d[c] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
}

// Darkens the pixels of d from k on while the source's pixels have
// `colour`, by the same amounts; answers the first pixel of another colour
// (or count). Vector instructions take a darkening apart into what is
// subtracted (0..255) and what is added (0..255; a brightening beyond 255
// saturates the same), with saturating byte arithmetic.
int DarkenRun(const std::uint8_t* s, std::uint8_t* d, int k, int count, std::uint32_t colour, const int amount[3]) {
#if defined(__SSE2__)
  if (k + 4 <= count) {
    std::uint32_t lower = 0, raise = 0;
    for (int c = 0; c < 3; ++c) {
      lower |= static_cast<std::uint32_t>(std::clamp(amount[c], 0, 255)) << (8 * c);
      raise |= static_cast<std::uint32_t>(std::clamp(-amount[c], 0, 255)) << (8 * c);
    }
    const __m128i down = _mm_set1_epi32(static_cast<int>(lower));
    const __m128i up = _mm_set1_epi32(static_cast<int>(raise));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
    for (; k + 4 <= count; k += 4) {
      const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * k)), colourBytes);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, wanted)) != 0xFFFF) break;
      __m128i* at = reinterpret_cast<__m128i*>(d + 4 * k);
      _mm_storeu_si128(at, _mm_adds_epu8(_mm_subs_epu8(_mm_loadu_si128(at), down), up));
    }
  }
#endif
  for (; k < count && ColourOf(s + 4 * k) == colour; ++k) DarkenPixel(d + 4 * k, amount);
  return k;
}

// Blends one row of `count` pixels with the darkening table of the
// intensity: a run of pixels of one colour (a panel's background, a menu's
// face) is darkened by one looked-up amount, and not at all where that is
// nothing (white under no tint).
void BlendRow(const std::uint8_t* s, std::uint8_t* d, int count, const std::int16_t* table, const int tints[3]) {
  const std::int16_t* tb = table + 255 - tints[0];
  const std::int16_t* tg = table + 255 - tints[1];
  const std::int16_t* tr = table + 255 - tints[2];
  int k = 0;
  while (k < count) {
    const std::uint32_t colour = ColourOf(s + 4 * k);
    const int amount[3] = {tb[-static_cast<int>(colour & 0xFFu)], tg[-static_cast<int>((colour >> 8) & 0xFFu)],
                           tr[-static_cast<int>(colour >> 16)]};
    const bool nothing = amount[0] == 0 && amount[1] == 0 && amount[2] == 0;
    if (k + 1 == count || ColourOf(s + 4 * (k + 1)) != colour) {
      if (!nothing) DarkenPixel(d + 4 * k, amount);
      ++k;
    } else if (nothing) {
      k = RunEnd(s, k + 2, count, colour);
    } else {
      k = DarkenRun(s, d, k, count, colour, amount);
    }
  }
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
  for (int r = rFirst; r <= rLast; ++r) {
    const std::uint8_t* s = source.ScanLine(r) + kFirst * 4;
    std::uint8_t* d = dest.ScanLine(y + r - srcTop) + (x + kFirst - srcLeft) * 4;
    const int count = kLast - kFirst + 1;
    if (table) {
      BlendRow(s, d, count, table, tints);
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
  plan.width = plan.height = plan.rowBytes = 0;
  plan.darken.clear();
  plan.lower.clear();
  plan.raise.clear();
  if (!Tabled(tintR, tintG, tintB, intensity)) return false;
  if (srcLeft < 0 || srcTop < 0 || srcRight < srcLeft || srcBottom < srcTop || srcRight >= source.Width() ||
      srcBottom >= source.Height())
    return false;
  const std::int16_t* table = DarkenTable(intensity);
  const int tints[3] = {tintB, tintG, tintR};
  plan.width = srcRight - srcLeft + 1;
  plan.height = srcBottom - srcTop + 1;
  const std::size_t bytes = static_cast<std::size_t>(plan.width) * plan.height * 4;
  plan.darken.resize(bytes);
  for (int r = 0; r < plan.height; ++r) {
    LookUpDarkening(source.ScanLine(srcTop + r) + srcLeft * 4, plan.width, table, tints,
                    plan.darken.data() + static_cast<size_t>(r) * plan.width * 4);
  }
  plan.rowBytes = (plan.width * 4 + 15) / 16 * 16;
  plan.lower.assign(static_cast<std::size_t>(plan.rowBytes) * plan.height, 0);
  plan.raise.assign(plan.lower.size(), 0);
  for (int r = 0; r < plan.height; ++r) {
    for (int k = 0; k < plan.width * 4; ++k) {
      const int amount = plan.darken[static_cast<std::size_t>(r) * plan.width * 4 + k];
      const std::size_t at = static_cast<std::size_t>(r) * plan.rowBytes + k;
      plan.lower[at] = static_cast<std::uint8_t>(std::clamp(amount, 0, 255));
      plan.raise[at] = static_cast<std::uint8_t>(std::clamp(-amount, 0, 255));
    }
  }
  return true;
}

namespace {
// d[k] := d[k] - lower[k] clamped at 0, then + raise[k] clamped at 255, for
// k < n (a whole number of pixels): sixteen bytes at a time with vector
// instructions where the processor has them.
void LayRow(std::uint8_t* d, const std::uint8_t* lower, const std::uint8_t* raise, int n) {
  int k = 0;
#if defined(__SSE2__)
  auto at = [](const std::uint8_t* p) { return reinterpret_cast<const __m128i*>(p); };
  for (; k + 16 <= n; k += 16) {
    const __m128i v = _mm_subs_epu8(_mm_loadu_si128(at(d + k)), _mm_loadu_si128(at(lower + k)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_adds_epu8(v, _mm_loadu_si128(at(raise + k))));
  }
  if (k + 8 <= n) {
    const __m128i v = _mm_subs_epu8(_mm_loadl_epi64(at(d + k)), _mm_loadl_epi64(at(lower + k)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k), _mm_adds_epu8(v, _mm_loadl_epi64(at(raise + k))));
    k += 8;
  }
#endif
  for (; k < n; ++k) d[k] = static_cast<std::uint8_t>(std::min(std::max(d[k] - lower[k], 0) + raise[k], 255));
}
}  // namespace

void LayBlendPlan(int x, int y, const TBlendPlan& plan, TBitmap& dest) {
  const int maxX = BlendMaxX(dest);
  const int maxY = BlendMaxY(dest);
  const int rFirst = std::max(0, 1 - y), rLast = std::min(plan.height - 1, maxY - y);
  const int kFirst = std::max(0, 1 - x), kLast = std::min(plan.width - 1, maxX - x);
  if (kFirst <= kLast && rFirst <= rLast) {
    // A plan wholly inside lays its padded rows: the padding changes
    // nothing, and every row is whole vectors. It must end within the
    // destination's row.
    const bool whole = kFirst == 0 && kLast == plan.width - 1 && x * 4 + plan.rowBytes <= dest.Stride();
    const int bytes = whole ? plan.rowBytes : (kLast - kFirst + 1) * 4;
    // Held in locals: the rows are written through byte pointers, which
    // could alias the plan's and the bitmap's fields for the compiler.
    const std::size_t planStride = static_cast<std::size_t>(plan.rowBytes);
    const std::ptrdiff_t destStride = dest.Stride();
    const std::size_t first = static_cast<std::size_t>(rFirst) * planStride + static_cast<std::size_t>(kFirst) * 4;
    const std::uint8_t* lower = plan.lower.data() + first;
    const std::uint8_t* raise = plan.raise.data() + first;
    std::uint8_t* d = dest.ScanLine(y + rFirst) + (x + kFirst) * 4;
    for (int r = rFirst; r <= rLast; ++r, lower += planStride, raise += planStride, d += destStride)
      LayRow(d, lower, raise, bytes);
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
  // Only what the blend below reads (0..100 both ways) is cleared: every
  // other user of the scratch bitmap clears its own part first.
  c.brush.color = clWhite;
  c.brush.style = TBrushStyle::Solid;
  c.FillRect(0, 0, 101, 101);
  c.copyMode = TCopyMode::Copy;
  c.CopyRect(TRect{0, 0, 100, 100}, image2.Canvas(), TRect{0, 0, 100, 100});
  c.pen.color = clBlack;
  c.brush.style = TBrushStyle::Clear;
  c.Rectangle(0, 0, 100, 100);
  c.brush.style = TBrushStyle::Solid;
  BlendBitmap(0, 0, 0, 0, 0, 90, *panelBitmap, *backBuffer, 0, 0, 100, 100);
}
