#include "SdlWindowLoss.h"

#include <SDL_syswm.h>

#if defined(ZEMTAR_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

#include <vector>

namespace {
struct TWatchedWindow {
  XID id;
  bool lost;
};

// Xlib takes a plain function as its error handler, so what it needs lives
// here; there is one watch at a time, on the one thread SDL's video runs on.
struct TLossState {
  bool active = false;
  Display* display = nullptr;
  XErrorHandler previous = nullptr;
  std::vector<TWatchedWindow> windows;
  // First error code of the GLX extension, -1 when the server has none:
  // a window drawn through OpenGL reports its loss as a GLX error.
  int glxErrorBase = -1;
  // A missing-window error named no window of ours (with a window manager
  // SDL asks about windows around ours too); Lost looks at ours then.
  bool suspect = false;
};
TLossState loss;

TWatchedWindow* Find(XID id) {
  for (TWatchedWindow& w : loss.windows)
    if (w.id == id) return &w;
  return nullptr;
}

// The errors that say the window a request named is gone: the core ones, and
// GLX's bad drawable, bad current drawable and bad window.
bool NamesAMissingWindow(int code) {
  if (code == BadWindow || code == BadDrawable) return true;
  if (loss.glxErrorBase < 0) return false;
  const int glx = code - loss.glxErrorBase;
  return glx == 2 || glx == 11 || glx == 12;
}

int OnXError(Display* display, XErrorEvent* error) {
  TWatchedWindow* w = Find(error->resourceid);
  // A request on a window of ours fails as missing only once someone else
  // has destroyed it; after that, whatever else fails on it says nothing new.
  if (w && (w->lost || NamesAMissingWindow(error->error_code))) {
    w->lost = true;
    return 0;
  }
  if (!w && NamesAMissingWindow(error->error_code)) {
    loss.suspect = true;
    return 0;
  }
  return loss.previous ? loss.previous(display, error) : 0;
}

// Asks the server about every watched window not yet known lost; a window
// that is gone answers with an error that marks it.
void ProbeWatchedWindows() {
  loss.suspect = false;
  if (!loss.display) return;
  for (const TWatchedWindow& w : loss.windows) {
    if (w.lost) continue;
    XWindowAttributes attributes;
    XGetWindowAttributes(loss.display, w.id, &attributes);
  }
  XSync(loss.display, False);
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  if (!window) return false;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

TWindowLossWatch::TWindowLossWatch() {
  if (loss.active) return;
  loss = TLossState{};
  loss.active = true;
  loss.previous = XSetErrorHandler(OnXError);
  owns_ = true;
}

TWindowLossWatch::~TWindowLossWatch() {
  if (!owns_) return;
  if (loss.display) XSync(loss.display, False);
  XSetErrorHandler(loss.previous);
  loss = TLossState{};
}

void TWindowLossWatch::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!owns_ || !X11Info(window, info)) return;
  if (loss.display != info.info.x11.display) {
    loss.display = info.info.x11.display;
    int opcode = 0, eventBase = 0, errorBase = 0;
    loss.glxErrorBase = XQueryExtension(loss.display, "GLX", &opcode, &eventBase, &errorBase) ? errorBase : -1;
  }
  if (!Find(info.info.x11.window)) loss.windows.push_back({info.info.x11.window, false});
}

bool TWindowLossWatch::Lost(SDL_Window* window) const {
  SDL_SysWMinfo info;
  if (!owns_ || !X11Info(window, info)) return false;
  if (loss.suspect) ProbeWatchedWindows();
  const TWatchedWindow* w = Find(info.info.x11.window);
  return w && w->lost;
}

#else

TWindowLossWatch::TWindowLossWatch() = default;
TWindowLossWatch::~TWindowLossWatch() = default;
void TWindowLossWatch::Watch(SDL_Window*) {}
bool TWindowLossWatch::Lost(SDL_Window*) const { return false; }

#endif
