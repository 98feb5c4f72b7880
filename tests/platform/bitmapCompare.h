#pragma once
// Helpers of the pixel-exact tests that hold a fast drawing path against a
// plain version of the same drawing.
#include <cstdint>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/runtime/Random.h"

// Fills a bitmap with noise so that untouched pixels are told apart.
inline void Noise(TBitmap& bmp) {
  for (int y = 0; y < bmp.Height(); ++y) {
    std::uint8_t* row = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width() * 4; ++x) row[x] = static_cast<std::uint8_t>(rnd(256));
  }
  bmp.MarkDirty();
}

// The first pixel whose colour differs, as "(x, y)"; empty when none does.
inline std::string FirstDifference(TBitmap& a, TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas().Pixel(x, y) != b.Canvas().Pixel(x, y)) {
        // Built piece by piece: g++ 12 warns falsely on a chain of + here.
        std::string at = "(";
        at += std::to_string(x);
        at += ", ";
        at += std::to_string(y);
        at += ")";
        return at;
      }
  return "";
}
