/*
 * Measures a card, places its box and buttons, draws it and finds the button under a point.
 * LayOutCard runs first; DrawCard and CardButtonAt then work from the rectangles it returns, so
 * what is lit and what is clicked agree. The scale travels inside the layout, and DrawCard walks
 * the title and lines with the same fonts and gaps as the measuring pass, so a change of spacing
 * in one must be made in the other.
 */
#include "card.h"

#include <algorithm>
#include <cmath>

namespace {
// Sizes at scale 1, in pixels and points.
constexpr int kPad = 14;
constexpr int kGap = 8;
constexpr int kTitleSize = 14;
constexpr int kLineSize = 9;
constexpr int kCaptionSize = 10;
constexpr int kButtonLineSize = 8;
constexpr int kMinWidth = 300;
constexpr TColor kFrame = RGB(60, 60, 70);
constexpr TColor kButtonFrame = RGB(40, 60, 120);
constexpr TColor kButtonLine = RGB(60, 60, 60);
constexpr TColor kFooter = RGB(90, 90, 90);

int Px(double v, double scale) { return static_cast<int>(std::lround(v * scale)); }
// A small scale could round a font size to 0, so 1 point is the least: 8 points at 0.05 gives 1.
int Pt(int points, double scale) { return std::max(1, Px(points, scale)); }

// The text's height in the canvas's present font.
int LineHeight(TCanvas& c) { return c.TextHeight("Ая") + 2; }

// The colour is not touched here; DrawCard sets it separately.
void UseFont(TCanvas& c, int size, bool bold) {
  c.font.name = "MS Sans Serif";
  c.font.size = size;
  c.font.bold = bold;
}
}  // namespace

TCardLayout LayOutCard(const TCard& card, TCanvas& c, int w, int h, double scale) {
  TCardLayout l;
  l.scale = scale;
  // Measuring needs the real fonts in the canvas, so the caller's font is put back before
  // returning.
  const TFont saved = c.font;
  const int pad = Px(kPad, scale), gap = Px(kGap, scale);
  int width = Px(kMinWidth, scale);
  int height = pad;
  UseFont(c, Pt(kTitleSize, scale), true);
  width = std::max(width, c.TextWidth(card.title) + 2 * pad);
  height += LineHeight(c) + gap;
  UseFont(c, Pt(kLineSize, scale), false);
  for (const std::string& line : card.lines) {
    width = std::max(width, c.TextWidth(line) + 2 * pad);
    height += LineHeight(c);
  }
  if (!card.lines.empty()) height += gap;
  // Buttons: the caption and its line, stacked.
  std::vector<int> buttonHeights;
  for (const TCardButton& b : card.buttons) {
    UseFont(c, Pt(kCaptionSize, scale), true);
    int bw = c.TextWidth(b.caption);
    int bh = LineHeight(c);
    if (!b.line.empty()) {
      UseFont(c, Pt(kButtonLineSize, scale), false);
      bw = std::max(bw, c.TextWidth(b.line));
      bh += LineHeight(c);
    }
    // The text needs the box's padding and the button's own inner gap on both sides.
    width = std::max(width, bw + 2 * pad + 2 * gap);
    // The extra gap is split in drawing: half above the caption, the rest below the text.
    buttonHeights.push_back(bh + gap);
  }
  for (const int bh : buttonHeights) height += bh + gap;
  if (!card.footer.empty()) {
    UseFont(c, Pt(kButtonLineSize, scale), false);
    width = std::max(width, c.TextWidth(card.footer) + 2 * pad);
    height += LineHeight(c);
  }
  height += pad;
  // Two pixels stay free at each side: on a screen 200 wide, a card of 300 shrinks to 196 and
  // starts at 2.
  width = std::min(width, std::max(1, w - 4));
  const int left = std::max(2, (w - width) / 2), top = std::max(2, (h - height) / 2);
  l.box = TRect{left, top, left + width, top + height};
  // The buttons' places, from the bottom up.
  int y = top + height - pad;
  if (!card.footer.empty()) {
    UseFont(c, Pt(kButtonLineSize, scale), false);
    y -= LineHeight(c);
  }
  l.buttons.resize(card.buttons.size());
  // The index is unsigned, so it is tested before it is lowered. With y at 386 and heights of 40,
  // the last button spans 346 to 386 and the one before it ends at 338; the gap counted for each
  // button thus lies above it.
  for (std::size_t i = card.buttons.size(); i-- > 0;) {
    const int bottom = y;
    y -= buttonHeights[i];
    l.buttons[i] = TRect{left + pad, y, left + width - pad, bottom};
    y -= gap;
  }
  c.font = saved;
  return l;
}

void DrawCard(const TCard& card, const TCardLayout& l, TCanvas& c, int hovered) {
  const TFont savedFont = c.font;
  const bool savedTransparent = c.transparentText;
  const double s = l.scale;
  const int pad = Px(kPad, s), gap = Px(kGap, s);
  c.transparentText = true;
  c.brush.style = TBrushStyle::Solid;
  c.brush.color = kCardBack;
  c.pen.color = kFrame;
  c.Rectangle(l.box.left, l.box.top, l.box.right, l.box.bottom);
  // A second outline one pixel further in makes the frame two pixels thick.
  c.Rectangle(l.box.left + 1, l.box.top + 1, l.box.right - 1, l.box.bottom - 1);
  int y = l.box.top + pad;
  const int x = l.box.left + pad;
  UseFont(c, Pt(kTitleSize, s), true);
  c.font.color = card.titleColour;
  c.TextOut(x, y, card.title);
  y += LineHeight(c) + gap;
  UseFont(c, Pt(kLineSize, s), false);
  c.font.color = kCardText;
  for (const std::string& line : card.lines) {
    c.TextOut(x, y, line);
    y += LineHeight(c);
  }
  // Both sizes are checked, so a layout made for a card with fewer buttons is not read past its
  // end.
  for (std::size_t i = 0; i < card.buttons.size() && i < l.buttons.size(); ++i) {
    const TRect& r = l.buttons[i];
    c.brush.color = static_cast<int>(i) == hovered ? kCardButtonLit : kCardButtonBack;
    c.pen.color = kButtonFrame;
    c.Rectangle(r.left, r.top, r.right, r.bottom);
    UseFont(c, Pt(kCaptionSize, s), true);
    c.font.color = kCardText;
    // Taken while the caption's font is still set, since the smaller font of the line below would
    // give another height.
    const int captionHeight = LineHeight(c);
    c.TextOut(r.left + gap, r.top + gap / 2, card.buttons[i].caption);
    if (!card.buttons[i].line.empty()) {
      UseFont(c, Pt(kButtonLineSize, s), false);
      c.font.color = kButtonLine;
      c.TextOut(r.left + gap, r.top + gap / 2 + captionHeight, card.buttons[i].line);
    }
  }
  if (!card.footer.empty()) {
    UseFont(c, Pt(kButtonLineSize, s), false);
    c.font.color = kFooter;
    // Placed from the box's bottom edge, matching the room LayOutCard kept under the last button.
    c.TextOut(x, l.box.bottom - pad - LineHeight(c), card.footer);
  }
  // The brush is left white rather than as it was found; the font and text transparency are
  // restored.
  c.brush.color = clWhite;
  c.font = savedFont;
  c.transparentText = savedTransparent;
}

int CardButtonAt(const TCardLayout& l, int x, int y) {
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    const TRect& r = l.buttons[i];
    // Right and bottom edges are outside: a button from 100 to 200 takes x = 199 but not 200.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}
