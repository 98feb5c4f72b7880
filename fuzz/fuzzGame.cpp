#include "fuzzGame.h"

#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <new>

#include "campaign/DGAchs.h"
#include "controller/DLevels.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "text/DInformer.h"
#include "text/DLogTech.h"
#include "ui/DMenu.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuUpgrade.h"
#include "world/planets.h"
#include "battle/field.h"

namespace fs = std::filesystem;

// The font and drawing libraries keep caches for the whole process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libcairo\nleak:libpixman\nleak:libfreetype\nleak:libexpat\n";
}

// Every input starts a battle, whose fixed slot arrays (the ships, the
// upgrade registry) take some ten megabytes. Fresh from the system each
// time, their pages fault in anew and most of an execution went to that.
// Large blocks freed are therefore kept here, poisoned so that any use of
// them while kept is still reported, and handed out again to a request of
// the same size. Everything smaller goes to the sanitizer's allocator as
// usual.
namespace {
constexpr std::size_t kLargeBlock = 256 * 1024;

struct TKeptBlocks {
  struct TBlock {
    void* at = nullptr;
    std::size_t size = 0;
  };
  std::array<TBlock, 32> blocks{};

  void* Take(std::size_t size) {
    for (TBlock& b : blocks) {
      if (!b.at || b.size != size) continue;
      void* p = b.at;
      b = TBlock{};
      ASAN_UNPOISON_MEMORY_REGION(p, size);
      return p;
    }
    return nullptr;
  }
  bool Keep(void* p, std::size_t size) {
    for (TBlock& b : blocks) {
      if (b.at) continue;
      ASAN_POISON_MEMORY_REGION(p, size);
      b = TBlock{p, size};
      return true;
    }
    return false;
  }
};

TKeptBlocks& KeptBlocks() {
  static TKeptBlocks kept;
  return kept;
}

void* Allocate(std::size_t size) {
  if (size >= kLargeBlock)
    if (void* p = KeptBlocks().Take(size)) return p;
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void Release(void* p) {
  if (!p) return;
  const std::size_t size = __sanitizer_get_allocated_size(p);
  if (size >= kLargeBlock && KeptBlocks().Keep(p, size)) return;
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace fuzzgame {
namespace {

constexpr const char* kPictures[] = {"menu.bmp", "menuAch.bmp", "AchV.bmp"};
constexpr int kPaintWidth = 160, kPaintHeight = 120;

// The shipped files each input starts from.
struct TShipped {
  std::vector<std::uint8_t> starMap;
  std::vector<std::uint8_t> firstLevel;
  std::vector<std::vector<std::uint8_t>> pictures;
  // A replay of the first level among the battles recorded, so that the
  // star map lists and reads one for the level under the pointer.
  std::vector<std::uint8_t> replay;
};

constexpr const char* kReplayName = "lvl001_20240101_120000.replay";

TShipped& Shipped() {
  static TShipped shipped;
  return shipped;
}

// Made once per process: the scratch folder (in memory when /dev/shm is
// there: fuzzing writes files all the time) and the game's working
// directory inside it.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path root = base / ("zemtar_fuzz_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "play" / "saves");
  fs::create_directories(root / "_levels");
  fs::create_directories(root / "_pics");
  fs::current_path(root / "play");
  // The folder goes with the process.
  static const fs::path removeAtExit = root;
  std::atexit([] {
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(removeAtExit, ignored);
  });

  TShipped& s = Shipped();
  s.starMap = SourceFile("levels/main.lvl");
  s.firstLevel = SourceFile("levels/lvl001.lvl");
  for (const char* name : kPictures) s.pictures.push_back(SourceFile(std::string("fuzz/corpus/fuzz_bmp/") + name));
  s.replay = SourceFile("fuzz/corpus/fuzz_replay/lvl001_release_window.replay");
  if (s.starMap.empty() || s.firstLevel.empty() || s.replay.empty()) {
    std::fprintf(stderr, "fuzz: the campaign's files or the corpus are missing under %s\n", ZEMTAR_SOURCE_DIR);
    std::abort();
  }

  // Errors the game shows go nowhere: a hostile file makes many of them.
  SetErrorSink([](const std::string&) {});
}

}  // namespace
}  // namespace fuzzgame

// The game runs with the scratch folder as its working directory, so the
// paths libFuzzer is given (corpus folders, inputs, where crashes go) are
// made absolute first; crashes go to the folder the run started in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const fs::path start = fs::current_path();
  auto absolute = [&](const std::string& p) { return p.empty() ? p : (start / p).lexically_normal().string(); };
  bool hasArtifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i > 0 && !a.empty() && a[0] != '-') {
      a = absolute(a);
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="}) {
        const std::string f = flag;
        if (a.rfind(f, 0) != 0) continue;
        // (A prefix naming a folder keeps its final slash.)
        a = f + absolute(a.substr(f.size()));
        hasArtifactPrefix = hasArtifactPrefix || f == "-artifact_prefix=";
      }
    }
    args.push_back(a);
  }
  if (!hasArtifactPrefix) args.push_back("-artifact_prefix=" + start.string() + "/");
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  fuzzgame::SetUpOnce();
  return 0;
}

