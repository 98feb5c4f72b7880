// Battle drawing: the blend primitive, the ship sprite sheet, the grid, the
// planets and the mini-map.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "campaign/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "shell/globals.h"
#include "window1.h"
#include "world/field.h"

void TForm1::BlendBitmap(int x, int y, int tintR, int tintG, int tintB, int intensity, TBitmap& source, TBitmap& dest,
                         int srcLeft, int srcTop, int srcRight, int srcBottom) {
  // Pixels outside either bitmap are skipped as well as those outside the
  // paint box's inner area, so a menu larger than the window never writes
  // out of bounds.
  const int maxX = std::min(screenWidth - 1, dest.Width() - 1);
  const int maxY = std::min(screenHeight - 1, dest.Height() - 1);
  const int tints[3] = {tintB, tintG, tintR};  // in the bitmaps' byte order
  // The darkening of one channel depends only on 255 - source - tint and the
  // intensity; a table per intensity, made on first use, saves the rounding
  // on every pixel (the blend is the hottest loop of a crowded frame).
  static std::array<std::array<std::int16_t, 766>, 101> tables;
  static std::array<bool, 101> tableReady{};
  const bool tabled = intensity >= 0 && intensity <= 100 && tintR >= 0 && tintR <= 255 && tintG >= 0 &&
                      tintG <= 255 && tintB >= 0 && tintB <= 255;
  if (tabled && !tableReady[static_cast<size_t>(intensity)]) {
    auto& t = tables[static_cast<size_t>(intensity)];
    for (int v = -510; v <= 255; ++v) t[static_cast<size_t>(v + 510)] = static_cast<std::int16_t>(nint(v * intensity / 100.0));
    tableReady[static_cast<size_t>(intensity)] = true;
  }
  const std::int16_t* table = tabled ? tables[static_cast<size_t>(intensity)].data() + 510 : nullptr;
  for (int r = srcTop; r <= srcBottom; ++r) {
    const int dy = y + r - srcTop;
    if (dy < 1 || dy > maxY || r < 0 || r >= source.Height()) continue;
    const std::uint8_t* in = source.ScanLine(r);
    std::uint8_t* out = dest.ScanLine(dy);
    for (int k = srcLeft; k <= srcRight; ++k) {
      const int dx = x + k - srcLeft;
      if (dx < 1 || dx > maxX || k < 0 || k >= source.Width()) continue;
      const std::uint8_t* s = in + k * 4;
      std::uint8_t* d = out + dx * 4;
      for (int c = 0; c < 3; ++c) {
        const int a = 255 - s[c] - tints[c];
        const int v = d[c] - (table ? table[a] : nint(a * intensity / 100.0));
        d[c] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
      }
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

void TForm1::DrawPlanets() {
  TCanvas& c = backBuffer->Canvas();
  c.pen.color = RGB(228, 228, 228);
  for (int i = 0; i <= 25; ++i) {
    const double wy = i * worldHeight / 25.0;
    c.Line(ScreenX(0), ScreenY(wy), ScreenX(worldWidth), ScreenY(wy));
    const double wx = i * worldWidth / 25.0;
    c.Line(ScreenX(wx), ScreenY(0), ScreenX(wx), ScreenY(worldHeight));
  }
  TCanvas& mini = image2.Canvas();
  mini.brush.color = clWhite;
  mini.brush.style = TBrushStyle::Solid;
  mini.FillClip();
  const TPlanets& planets = *levels->field->planets;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    const int r = std::max(nint(p.speed * scale * 2), 2);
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
      mini.pen.color = SideColor(p.side);
      const int mx = nint(p.posX * 100.0 / worldWidth), my = nint(p.posY * 100.0 / worldHeight);
      mini.Ellipse(mx - 3, my - 3, mx + 3, my + 3);
      mini.pen.color = clBlack;
    }
  }
  c.brush.style = TBrushStyle::Solid;
  c.pen.color = clBlack;
  mini.brush.color = clRed;
  const int vx = nint(viewX * 100 / worldWidth), vy = nint(viewY * 100 / worldHeight);
  mini.Rectangle(vx - 2, vy - 2, vx + 2, vy + 2);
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
