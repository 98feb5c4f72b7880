/*
 * Writes colour tags around text and, when drawing, takes them out again. SplitColoredText copies
 * the line without its tags while noting at which byte each colour starts, then cuts the clean
 * text at those bytes into pieces. DrawColoredText asks for the pieces with the current font
 * colour as base and paints them left to right.
 */
#include "DColorText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>


namespace {
constexpr std::string_view kOpen = "<c ";
constexpr std::string_view kClose = "</c>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads "$" and eight hexadecimal digits; false when the field is anything
// else.
bool ParseColourField(std::string_view field, TColor& colour) {
  if (field.size() != 9 || field[0] != '$') return false;
  std::uint32_t v = 0;
  for (size_t i = 1; i < field.size(); ++i) {
    const int d = HexDigit(field[i]);
    if (d < 0) return false;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  // Written only after all eight digits were valid, so on failure the caller's colour stays as it
  // was.
  colour = v;
  return true;
}

// UTF-8 bytes after the first of a character have the top bits 10; skipping them counts characters
// instead of bytes.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

struct TSegment {
  size_t startByte;  // in the tag-free text
  TColor colour;
};
}  // namespace

std::string ColorTag(const std::string& text, TColor colour) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string tag = "<c $";
  // Takes the highest four bits first: a colour of 0x000000FF gives "<c $000000FF>".
  for (int shift = 28; shift >= 0; shift -= 4) tag += kHex[(colour >> shift) & 0xFu];
  tag += '>';
  return tag + text + "</c>";
}

std::vector<TColorPiece> SplitColoredText(const std::string& text, TColor baseColour) {
  std::string clean;
  clean.reserve(text.size());
  std::vector<TSegment> segments;
  segments.reserve(kColorTagMaxSegments);
  bool inSpan = false;
  bool closingOwed = false;  // a segment was recorded for the open span

  const std::string_view src(text);
  size_t i = 0;
  while (i < src.size()) {
    if (src.compare(i, kOpen.size(), kOpen) == 0 && i + kColorTagOpenLength <= src.size() &&
        src[i + kColorTagOpenLength - 1] == '>') {
      // Text before the first tag gets a segment of its own. A line that starts with a tag has
      // none, so its first span becomes segments[0], the colour that closing tags return to.
      if (segments.empty() && !clean.empty()) segments.push_back({0, baseColour});
      TColor colour = segments.empty() ? baseColour : segments[0].colour;
      ParseColourField(src.substr(i + kOpen.size(), 9), colour);
      // Room for this span's segment and the one its closing tag adds.
      if (segments.size() + 2 <= static_cast<size_t>(kColorTagMaxSegments)) {
        // With leading text and nine closed spans the table holds 19 segments, so a tenth span is
        // not recorded and its text joins the last segment.
        segments.push_back({clean.size(), colour});
        closingOwed = true;
      }
      inSpan = true;
      i += kColorTagOpenLength;
      continue;
    }
    if (src.compare(i, kClose.size(), kClose) == 0) {
      if (inSpan && closingOwed) segments.push_back({clean.size(), segments[0].colour});
      inSpan = false;
      closingOwed = false;
      i += kClose.size();
      continue;
    }
    clean += src[i];
    ++i;
  }
  if (segments.empty()) segments.push_back({0, baseColour});

  // Only characters before the 500th are drawn.
  size_t limit = clean.size();
  size_t chars = 0;
  for (size_t b = 0; b < clean.size(); ++b) {
    if (IsContinuationByte(clean[b])) continue;
    if (++chars == static_cast<size_t>(kColorTagTextEnd)) {
      limit = b;
      break;
    }
  }

  std::vector<TColorPiece> pieces;
  pieces.reserve(segments.size());
  for (size_t k = 0; k < segments.size(); ++k) {
    const size_t from = std::min(segments[k].startByte, limit);
    const size_t to = std::min(k + 1 < segments.size() ? segments[k + 1].startByte : clean.size(), limit);
    pieces.push_back({from < to ? clean.substr(from, to - from) : std::string(), segments[k].colour});
  }
  return pieces;
}

void DrawColoredText(TCanvas& canvas, int x, int y, const std::string& text) {
  const bool wasTransparent = canvas.transparentText;
  canvas.transparentText = true;
  int w = 0;
  // The base colour is read once, before the loop starts to change the font colour.
  for (const TColorPiece& piece : SplitColoredText(text, canvas.font.color)) {
    canvas.font.color = clSilver;
    canvas.TextOut(x + w + 1, y + 1, piece.text);
    canvas.font.color = piece.colour;
    canvas.TextOut(x + w, y, piece.text);
    w += canvas.TextWidth(piece.text);
  }
  canvas.transparentText = wasTransparent;
}
