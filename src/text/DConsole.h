#pragma once
#include "DText.h"

// The debug console of the main window.
class TDConsole : public TDText {
 public:
  using TDText::TDText;
};
