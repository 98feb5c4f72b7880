#pragma once
// Whether a window manager looks after the game's window. Under X11 without
// one, SDL's desktop fullscreen changes only its own idea of the window's
// size: the window itself stays as it was and shows a corner of a frame
// drawn for the whole screen, and going back does not mend it. Away from
// X11 (or built without its headers) the answer is yes.
#include <SDL.h>

bool WindowManagerRuns(SDL_Window* window);