namespace fuzzgame {

std::vector<std::uint8_t> SourceFile(const std::string& relPath) {
  std::ifstream in(std::string(ZEMTAR_SOURCE_DIR) + "/" + relPath, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written over in place and then cut to its size, not emptied first: the
// file's pages in memory stay and are only written again (the pictures are
// most of a megabyte, written at every input of fuzz_bmp).
void PutFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      std::perror(path.c_str());
      std::abort();
    }
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  // Every writing gets a time of its own: the menus take a picture file of
  // the same inode, size and time for the one they read, and the file
  // system's clock may not move between two inputs written in place.
  static std::int64_t writings = 0;
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(1'700'000'000 + ++writings), 0}};
  if (::futimens(fd, times) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  ::close(fd);
}

void PutFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  PutFile(path, bytes.data(), bytes.size());
}

// A link already there (the last input's) is kept: the bytes written in
// place through the first name are the others' too.
void PutLinkedFiles(std::initializer_list<const char*> paths, const std::uint8_t* data, std::size_t size) {
  if (paths.size() == 0) return;
  const char* first = *paths.begin();
  PutFile(first, data, size);
  struct stat written{};
  if (::stat(first, &written) != 0) {
    std::perror(first);
    std::abort();
  }
  for (const char* path : paths) {
    struct stat now{};
    if (::stat(path, &now) == 0 && now.st_ino == written.st_ino && now.st_dev == written.st_dev) continue;
    ::unlink(path);
    if (::link(first, path) != 0) {
      std::perror(path);
      std::abort();
    }
  }
}

// CPU seconds this process has used.
double TSession::CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

namespace {
// A shipped file as the scratch folder holds it: written again only when an
// input or the game has written over it since (its size, time or inode
// differ), and then given the time of its first writing back, since it
// holds the same bytes again (the menus copy a picture unchanged since they
// read it).
struct TPlacedFile {
  std::string path;
  const std::vector<std::uint8_t>* bytes = nullptr;
  bool placed = false;
  struct stat as{};

  static bool Same(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  }
  void Restore() {
    struct stat now{};
    const bool there = ::stat(path.c_str(), &now) == 0;
    if (placed && there && Same(now, as)) return;
    // A name linked to an input's file (PutLinkedFiles) gets a file of its
    // own again: written in place, it would change the other names too.
    if (there && now.st_nlink > 1) ::unlink(path.c_str());
    PutFile(path, *bytes);
    if (placed) {
      const timespec times[2] = {{0, UTIME_OMIT}, as.st_mtim};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    placed = ::stat(path.c_str(), &now) == 0;
    as = now;
  }
};

std::vector<TPlacedFile>& PlacedFiles() {
  static std::vector<TPlacedFile> files = [] {
    std::vector<TPlacedFile> list;
    const TShipped& s = Shipped();
    list.push_back({"../_levels/main.lvl", &s.starMap});
    list.push_back({"../_levels/lvl001.lvl", &s.firstLevel});
    for (std::size_t i = 0; i < s.pictures.size(); ++i)
      list.push_back({std::string("../_pics/") + kPictures[i], &s.pictures[i]});
    list.push_back({std::string("replays/") + kReplayName, &s.replay});
    return list;
  }();
  return files;
}

// Removes everything in `folder` but the entries named in `keep`, which
// `clean` is given (a folder kept is emptied in turn).
void RemoveAllBut(const char* folder, std::initializer_list<const char*> keep,
                  void (*clean)(const std::string& path) = nullptr) {
  DIR* dir = ::opendir(folder);
  if (!dir) return;
  std::vector<std::string> doomed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool kept = false;
    for (const char* k : keep) kept = kept || name == k;
    if (kept) {
      if (clean) clean(std::string(folder) + "/" + name);
      continue;
    }
    doomed.push_back(std::string(folder) + "/" + name);
  }
  ::closedir(dir);
  std::error_code ignored;
  for (const std::string& path : doomed)
    if (::unlink(path.c_str()) != 0) fs::remove_all(path, ignored);
}

// A folder of play/ the game expects: made when it is missing, emptied but
// for the shipped replay otherwise.
void CleanPlayFolder(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(path.c_str());
    std::abort();
  }
  RemoveAllBut(path.c_str(), {kReplayName});
}
}  // namespace

void TSession::Restore(std::initializer_list<const char*> inputFiles) {
  SetUpOnce();
  // What an earlier input may have written or left behind goes: all of
  // play/ (saves, logs, settings, the replays but the shipped one) and any
  // other level file.
  RemoveAllBut(".", {"saves", "replays"});
  for (const char* folder : {"saves", "replays"}) CleanPlayFolder(folder);
  RemoveAllBut("../_levels", {"main.lvl", "lvl001.lvl"});
  for (TPlacedFile& file : PlacedFiles()) {
    bool input = false;
    for (const char* path : inputFiles) input = input || file.path == path;
    if (!input) {
      file.Restore();
      continue;
    }
    // Written by the input now: put back in full when a later input needs
    // the shipped bytes there again.
    file.placed = false;
  }
}

// The one game of the run, opened by the first input.
THeadlessGame& TheGame() {
  static THeadlessGame game;
  return game;
}

void TSession::Start() {
  THeadlessGame& game = TheGame();
  if (game.IsPutAway()) {
    // The last input's files were read by the start-up, and the game went
    // when it ended.
    game.Resume();
  } else if (game.IsOpen()) {
    // The game was reset when the last input ended; again only when this
    // input's files are read by the start-up.
    if (!startUpReadsInput_) return;
    game.Reset();
  } else {
    THeadlessOptions options;
    // A small paint box keeps the executions fast; every drawing path still
    // runs, clipped to it.
    options.width = kPaintWidth;
    options.height = kPaintHeight;
    // The frame ticks read the clock: a simulated one, 1 ms per reading.
    options.clockStart = EncodeDateTime(2024, 1, 1, 12, 0, 0, 0);
    options.clockStepMs = 1;
    options.seed = 20;
    // The achievement file is one of the inputs.
    options.achievements = true;
    std::string error;
    if (!game.Open(options, error)) {
      std::fprintf(stderr, "fuzz: %s\n", error.c_str());
      std::abort();
    }
    openedGame_ = true;
  }
  if (achievementViewer) achievementViewer->ShowPage(1);
}

TSession::~TSession() {
  // The game is reset on the shipped files (or put away) before the input
  // ends, so that what the input made is also freed within it: libFuzzer
  // looks for leaks again (slowly) after every input that allocated more
  // than it freed.
  if (startUpReadsInput_) {
    // The next input makes it again from its own files.
    TheGame().PutAway();
    // A picture of the input is not kept read for the next one, whose
    // picture differs: the reading is freed within the input that made it.
    for (const std::string& path : inputFiles_)
      if (path.rfind("../_pics/", 0) == 0) ForgetMenuPicture(path);
  } else {
    Restore();
    TheGame().Reset();
    if (achievementViewer) achievementViewer->ShowPage(1);
  }
  // ZEMTAR_FUZZ_CPU=1: the processor time of each input (its load, ticks
  // and frames), for finding slow inputs on a busy machine. The slowest
  // input of the run is told when the run ends.
  static const bool report = std::getenv("ZEMTAR_FUZZ_CPU") != nullptr;
  static double slowest = -1;
  const double took = CpuSeconds() - cpuAtStart_;
  if (report) std::fprintf(stderr, "fuzz: input took %.3f s of processor time\n", took);
  static const bool toldAtExit = std::atexit([] {
    if (slowest >= 0) std::fprintf(stderr, "fuzz: the slowest input took %.3f s of processor time\n", slowest);
  }) == 0;
  (void)toldAtExit;
  // (Not the first input: it opens the game.)
  if (!openedGame_ && took > slowest) slowest = took;
}

TForm1& TSession::Form() { return TheGame().Form(); }
THeadlessGame& TSession::Game() { return TheGame(); }

void TSession::Ticks(int n) { TheGame().Frames(n); }

void TSession::ClickLevel(int slot) {
  TForm1& f = Form();
  if (!f.levels || slot < 0 || slot >= kLevelSlots || !f.levels->levelDescs[static_cast<std::size_t>(slot)]) return;
  const TDLevel& level = *f.levels->levelDescs[static_cast<std::size_t>(slot)];
  // The camera over the level, then the pointer on it.
  f.viewX = level.mapX;
  f.viewY = level.mapY;
  informer->cameraMoving = 0;
  const int x = f.ScreenX(level.mapX), y = f.ScreenY(level.mapY);
  f.pb1MouseMove(0, x, y);
  f.pb1MouseDown(mbLeft, ssLeft, x, y);
  f.pb1MouseUp(mbLeft, 0, x, y);
}

void TSession::PlayerMoves() {
  TForm1& f = Form();
  if (!f.InBattle()) return;
  const TPlanets& planets = *f.levels->field->planets;
  int from = -1, to = -1;
  for (int i = 0; i < kPlanetCount; ++i) {
    if (!planets[i].exists) continue;
    if (from < 0 && planets[i].side == f.playerSide)
      from = i;
    else if (to < 0)
      to = i;
  }
  if (from < 0) return;
  const int x = f.ScreenX(planets[from].posX), y = f.ScreenY(planets[from].posY);
  f.pb1MouseMove(0, x, y);
  f.pb1MouseDown(mbLeft, ssLeft, x, y);
  f.pb1MouseUp(mbLeft, 0, x, y);
  Ticks(1);
  // The tick may have decided the battle and left it: its planets are gone.
  if (to < 0 || !f.InBattle()) return;
  const TPlanets& now = *f.levels->field->planets;
  f.pb1MouseDown(mbLeft, ssLeft, x, y);
  const int tx = f.ScreenX(now[to].posX), ty = f.ScreenY(now[to].posY);
  f.pb1MouseMove(ssLeft, tx, ty);
  f.pb1MouseUp(mbLeft, 0, tx, ty);
}

void TSession::LoadSlot(int n) {
  TForm1& f = Form();
  if (!mainMenu) return;
  f.paused = 1;
  informer->menuPage = kPageLoad;
  mainMenu->clickedValue = n + 1;
  f.Guarded([&] { f.MainMenuCommand(kCmdLoadSlot); });
}

}  // namespace fuzzgame
