#pragma once
// Reading drawn text back from the pixels of a bitmap. Text is antialiased,
// so a colour is looked for as the pixel nearest to it in a box.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/canvas/Canvas.h"

struct TBox {
  int x0, y0, x1, y1;  // x1, y1 excluded
};

// Largest channel difference between two colours.
inline int ColourDistance(TColor a, TColor b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// Distance of the pixel in the box that comes nearest to the colour.
inline int NearestDistance(TBitmap& bmp, const TBox& box, TColor colour) {
  int best = INT_MAX;
  for (int y = std::max(0, box.y0); y < std::min(bmp.Height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(bmp.Width(), box.x1); ++x)
      best = std::min(best, ColourDistance(bmp.Canvas().Pixel(x, y), colour));
  return best;
}

// Whether anything but the background colour lies in the box.
inline bool AnyInk(TBitmap& bmp, const TBox& box, TColor background = clWhite) {
  for (int y = std::max(0, box.y0); y < std::min(bmp.Height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(bmp.Width(), box.x1); ++x)
      if (bmp.Canvas().Pixel(x, y) != background) return true;
  return false;
}

// Leftmost and rightmost columns holding ink in the rows y0..y1-1; -1 when none.
inline std::pair<int, int> InkColumns(TBitmap& bmp, int y0, int y1, TColor background = clWhite) {
  int lo = -1, hi = -1;
  for (int x = 0; x < bmp.Width(); ++x)
    for (int y = std::max(0, y0); y < std::min(bmp.Height(), y1); ++y)
      if (bmp.Canvas().Pixel(x, y) != background) {
        if (lo < 0) lo = x;
        hi = x;
        break;
      }
  return {lo, hi};
}

inline void FillWhite(TBitmap& bmp) {
  bmp.Canvas().brush.color = clWhite;
  bmp.Canvas().FillClip();
}
