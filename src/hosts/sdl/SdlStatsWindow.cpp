/*
 * Shows a form's bitmap in a second SDL window by way of a streaming texture. Tick runs the form's
 * timer handler, brings the SDL window in line with the form's visible flag and redraws it while
 * shown, and a close click goes back into that same flag. The form is borrowed, and a null window_
 * turns Tick and HandleEvent into no-ops.
 */
#include "SdlStatsWindow.h"

#include "shell/window2.h"

TSdlStatsWindow::TSdlStatsWindow(TForm2* form) : form_(form) {
  if (!form_) return;
  window_ = SDL_CreateWindow("Zemtar", form_->left, form_->top, form_->width, form_->height, SDL_WINDOW_HIDDEN);
  if (!window_) return;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // A window without a renderer is given up, so window_ alone tells the other methods that both
  // exist.
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  nextTimerMs_ = SDL_GetTicks64() + TForm2::Timer1Interval;
}

TSdlStatsWindow::~TSdlStatsWindow() { ReleaseWindow(); }

// The texture goes before its renderer and the renderer before its window. Nulling the pointers
// makes a second call do nothing, as when the destructor runs after DropWindow.
void TSdlStatsWindow::ReleaseWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  shown_ = false;
}

void TSdlStatsWindow::DropWindow() {
  ReleaseWindow();
  if (form_) form_->visible = false;
}

void TSdlStatsWindow::Tick(Uint64 nowMs) {
  if (!form_ || !window_) return;
  if (nowMs >= nextTimerMs_) {
    // Counted from now, not from the missed deadline, so a late call runs the timer once: due at
    // 1000 with a 1000 ms interval but called at 3500, it is next due at 4500.
    nextTimerMs_ = nowMs + TForm2::Timer1Interval;
    if (form_->timerEnabled) form_->Timer1Timer();
    FollowVisibility();
    if (shown_) Present();
  }
}

void TSdlStatsWindow::FollowVisibility() {
  if (form_->visible && !shown_) {
    // Place and size are read from the form at each showing, so changes to them while the window
    // is open wait for the next one.
    SDL_SetWindowPosition(window_, form_->left, form_->top);
    SDL_SetWindowSize(window_, form_->width, form_->height);
    SDL_ShowWindow(window_);
    shown_ = true;
  } else if (!form_->visible && shown_) {
    SDL_HideWindow(window_);
    shown_ = false;
  }
}

bool TSdlStatsWindow::HandleEvent(const SDL_Event& e) {
  if (!window_) return false;
  const Uint32 id = SDL_GetWindowID(window_);
  // The pointer over this window is none of the main window's business.
  switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.windowID == id;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID == id;
    case SDL_MOUSEWHEEL: return e.wheel.windowID == id;
    case SDL_WINDOWEVENT: break;
    default: return false;
  }
  if (e.window.windowID != id) return false;
  if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
    form_->visible = false;
    FollowVisibility();
  } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && shown_) {
    Present();
  }
  return true;
}

void TSdlStatsWindow::Present() {
  TBitmap& surface = form_->pb1.surface;
  // A texture's size is fixed, so a bitmap of another size needs a new one. After a failed
  // creation texture_ is null and the next call tries again.
  if (!texture_ || texW_ != surface.Width() || texH_ != surface.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texW_ = surface.Width();
    texH_ = surface.Height();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
  }
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, surface.ScanLine(0), surface.Stride());
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}
