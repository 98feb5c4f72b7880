#pragma once
// The statistics window's place on the desktop: a second SDL window made
// hidden from the window's placement, fed by its own 1000 ms timer and shown
// only while the window says it is visible. When the second window cannot be
// made the game goes on without it.
#include <SDL.h>

class TForm2;

class TSdlStatsWindow {
 public:
  explicit TSdlStatsWindow(TForm2* form);
  ~TSdlStatsWindow();
  TSdlStatsWindow(const TSdlStatsWindow&) = delete;
  TSdlStatsWindow& operator=(const TSdlStatsWindow&) = delete;

  // Runs the window's timer when it is due and follows its visibility.
  void Tick(Uint64 nowMs);
  // Handles an event of the second window; false for other windows' events.
  bool HandleEvent(const SDL_Event& e);
  Uint32 WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  SDL_Window* Window() const { return window_; }
  // The window was destroyed by another program: the statistics are hidden
  // and the game goes on without the window, as when it could not be made.
  void DropWindow();

 private:
  void ReleaseWindow();
  void Present();
  void FollowVisibility();
  TForm2* form_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  bool shown_ = false;
  Uint64 nextTimerMs_ = 0;
};
