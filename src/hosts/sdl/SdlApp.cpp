#include "SdlApp.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "common/HintsSeen.h"
#include "common/LossCounts.h"
#include "common/gameSettings.h"
#include "controller/DLevels.h"
#include "hosts/enet/NetServerThread.h"
#include "platform/i18n/Language.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/GameFolders.h"
#include "hosts/sdl/SdlAudio.h"
#include "hosts/sdl/SdlStatsWindow.h"
#include "hosts/sdl/SdlWindowLoss.h"
#include "hosts/sdl/SdlWindowManager.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell/window2.h"
#include "text/DInformer.h"

namespace {
// A termination signal ends the game as a close does; the main loop looks
// at the flag. From the signal (or from the end of the loop) the rest of
// the way out may take this long; past it the process ends anyway, with 0
// when the autosave had been written, else 1: a window system call that
// never returns must not leave a game nobody can see and SIGTERM cannot end.
constexpr unsigned kShutdownSeconds = 2;
volatile std::sig_atomic_t quitSignal = 0;
volatile std::sig_atomic_t progressKept = 0;
// The main loop runs: from then on a signal starts the clock of the way
// out (a signal during the start-up is seen when the loop begins).
volatile std::sig_atomic_t loopRunning = 0;

extern "C" void OnQuitSignal(int) {
  if (!quitSignal && loopRunning) alarm(kShutdownSeconds);
  quitSignal = 1;
}

extern "C" void OnShutdownTimeout(int) {
  static const char text[] = "Zemtar: the window system did not let the game end in time; it ends now\n";
  ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
  (void)ignored;
  _exit(progressKept ? 0 : 1);
}

void InstallQuitSignals() {
  struct sigaction quit {};
  quit.sa_handler = OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &quit, nullptr);
  struct sigaction timeout {};
  timeout.sa_handler = OnShutdownTimeout;
  sigemptyset(&timeout.sa_mask);
  sigaction(SIGALRM, &timeout, nullptr);
}

constexpr int kDesignWidth = 705;
constexpr int kDesignHeight = 578;
constexpr Uint64 kTickMs = 50;

// The large window of the player view: about two thirds of the primary
// monitor's usable area, centred on it.
SDL_Rect LargeWindow() {
  SDL_Rect area{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) area = SDL_Rect{0, 0, 1280, 720};
  const int w = std::max(kDesignWidth, area.w * 2 / 3), h = std::max(kDesignHeight, area.h * 2 / 3);
  return SDL_Rect{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// Whether a window kept from an earlier run still lies on one of the
// monitors (at least a good part of its title bar), so that it can be
// reached after a monitor was taken away.
bool OnSomeMonitor(const TWindowPlace& place) {
  const SDL_Rect r{place.x, place.y, place.width, 40};
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect d{}, cut{};
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    if (SDL_IntersectRect(&r, &d, &cut) && cut.w >= std::min(100, place.width)) return true;
  }
  return false;
}

// Where the window opens: the design size in the developer view; in the
// player view (and on a first start, before a view is chosen) the place it
// had when the game last closed, or a large window.
SDL_Rect OpeningWindow(const TGameSettings& kept, const std::optional<TGameView>& asked) {
  const bool chosen = asked || kept.view;
  const TGameView view = asked.value_or(kept.View());
  if (chosen && !ViewStyle(view).keptWindow)
    return SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDesignWidth, kDesignHeight};
  if (chosen && kept.window.Kept() && OnSomeMonitor(kept.window))
    return SDL_Rect{kept.window.x, kept.window.y, kept.window.width, kept.window.height};
  return LargeWindow();
}

class SdlHost : public IWindowHost {
 public:
  SDL_Window* window = nullptr;
  bool quit = false;

