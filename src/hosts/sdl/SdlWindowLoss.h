#pragma once
// Another program may destroy one of the game's windows (a window manager's
// kill, `xdotool windowclose`). Under X11 every later request on that window
// then fails, and SDL leaves such errors to Xlib's default handler, which
// prints them and ends the process with 1. While a watch exists, an X error
// that names a watched window as missing is taken as the news that the
// window is gone, so the game can end (or go on without it) as on a normal
// close. A missing-window error about some other window (under a window
// manager SDL also asks about the frame around ours) is not fatal either:
// the watched windows are then asked after. Every other X error goes on to
// the handler that was there before.
// Away from X11 (or built without its headers) a watch does nothing.
#include <SDL.h>

class TWindowLossWatch {
 public:
  TWindowLossWatch();
  // Waits until the X server has answered every request made so far, so
  // that errors about lost windows (destroying one fails too) are all
  // taken here, then gives the previous handler back. Runs before SDL_Quit.
  ~TWindowLossWatch();
  TWindowLossWatch(const TWindowLossWatch&) = delete;
  TWindowLossWatch& operator=(const TWindowLossWatch&) = delete;

  // Starts watching a window; null and non-X11 windows are ignored.
  void Watch(SDL_Window* window);
  // Whether the window is known to be gone.
  bool Lost(SDL_Window* window) const;

 private:
  bool owns_ = false;  // false while another watch is in place
};
