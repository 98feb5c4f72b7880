#pragma once
// Inline colour spans in a line of text. `ColorTag` wraps a text in a span;
// `DrawColoredText` draws a marked-up line piece by piece, each piece with a
// one-pixel silver shadow. A span is "<c $BBGGRRXX>" ... "</c>": "<c ", a
// "$" with eight upper-case hexadecimal digits of the colour integer (red in
// the low byte), ">" and, after the span's text, the closing tag.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

// Length of an opening tag in characters.
constexpr int kColorTagOpenLength = 13;
// Segments the drawing routine keeps per line.
constexpr int kColorTagMaxSegments = 20;
// The last character position drawn is one below this (1-based).
constexpr int kColorTagTextEnd = 500;

std::string ColorTag(const std::string& text, TColor colour);

// One piece of a marked-up line: its tag-free text and its colour.
struct TColorPiece {
  std::string text;
  TColor colour = 0;
};

// Splits a marked-up line into the pieces `DrawColoredText` draws, in order.
// `baseColour` is the colour of text before the first span (the canvas font
// colour when drawing). Tags are never part of a piece, and only the first
// 499 characters of the tag-free text appear.
//
// Markup the game itself never produces is still drawn sensibly: a span
// without its closing tag runs to the end of the line; an opening tag with a
// colour field that is not "$" and eight hexadecimal digits is removed and
// its span keeps the colour of the line's first segment; text shaped unlike
// an opening tag is plain text; a stray closing tag outside a span is
// removed; an opening tag inside a span ends that span first; spans beyond
// what the segment table holds keep their text but take the colour of the
// segment in force.
std::vector<TColorPiece> SplitColoredText(const std::string& text, TColor baseColour);

// Draws the line with its top-left at (x, y). Pieces follow one another by
// their text width. The font colour is left at the colour of the last piece.
void DrawColoredText(TCanvas& canvas, int x, int y, const std::string& text);
