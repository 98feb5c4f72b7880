#pragma once
// What the main window needs from the windowing system it runs in: the
// monitor queries, moving, closing and fullscreen of the window. The SDL platform and the
// headless host implement it.
#include <string>
#include <vector>

struct TMonitorInfo {
  int left = 0, top = 0, width = 0, height = 0;
  bool primary = false;
};

class IWindowHost {
 public:
  virtual ~IWindowHost() = default;
  // The desktop's monitors in the system's order. Called once by the
  // window's creation; a host without monitors answers one.
  virtual std::vector<TMonitorInfo> Monitors() const = 0;
  // Moves the main window by a number of pixels (placement on the primary
  // monitor of a multi-monitor desktop).
  virtual void MoveWindowBy(int dx, int dy) = 0;
  // Closes the main window, which ends the program. Headless: stops the run.
  virtual void CloseWindow() = 0;
  // Sets the window caption and the application title.
  virtual void SetTitles(const char* caption, const char* applicationTitle) = 0;
  // Makes the main window cover the desktop (true) or go back to a window
  // (false), when the player asks and once at start-up with the saved
  // option. The host then resizes the paint box as for any resize. Answers
  // whether the window system did it.
  virtual bool SetFullscreen(bool on) = 0;
  // Why the last SetFullscreen(true) was refused, in the game's language,
  // when the host knows ("" otherwise). Read right after a refusal; the
  // default knows nothing.
  virtual std::string FullscreenRefusal() const { return {}; }
};
