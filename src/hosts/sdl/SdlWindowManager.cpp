/*
 * Asks the X server whether the root window carries the property by which a window manager
 * announces itself. A null window, or one that is not X11's, counts as managed.
 */
#include "SdlWindowManager.h"

#include <SDL_syswm.h>

#if defined(ZEMTAR_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // A manager that follows the desktop conventions names its check window
  // on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup does not create the atom, so None means no program has named it on this server.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  // Reading an absent property succeeds too, with no items, so the status alone proves nothing.
  const bool named = status == Success && data && count > 0;
  if (data) XFree(data);
  return named;
}

#else

bool WindowManagerRuns(SDL_Window*) { return true; }

#endif
