/*
 * Measures a tip's lines in the scaled tip font, finds a box for them beside a given rectangle,
 * and paints that box. The layout made in the first step carries the box, line height and padding
 * to the drawing step, which expects the same lines. Measuring and drawing both switch the shared
 * canvas font and put the caller's back.
 */
#include "tipBox.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/TextWrap.h"

namespace {
constexpr int kFont = 9;
constexpr int kPad = 6;
constexpr int kGap = 8;
constexpr TColor kBack = RGB(250, 250, 244);
constexpr TColor kFrame = RGB(120, 120, 120);

// Rounds to the nearest pixel, halves away from zero: 9 at scale 1.5 is 13.5 and gives 14.
int Scaled(double v, double scale) { return static_cast<int>(std::lround(v * scale)); }

void UseTipFont(TCanvas& canvas, double scale, bool bold) {
  canvas.font.name = "MS Sans Serif";
  canvas.font.size = std::max(1, Scaled(kFont, scale));
  canvas.font.bold = bold;
}
}  // namespace

std::vector<std::string> WrapTipText(TCanvas& canvas, const std::string& text, int width, double scale, bool bold) {
  const TFont saved = canvas.font;
  // The wrapping measures with the canvas's current font, so the tip font has to be set first.
  UseTipFont(canvas, scale, bold);
  std::vector<std::string> lines = WrapWords(canvas, text, width);
  canvas.font = saved;
  return lines;
}

bool Overlaps(const TRect& a, const TRect& b) {
  // Right and bottom edges are exclusive: a box ending at x = 50 and one starting at 50 do not
  // overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TRect Enclosing(const TRect& a, const TRect& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

TTipLayout LayOutTip(const std::vector<TTipLine>& lines, TCanvas& canvas, const TRect& avoid, int w, int h,
                     double scale) {
  const TFont saved = canvas.font;
  TTipLayout l;
  l.pad = Scaled(kPad, scale);
  UseTipFont(canvas, scale, false);
  l.lineHeight = canvas.TextHeight("Ая") + Scaled(3, scale);
  int width = 0;
  for (const TTipLine& line : lines) {
    // Set for each line, as bold text has a different width.
    UseTipFont(canvas, scale, line.bold);
    width = std::max(width, canvas.TextWidth(line.text));
  }
  canvas.font = saved;
  // Capped to leave a pixel free at each side of the window.
  const int bw = std::min(width + 2 * l.pad, std::max(1, w - 2));
  const int bh = std::min(static_cast<int>(lines.size()) * l.lineHeight + 2 * l.pad, std::max(1, h - 2));
  const int gap = Scaled(kGap, scale);
  const int midY = (avoid.top + avoid.bottom) / 2 - bh / 2;
  const int midX = (avoid.left + avoid.right) / 2 - bw / 2;
  const TRect places[] = {
      {avoid.right + gap, midY, avoid.right + gap + bw, midY + bh},
      {avoid.left - gap - bw, midY, avoid.left - gap, midY + bh},
      {midX, avoid.bottom + gap, midX + bw, avoid.bottom + gap + bh},
      {midX, avoid.top - gap - bh, midX + bw, avoid.top - gap},
  };
  // A place slid along its side into the window still misses `avoid`.
  for (TRect r : places) {
    // With w = 200 and bw = 80, left stays within 1..119. The inner max keeps the upper bound from
    // dropping below 1, which std::clamp does not allow.
    const int dx = std::clamp(r.left, 1, std::max(1, w - bw - 1)) - r.left;
    const int dy = std::clamp(r.top, 1, std::max(1, h - bh - 1)) - r.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    if (!Overlaps(r, avoid)) {
      l.box = r;
      return l;
    }
  }
  // No place misses the rectangle, so the right-hand one is pressed into the window and may cover
  // it.
  const int x = std::clamp(avoid.right + gap, 1, std::max(1, w - bw - 1));
  const int y = std::clamp(midY, 1, std::max(1, h - bh - 1));
  l.box = {x, y, x + bw, y + bh};
  return l;
}

void DrawTip(const std::vector<TTipLine>& lines, const TTipLayout& layout, TCanvas& canvas) {
  const TFont savedFont = canvas.font;
  const bool wasTransparent = canvas.transparentText;
  // The layout holds no scale, so it is worked back from the padding: 12 / 6 gives 2.
  const double scale = layout.pad / static_cast<double>(kPad);
  canvas.brush.style = TBrushStyle::Solid;
  canvas.brush.color = kBack;
  canvas.pen.color = kFrame;
  canvas.Rectangle(layout.box.left, layout.box.top, layout.box.right, layout.box.bottom);
  canvas.transparentText = true;
  int y = layout.box.top + layout.pad;
  for (const TTipLine& line : lines) {
    // When the box height was capped, lines that no longer fit whole are left out.
    if (y + layout.lineHeight > layout.box.bottom) break;
    UseTipFont(canvas, scale, line.bold);
    canvas.font.color = line.colour;
    canvas.TextOut(layout.box.left + layout.pad, y, line.text);
    y += layout.lineHeight;
  }
  canvas.brush.color = clWhite;
  canvas.font = savedFont;
  canvas.transparentText = wasTransparent;
}
