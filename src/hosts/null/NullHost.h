#pragma once
// The headless host: a window with no display, for tests and tools. It runs
// the main window's ticks directly, as fast as they compute.
#include <string>
#include <vector>

#include "shell/windowHost.h"

class TForm1;

class TNullHost : public IWindowHost {
 public:
  std::vector<TMonitorInfo> monitors = std::vector<TMonitorInfo>(1, TMonitorInfo{0, 0, 1920, 1080, true});
  int movedX = 0, movedY = 0;
  bool closed = false;
  bool fullscreen = false;
  std::string caption, applicationTitle;

  std::vector<TMonitorInfo> Monitors() const override { return monitors; }
  void MoveWindowBy(int dx, int dy) override {
    movedX += dx;
    movedY += dy;
  }
  void CloseWindow() override { closed = true; }
  void SetTitles(const char* c, const char* a) override {
    caption = c;
    applicationTitle = a;
  }
  // Headless there is no desktop to cover; the state is only kept.
  bool SetFullscreen(bool on) override {
    fullscreen = on;
    return true;
  }
};

// Runs `ticks` frame ticks of a created window, stopping early when the
// window was closed.
void RunHeadlessTicks(TForm1& form, TNullHost& host, int ticks);
