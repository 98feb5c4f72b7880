#pragma once
// A blend prepared once and laid many times: the darkening of every byte of
// a source rectangle for one tint and intensity, as TForm1::BlendBitmap
// computes it. A crowded frame lays the same few ship sprites thousands of
// times; with a plan each one costs only the subtraction.
#include <cstdint>
#include <vector>

#include "platform/canvas/Canvas.h"

struct TBlendPlan {
  int width = 0, height = 0;  // pixels of the source rectangle
  std::vector<std::int16_t> darken;  // 4 per pixel, rows top to bottom
  // The same darkening taken apart for saturating byte arithmetic: what is
  // subtracted and what is added (0..255 each; a brightening beyond 255
  // saturates the same). Made with `darken`; each row padded with nothing
  // to `rowBytes`, a whole number of 16-byte vectors.
  int rowBytes = 0;
  std::vector<std::uint8_t> lower, raise;
};

// Prepares the blend of the source rectangle srcLeft..srcRight,
// srcTop..srcBottom (both ends included). False, and the plan is left
// empty, when the rectangle is not wholly inside the source, or the tint
// (0..255 each) or the intensity (0..100) is outside the table's range; the
// caller then blends directly.
bool MakeBlendPlan(TBitmap& source, int srcLeft, int srcTop, int srcRight, int srcBottom, int tintR, int tintG,
                   int tintB, int intensity, TBlendPlan& plan);

// Lays a plan onto `dest` with its top-left at (x, y), with the clipping of
// TForm1::BlendBitmap: row and column 0 and whatever lies beyond the paint
// box or the bitmap are left alone.
void LayBlendPlan(int x, int y, const TBlendPlan& plan, TBitmap& dest);
