#pragma once
// A card over the middle of the screen: a title, a few lines of text and a
// column of buttons, each with one line saying what it does. The choice of
// view on the first start and the result of a battle are cards; a card is
// built as data, so another row or button is one more entry.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

struct TCardButton {
  std::string caption;
  std::string line;  // what the button does, under its caption; may be empty
  int command = 0;
};

struct TCard {
  std::string title;
  TColor titleColour = clBlack;
  std::vector<std::string> lines;
  std::vector<TCardButton> buttons;
  // A line under the buttons, in grey.
  std::string footer;
};

// Where a card and its buttons lie on the screen, in pixels.
struct TCardLayout {
  TRect box;
  std::vector<TRect> buttons;
  double scale = 1.0;
};

// Lays the card out in the middle of a screen of w x h pixels; `scale`
// multiplies every size (the HUD's scale).
TCardLayout LayOutCard(const TCard& card, TCanvas& canvas, int w, int h, double scale);
// Draws the card opaque, the button `hovered` (an index, -1 none) lit.
void DrawCard(const TCard& card, const TCardLayout& layout, TCanvas& canvas, int hovered);
// The index of the button under a point, -1 none.
int CardButtonAt(const TCardLayout& layout, int x, int y);
// The colours of a card's box and text, for the legibility checks.
constexpr TColor kCardBack = RGB(250, 250, 244);
constexpr TColor kCardText = RGB(20, 20, 20);
constexpr TColor kCardButtonBack = RGB(222, 232, 248);
constexpr TColor kCardButtonLit = RGB(186, 210, 246);