  std::vector<TMonitorInfo> Monitors() const override {
    std::vector<TMonitorInfo> result;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
      SDL_Rect r{};
      if (SDL_GetDisplayBounds(i, &r) != 0) continue;
      // SDL's display 0 is the primary one.
      result.push_back(TMonitorInfo{r.x, r.y, r.w, r.h, i == 0});
    }
    if (result.empty()) result.push_back(TMonitorInfo{0, 0, kDesignWidth, kDesignHeight, true});
    return result;
  }
  void MoveWindowBy(int dx, int dy) override {
    if (!window) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_SetWindowPosition(window, x + dx, y + dy);
  }
  void CloseWindow() override { quit = true; }
  void SetTitles(const char* caption, const char*) override {
    if (window) SDL_SetWindowTitle(window, caption);
  }
  bool SetFullscreen(bool on) override {
    refusal.clear();
    if (!window) return false;
    // Without a window manager the window would not follow (see
    // SdlWindowManager.h): it stays a window, and the player is told why.
    if (on && !WindowManagerRuns(window)) {
      refusal = N_("нет оконного менеджера");
      return false;
    }
    // Desktop fullscreen keeps the desktop's mode; the size change that
    // follows resizes the paint box.
    return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  }
  void SizeWindowForView(bool large) override {
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))) return;
    SDL_RestoreWindow(window);
    const SDL_Rect r = large ? LargeWindow()
                             : SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDesignWidth, kDesignHeight};
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
  }
  // The window's place and size now, when it is an ordinary window.
  bool Place(TWindowPlace& place) const {
    if (!window) return false;
    if (SDL_GetWindowFlags(window) &
        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
      return false;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    return place.Kept();
  }
  std::string FullscreenRefusal() const override { return refusal; }
  std::string refusal;
};

TShiftState ShiftFrom(Uint16 mod, Uint32 buttons) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

// Virtual-key code of a key, or 0 for keys the game does not know.
int VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  switch (k) {
    case SDLK_SPACE: return 32;
    case SDLK_DELETE: return 46;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_TAB: return 9;
    case SDLK_BACKSPACE: return 8;
    case SDLK_F1: return 112;
    case SDLK_F2: return 113;
    case SDLK_F3: return 114;
    case SDLK_F4: return 115;
    case SDLK_F5: return 116;
    case SDLK_F6: return 117;
    case SDLK_F7: return 118;
    case SDLK_F8: return 119;
    case SDLK_F9: return 120;
    case SDLK_F10: return 121;
    case SDLK_F11: return 122;
    case SDLK_F12: return 123;
    case SDLK_KP_ENTER: return 13;
    case SDLK_RETURN: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_PAUSE: return 19;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return 187;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return 189;
    default: return 0;
  }
}

// Picks the folders the game runs in (see platform/runtime/GameFolders.h):
// the data folder given with --data, else the installed one beside the
// program; with either, the per-user folder is prepared and becomes the
// working directory. Without both, the development layout is used as it
// stands. False, with the reason shown, when the game cannot start.
bool EnterGameFolders(const std::string& dataOption) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path data;
  if (!dataOption.empty()) {
    data = fs::absolute(dataOption, ec).lexically_normal();
    if (!IsDataFolder(data)) {
      ShowErrorMessage(dataOption + " holds no game data (levels/main.lvl is missing)");
      return false;
    }
  } else {
    data = InstalledDataFolder(fs::read_symlink("/proc/self/exe", ec), ZEMTAR_DATA_FROM_PROGRAM);
    if (data.empty()) return true;  // the development layout
  }
  const fs::path user = UserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (user.empty()) {
    ShowErrorMessage("cannot tell where to keep the game's files: set HOME or XDG_DATA_HOME");
    return false;
  }
  std::string error;
  const fs::path play = PrepareUserFolder(data, user, error);
  if (!play.empty()) fs::current_path(play, ec);
  if (play.empty() || ec) {
    ShowErrorMessage(play.empty() ? error : "cannot enter " + play.string() + ": " + ec.message());
    return false;
  }
  SetShippedDataFolder(data);
  return true;
}

// The language of this run, before any text is made: the command line's,
// the settings', the environment's or Russian. The catalogues lie beside
// the installed program (share/locale) or in the build tree (locale/).
void ChooseRunLanguage(const std::optional<TLanguage>& commandLine, const std::optional<TLanguage>& setting) {
  std::error_code ec;
  SetCatalogueFolder(CatalogueFolder(std::filesystem::read_symlink("/proc/self/exe", ec).string(), ZEMTAR_LOCALE_FROM_PROGRAM));
  const TLanguage language = ChooseLanguage(commandLine, setting, ReadLanguageEnvironment());
  if (!UseLanguage(language))
    std::fprintf(stderr, "Zemtar: no %s catalogue in %s; the game speaks Russian\n", LanguageCode(language),
                 CatalogueFolderInUse().c_str());
}

