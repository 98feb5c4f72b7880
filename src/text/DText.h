#pragma once
// A simple scrolling list of coloured lines drawn over the frame: the large
// centred notices (`screenText`) and the console.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

struct TDTextR {
  std::string text;
  TColor colour = 0;
  int scrollOffset = 0;
  int life = 0;
};
using TDTextA = std::vector<TDTextR>;

class TDText {
 public:
  TDText(int left, int top, int capacity, int lineHeight, bool centred, const std::string& fontName);
  virtual ~TDText() = default;

  TDTextA lines;
  int capacity = 0;
  int lineHeight = 0;
  std::uint8_t visible = 1;
  std::uint8_t centred = 0;
  int left = 0, top = 0;
  std::string fontName;

  void Add(const std::string& text, TColor colour, int life);
  // Cuts the text into pieces of 200 characters and adds each in black for
  // 100 ticks, the last piece ending on top.
  void AddLong(const std::string& text);
  void Draw(TCanvas& canvas);
  void ToggleVisible() { visible = !visible; }
};

// The large-notice overlay, created at start-up.
extern TDText* screenText;
