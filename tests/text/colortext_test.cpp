/*
 * Exercises the colour markup from writing to drawing: a helper wraps text in a colour tag, a
 * splitter turns a tagged line into pieces of plain text with one colour each, and a drawing
 * routine paints such a line on a canvas. Most tests compare the pieces directly, including broken
 * tags, the character limit and the limit on pieces. The last one draws on a bitmap and looks for
 * the colours in the pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Utf8.h"
#include "text/DColorText.h"
#include "text/PixelProbe.h"

namespace {
constexpr TColor kBase = RGB(0, 0, 255);
constexpr TColor kLime = RGB(0, 255, 0);

// Dropping the colours and joining the texts shows whether splitting lost or doubled any
// characters.
std::string Joined(const std::vector<TColorPiece>& pieces) {
  std::string s;
  for (const auto& p : pieces) s += p.text;
  return s;
}

TEST(ColorTag, WritesTheColourAsEightUpperCaseHexDigits) {
  // Red is the lowest byte of a colour value, so 255 is pure red and is written 000000FF, while
  // lime becomes 0000FF00.
  EXPECT_EQ(ColorTag("5", 255), "<c $000000FF>5</c>");
  EXPECT_EQ(ColorTag("10", kLime), "<c $0000FF00>10</c>");
  // The top byte is written as well, and an empty text still gets its pair of tags.
  EXPECT_EQ(ColorTag("", 0xABCDEF12u), "<c $ABCDEF12></c>");
}

TEST(ColoredText, TwoSpansAfterPlainTextMakeFivePieces) {
  const std::string text = "создано : " + ColorTag("3", clRed) + " / " + ColorTag("10", kLime) + " ";
  const auto pieces = SplitColoredText(text, kBase);
  ASSERT_EQ(pieces.size(), 5u);
  const std::pair<std::string, TColor> expected[] = {
      {"создано : ", kBase}, {"3", clRed}, {" / ", kBase}, {"10", kLime}, {" ", kBase}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(pieces[i].text, expected[i].first) << i;
    EXPECT_EQ(pieces[i].colour, expected[i].second) << i;
  }
}

TEST(ColoredText, ALineStartingWithASpanReturnsToThatSpansColour) {
  // The line opens with a tag, so there is no empty piece in front. The red of that first span
  // takes the place of the base colour: both "b" and "d" go back to it, although "d" follows a
  // lime span.
  const auto pieces = SplitColoredText(ColorTag("a", clRed) + "b" + ColorTag("c", kLime) + "d", kBase);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].colour, clRed);
  EXPECT_EQ(pieces[1].text, "b");
  EXPECT_EQ(pieces[1].colour, clRed);
  EXPECT_EQ(pieces[3].text, "d");
  EXPECT_EQ(pieces[3].colour, clRed);
}

TEST(ColoredText, OnlyTheFirst499CharactersAppear) {
  // Two-byte characters: the limit counts characters, not bytes.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "ж";
  text += ColorTag(std::string(300, 'x'), clRed);
  const auto pieces = SplitColoredText(text, kBase);
  // The tags do not count towards the limit: 300 characters plus 199 of the span make 499. The
  // closing tag beyond the cut still yields its piece, which is empty.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(Utf8Length(pieces[0].text), 300u);
  EXPECT_EQ(pieces[1].text, std::string(199, 'x'));
  EXPECT_EQ(pieces[2].text, "");
  EXPECT_EQ(Utf8Length(SplitColoredText(std::string(499, 'y'), kBase)[0].text), 499u);
}

TEST(ColoredText, MalformedMarkupStaysInBoundsAndDrawsItsText) {
  const std::string red = "<c $000000FF>";
  // An opening tag is recognised by its length and shape, so one with a bad colour field
  // disappears and its text takes the base colour. A shorter one stays as text. A closing tag
  // returns to the base colour even from a nested span, and a stray one vanishes without splitting
  // the line.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, TColor>> pieces;
  } cases[] = {
      {"no tag", "plain", {{"plain", kBase}}},
      {"empty", "", {{"", kBase}}},
      {"unclosed span", "ab" + red + "cd", {{"ab", kBase}, {"cd", clRed}}},
      {"bad colour field", "ab<c $00GG00FF>cd</c>e", {{"ab", kBase}, {"cd", kBase}, {"e", kBase}}},
      {"no dollar", "<c 0000000FF>x</c>", {{"x", kBase}, {"", kBase}}},
      {"lower case digits", "a<c $0000ff00>b</c>", {{"a", kBase}, {"b", kLime}, {"", kBase}}},
      {"not a tag", "a<c $00>b", {{"a<c $00>b", kBase}}},
      {"cut short at the end", "a<c $0000", {{"a<c $0000", kBase}}},
      {"stray closing tag", "a</c>b", {{"ab", kBase}}},
      {"opening inside a span", "a" + red + "b<c $0000FF00>c</c>d",
       {{"a", kBase}, {"b", clRed}, {"c", kLime}, {"d", kBase}}},
  };
  for (const auto& c : cases) {
    const auto pieces = SplitColoredText(c.text, kBase);
    // A wrong count has to end the test here, because the loop below indexes the expected list
    // with the actual count.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].text, c.pieces[i].first) << c.what << " piece " << i;
      EXPECT_EQ(pieces[i].colour, c.pieces[i].second) << c.what << " piece " << i;
    }
  }
}

TEST(ColoredText, MoreSpansThanTheTableHoldsKeepAllTheirText) {
  std::string text = "start ";
  std::string clean = "start ";
  for (int i = 0; i < 30; ++i) {
    // The colours run from 1 to 30, so a piece that took its neighbour's colour would be noticed.
    text += ColorTag(std::to_string(i), static_cast<TColor>(i + 1)) + ",";
    clean += std::to_string(i) + ",";
  }
  const auto pieces = SplitColoredText(text, kBase);
  // Unlimited, this line would make 61 pieces: the start, 30 numbers and 30 commas. The limit of
  // 20 may cost colours but not characters.
  EXPECT_LE(pieces.size(), 20u);
  EXPECT_EQ(Joined(pieces), clean);
  // The first spans keep their colours.
  EXPECT_EQ(pieces[1].text, "0");
  EXPECT_EQ(pieces[1].colour, 1u);

  // Openings that never close, each inside the span before it.
  std::string nested;
  for (int i = 0; i < 30; ++i) nested += "<c $000000FF>" + std::to_string(i % 10);
  nested += "</c>z";
  const auto nestedPieces = SplitColoredText(nested, kBase);
  EXPECT_LE(nestedPieces.size(), 20u);
  // Thirty digits and the final "z" make 31 characters. The "z" must still be a piece of its own,
  // so the closing tag works even when the openings have outrun the table.
  EXPECT_EQ(Joined(nestedPieces).size(), 31u);
  EXPECT_EQ(nestedPieces.back().text, "z");
}

TEST(ColoredText, DrawsEachPieceInItsColourAndLeavesTheLastColour) {
  PreloadFonts();
  TBitmap bmp(200, 40);
  FillWhite(bmp);
  TCanvas& canvas = bmp.Canvas();
  canvas.font.name = "MS Sans Serif";
  canvas.font.size = 10;
  canvas.font.color = kBase;
  // Set to false beforehand so that the last expectation can show that drawing leaves the flag as
  // it was.
  canvas.transparentText = false;
  const std::string plain = "ШШ ";
  DrawColoredText(canvas, 5, 5, plain + ColorTag("ШШ", clRed) + ColorTag("ШШ", kLime));
  // The borders between the pieces are measured with the canvas font used for drawing; the boxes
  // below depend on that.
  const int split = 5 + canvas.TextWidth(plain);
  const int split2 = split + canvas.TextWidth("ШШ");
  EXPECT_LE(NearestDistance(bmp, {5, 0, split, 40}, kBase), 20);
  // Red must be absent here, not just blue present, or a line painted in one colour throughout
  // could pass for a split one.
  EXPECT_GT(NearestDistance(bmp, {5, 0, split, 40}, clRed), 100);
  EXPECT_LE(NearestDistance(bmp, {split, 0, split2, 40}, clRed), 20);
  EXPECT_LE(NearestDistance(bmp, {split2, 0, 200, 40}, kLime), 20);
  EXPECT_GT(NearestDistance(bmp, {split2 + 1, 0, 200, 40}, clRed), 100);
  // The silver shadow shows below the glyphs.
  EXPECT_LE(NearestDistance(bmp, {5, 0, 200, 40}, clSilver), 20);
  EXPECT_EQ(canvas.font.color, kBase);  // the closing tag's segment came last
  EXPECT_FALSE(canvas.transparentText);
}
}  // namespace
