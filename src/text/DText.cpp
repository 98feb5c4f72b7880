/*
 * Keeps a list of text lines with the newest in slot 0 and paints the live ones over the frame.
 * Add stores a line with its remaining life, and Draw both paints and ages the list, so life
 * counts calls of Draw rather than time. A line whose life has run out is emptied and skipped from
 * then on.
 */
#include "DText.h"

#include <algorithm>

#include "common/sharedState.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "text/DLineList.h"

TDText* screenText = nullptr;

namespace {
constexpr size_t kLongPieceChars = 200;
constexpr int kLongLife = 100;
// Pixels a line moved up by compaction starts below its resting place, per
// slot moved.
constexpr int kCompactOffsetPerSlot = 10;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

TDText::TDText(int left_, int top_, int capacity_, int lineHeight_, bool centred_, const std::string& fontName_)
    : capacity(std::max(1, capacity_)),
      lineHeight(lineHeight_),
      centred(centred_ ? 1 : 0),
      left(left_),
      top(top_),
      fontName(fontName_) {
  // At least one slot exists even for a capacity of 0 or less, because Add writes slot 0 without a
  // check.
  lines.resize(static_cast<size_t>(capacity));
}

void TDText::Add(const std::string& text, TColor colour, int life) {
  textlist::PushDown(lines, lineHeight);
  TDTextR& line = lines[0];
  line.text = text;
  line.colour = colour;
  line.scrollOffset = lineHeight;
  line.life = life;
}

void TDText::AddLong(const std::string& text) {
  // Pieces of 200 characters (not bytes), cut in one pass.
  size_t start = 0;
  size_t chars = 0;
  for (size_t b = 0; b < text.size(); ++b) {
    if (IsContinuationByte(text[b])) continue;
    // The cut waits for the first byte of character 201, so a multi-byte character stays whole:
    // 450 characters give pieces of 200, 200 and 50, and exactly 200 give one.
    if (chars == kLongPieceChars) {
      Add(text.substr(start, b - start), clBlack, kLongLife);
      start = b;
      chars = 0;
    }
    ++chars;
  }
  if (start < text.size()) Add(text.substr(start), clBlack, kLongLife);
}

void TDText::Draw(TCanvas& canvas) {
  textlist::CompactStep(lines, kCompactOffsetPerSlot);
  const bool wasTransparent = canvas.transparentText;
  const TColor savedColour = canvas.font.color;
  const int savedSize = canvas.font.size;
  const std::string savedName = canvas.font.name;
  canvas.transparentText = true;
  canvas.font.size = std::max(1, lineHeight - 4);
  canvas.font.name = fontName;
  const bool shadow = !informer || informer->shadowOn;

  int lineNo = 0;
  for (TDTextR& line : lines) {
    if (line.life <= 0) continue;
    // Empty slots take no row. Hidden lines still count and age, so hiding the list does not pause
    // it.
    ++lineNo;
    if (visible) {
      textlist::RelaxSlide(line.scrollOffset);
      // An offset of lineHeight puts the first row at top, an offset of 0 at top + lineHeight.
      const int y = lineNo * lineHeight + top - line.scrollOffset;
      const int x = centred ? nint((screenWidth - canvas.TextWidth(line.text)) / 2.0) : left;
      if (shadow) {
        canvas.font.color = TDInformer::FadeColour(clSilver, line.life);
        canvas.TextOut(x + 1, y + 1, line.text);
      }
      canvas.font.color = TDInformer::FadeColour(line.colour, line.life);
      canvas.TextOut(x, y, line.text);
    }
    line.life -= 1;
    if (line.life <= 0) {
      line.text.clear();
      line.life = 0;
    }
  }

  canvas.font.color = savedColour;
  canvas.font.size = savedSize;
  canvas.font.name = savedName;
  canvas.transparentText = wasTransparent;
}
