// Text output on the canvas: a text is drawn on one line, and a control
// character in it is drawn and measured as a space, never as the font's
// missing-glyph box.
#include <gtest/gtest.h>

#include "bitmapCompare.h"

#include <string>

#include "platform/canvas/Canvas.h"

namespace {

struct TDrawn {
  TBitmap bitmap{260, 20};
  int width = 0;
};

void Draw(TDrawn& out, const std::string& text, bool transparent) {
  TCanvas& c = out.bitmap.Canvas();
  c.brush.color = clWhite;
  c.FillClip();
  c.brush.color = clYellow;
  c.font.color = clBlack;
  c.transparentText = transparent;
  c.TextOut(2, 2, text);
  out.width = c.TextWidth(text);
}

TEST(CanvasText, ControlCharactersDrawAndMeasureAsSpaces) {
  struct Case {
    const char* what;
    std::string text;
    std::string asDrawn;
  };
  const Case cases[] = {
      {"a description's line break", "Корабли на орбите планеты\rремонтируются",
       "Корабли на орбите планеты ремонтируются"},
      {"new line", "ab\ncd", "ab cd"},
      {"carriage return and new line", "ab\r\ncd", "ab  cd"},
      {"tab", "ab\tcd", "ab cd"},
      {"other C0 controls", std::string("a\x01" "b\x1f" "c\0d", 7), "a b c d"},
      {"delete", "ab\x7f" "cd", "ab cd"},
      {"a two-byte C1 control (next line)", "ab\xc2\x85" "cd", "ab cd"},
      {"controls at both ends", "\rЖ\r", " Ж "},
  };
  TDrawn got, expected;
  for (const bool transparent : {true, false}) {
    for (const Case& c : cases) {
      Draw(got, c.text, transparent);
      Draw(expected, c.asDrawn, transparent);
      EXPECT_EQ(FirstDifference(got.bitmap, expected.bitmap), "") << c.what;
      EXPECT_EQ(got.width, expected.width) << c.what;
    }
  }
}

TEST(CanvasText, ALetterSharingTheLeadByteOfC1ControlsIsDrawn) {
  // "©" is C2 A9; the C1 controls are C2 80 .. C2 9F.
  TDrawn copyright, space;
  Draw(copyright, "a\xc2\xa9" "b", true);
  Draw(space, "a b", true);
  EXPECT_NE(copyright.width, space.width);
  EXPECT_NE(FirstDifference(copyright.bitmap, space.bitmap), "");
}

}  // namespace
