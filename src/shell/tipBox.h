#pragma once
// A box of a few lines of text laid beside what it explains: the star map's
// tooltips and the first levels' hints. It is kept whole inside the window
// and, where the window leaves room, off the thing it explains.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

struct TTipLine {
  std::string text;
  bool bold = false;
  TColor colour = RGB(20, 20, 20);
};

struct TTipLayout {
  TRect box;
  int lineHeight = 0;
  int pad = 0;
};

// Lays `lines` out beside `avoid` (right of it, else left, below, above;
// the first place where the whole box fits in a window of w x h pixels and
// misses `avoid`), or, where none does, pressed into the window. `scale`
// multiplies every size.
TTipLayout LayOutTip(const std::vector<TTipLine>& lines, TCanvas& canvas, const TRect& avoid, int w, int h,
                     double scale);
// Draws the box opaque with its frame, and its lines.
void DrawTip(const std::vector<TTipLine>& lines, const TTipLayout& layout, TCanvas& canvas);
// A sentence cut at its spaces into lines of the tip's font (bold or not)
// no wider than `width` pixels.
std::vector<std::string> WrapTipText(TCanvas& canvas, const std::string& text, int width, double scale,
                                     bool bold = false);
// The two rectangles share a pixel.
bool Overlaps(const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty one (no width or height)
// adds nothing.
TRect Enclosing(const TRect& a, const TRect& b);
