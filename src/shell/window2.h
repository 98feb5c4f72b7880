#pragma once
// The statistics window: a second window with one paint box that shows the
// informer's ship counters. Its own 1000 ms timer redraws them and then
// disables and hides the window, so in normal running it stays out of
// sight. Like the main window it knows nothing of the windowing system: a
// host creates the real window from its placement, calls Timer1Timer every
// Timer1Interval ms and shows the paint box while `visible` is set.
#include <vector>

#include "platform/canvas/Canvas.h"
#include "shell/window1.h"
#include "shell/windowHost.h"

class TDLevels;

class TForm2 {
 public:
  TForm2() = default;
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  // --- components and placement ---
  int left = 0, top = 0;
  int width = 250, height = 300;
  TPaintBox pb1{width, height};
  TColor color = RGB(243, 243, 243);
  bool visible = false;
  bool enabled = true;
  bool timerEnabled = true;
  static constexpr int Timer1Interval = 1000;
  // The level controller, handed over by the main window's creation.
  TDLevels* levels = nullptr;

  // --- handlers (the host calls these) ---
  void FormCreate();
  void Timer1Timer();
  static void clearCanvas(TCanvas& canvas, TColor colour);

  // Sets the window's bounds; the client-aligned paint box follows.
  void SetBounds(int newLeft, int newTop, int newWidth, int newHeight);
  void Hide() { visible = false; }
};

// Places the statistics window on the monitor that is not the primary one:
// a quarter of its width wide, half its height high, at its right edge and a
// quarter of its height from its top; then hides it.
void PlaceOnOtherMonitor(TForm2& form, const std::vector<TMonitorInfo>& monitors, int primary);