bool MouseButton(Uint8 b, TMouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = mbLeft; return true;
    case SDL_BUTTON_RIGHT: out = mbRight; return true;
    case SDL_BUTTON_MIDDLE: out = mbMiddle; return true;
    default: return false;
  }
}
}  // namespace

int RunSdlApp(const TLaunchOptions& options) {
  // From the first moment: a signal during the start-up (while the
  // per-user folder is being laid out) lets the start-up finish, and the
  // game then ends as on a close.
  InstallQuitSignals();
  // Until the window exists, errors go to standard error, and to a message
  // box of their own unless the game was asked to run without a display.
  const char* driver0 = std::getenv("SDL_VIDEODRIVER");
  const bool headless = driver0 && (std::strcmp(driver0, "dummy") == 0 || std::strcmp(driver0, "offscreen") == 0);
  SetErrorSink([headless](const std::string& text) {
    std::fprintf(stderr, "Zemtar: %s\n", text.c_str());
    if (!headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zemtar", text.c_str(), nullptr);
  });
  if (!EnterGameFolders(options.dataDir)) {
    SetErrorSink(nullptr);
    return 1;
  }
  // SDL would quietly fall back to an invisible off-screen driver when no
  // display is reachable; only a driver the user asked for is accepted.
  const char* env = std::getenv("SDL_VIDEODRIVER");
  const bool requested = env && *env;
  if (env && !*env) unsetenv("SDL_VIDEODRIVER");
  // The game handles the termination signals itself (SDL's handlers only
  // post a quit event, which a loop stuck in the window system never sees).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Zemtar: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!requested && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::fprintf(stderr,
                 "Zemtar: no display found (is DISPLAY or WAYLAND_DISPLAY set?). "
                 "Set SDL_VIDEODRIVER to run without one on purpose.\n");
    SDL_Quit();
    return 1;
  }

  SdlHost host;
  // The settings as the last run left them say where the window opens and
  // what language the game speaks; the window reads them again (and
  // reports what it could not read).
  const TGameSettings kept = LoadSettings(kSettingsPath).settings;
  const SDL_Rect opening = OpeningWindow(kept, options.view);
  ChooseRunLanguage(options.language, kept.language);
  host.window = SDL_CreateWindow("ZemtarR", opening.x, opening.y, opening.w, opening.h, SDL_WINDOW_RESIZABLE);
  if (!host.window) {
    std::fprintf(stderr, "Zemtar: cannot create the window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(host.window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "Zemtar: cannot draw into the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(host.window);
    SDL_Quit();
    return 1;
  }
  // A window destroyed by another program ends the game as a close does,
  // not with the X error of the next frame drawn into it.
  auto windowLoss = std::make_unique<TWindowLossWatch>();
  windowLoss->Watch(host.window);
  SetErrorSink([&host](const std::string& text) {
    std::fprintf(stderr, "Zemtar: %s\n", text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zemtar", text.c_str(), host.window);
  });

  // Sound is opened apart from the video by the start-up of the game units: a
  // machine without an audio device plays on, silently.
  auto audio = std::make_unique<TSdlAudio>();
  SetAudioBackend(audio.get());

  InitGameUnits();
  int exitCode = 0;
  bool windowLost = false;
  {
    auto form = std::make_unique<TForm1>(&host);
    // The real game keeps the player's progress and options on disk, and
    // offers the views on its first start, and plays network battles on
    // ENet.
    form->keepsPlayerFiles = true;
    form->offersViewChoice = true;
    form->launchView = options.view;
    TENetProvider network;
    form->network = &network;
    form->FormCreate();
    // The player's losses per level, kept beside the replays.
    form->levels->lossesPath = kLossFile;
    form->levels->LoadLosses();
    // The hints the player is done with, kept beside the saves.
    form->hintsPath = kHintsFile;
    form->LoadHints();
    TSdlStatsWindow stats(form->form2.get());
    windowLoss->Watch(stats.Window());
    const Uint32 mainWindowId = SDL_GetWindowID(host.window);
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;

    auto resize = [&] {
      int w = 0, h = 0;
      SDL_GetWindowSize(host.window, &w, &h);
      form->clientWidth = w;
      form->clientHeight = h;
      form->FormResize();
    };
    resize();
    // --fullscreen asks for this run only, once the window shows, and is
    // refused as F11 is where the window could not follow.
    if (options.fullscreen && !form->settings.fullscreen && !host.SetFullscreen(true) && informer)
      informer->AddWarning(form->FullscreenRefused());

    auto present = [&] {
      TBitmap& surface = form->pb1.surface;
      if (!texture || texW != surface.Width() || texH != surface.Height()) {
        if (texture) SDL_DestroyTexture(texture);
        texW = surface.Width();
        texH = surface.Height();
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, texW, texH);
      }
      if (!texture) return;
      SDL_UpdateTexture(texture, nullptr, surface.ScanLine(0), surface.Stride());
      SDL_RenderClear(renderer);
      SDL_Rect dst{form->pb1.left, form->pb1.top, texW, texH};
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
      SDL_RenderPresent(renderer);
    };

    Uint64 deadline = SDL_GetTicks64() + kTickMs;
    loopRunning = 1;
    if (quitSignal) alarm(kShutdownSeconds);
    while (!host.quit) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (stats.HandleEvent(e)) continue;
        switch (e.type) {
          case SDL_QUIT: host.quit = true; break;
          case SDL_WINDOWEVENT:
            // With a second window, closing the main one sends no quit.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == mainWindowId) host.quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
            break;
          case SDL_MOUSEMOTION:
            form->pb1MouseMove(ShiftFrom(SDL_GetModState(), e.motion.state), e.motion.x, e.motion.y);
            break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP: {
            TMouseButton b;
            if (!MouseButton(e.button.button, b)) break;
            const TShiftState s = ShiftFrom(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
            if (e.type == SDL_MOUSEBUTTONDOWN)
              form->pb1MouseDown(b, s, e.button.x, e.button.y);
            else
              form->pb1MouseUp(b, s, e.button.x, e.button.y);
            break;
          }
          case SDL_MOUSEWHEEL: {
            int dy = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0) form->FormMouseWheel(dy > 0 ? 120 : -120);
            break;
          }
          case SDL_KEYDOWN: {
            int key = VirtualKey(e.key.keysym.sym);
            if (key != 0) form->FormKeyDown(key, ShiftFrom(e.key.keysym.mod, 0));
            break;
          }
          case SDL_TEXTINPUT: form->FormTextInput(e.text.text); break;
          default: break;
        }
      }
      if (windowLoss->Lost(host.window) || quitSignal) host.quit = true;
      if (windowLoss->Lost(stats.Window())) stats.DropWindow();
      if (host.quit) break;
      const Uint64 now = SDL_GetTicks64();
      stats.Tick(now);
      if (now >= deadline) {
        if (form->timerEnabled) {
          form->Timer1Timer();
          present();
        }
        // An absolute deadline keeps the tick from drifting; after a long
        // stall it starts afresh instead of racing to catch up.
        deadline += kTickMs;
        if (now > deadline + 10 * kTickMs) deadline = now + kTickMs;
      } else {
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, 5)));
      }
    }
    // "Выход", the close button, the window destroyed by another program
    // and a termination signal all end the loop here.
    windowLost = windowLoss->Lost(host.window);
    // A message box over a window that is gone would never show.
    if (windowLost) SetErrorSink([](const std::string& text) { std::fprintf(stderr, "Zemtar: %s\n", text.c_str()); });
    // The player view keeps the window's place for the next start.
    TWindowPlace place;
    if (!windowLost && form->Style().keptWindow && host.Place(place) && !(place == form->settings.window)) {
      form->settings.window = place;
      form->StoreOptions();
    }
    form->FormClose();
    progressKept = 1;
    if (!quitSignal) alarm(kShutdownSeconds);
    loopRunning = 0;
    if (texture && !windowLost) SDL_DestroyTexture(texture);
  }
  ShutdownGameUnits();
  SetAudioBackend(nullptr);
  audio.reset();
  SetErrorSink(nullptr);
  if (windowLost) {
    // SDL would hide the window first and wait for the window system to
    // confirm it, which never comes for a window already destroyed (with a
    // window manager the wait never ends). The process ends here; the
    // system takes back what SDL holds.
    windowLoss.reset();
    alarm(0);
    return exitCode;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(host.window);
  windowLoss.reset();
  SDL_Quit();
  alarm(0);
  return exitCode;
}
