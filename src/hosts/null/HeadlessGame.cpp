#include "HeadlessGame.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "campaign/DAchievements.h"
#include "campaign/DGAchs.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/GameFolders.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "upgrades/upgradeCatalogue.h"

namespace {
// One open game per process: the game's state is process-wide.
bool gameOpen = false;
}  // namespace

THeadlessGame::~THeadlessGame() { Close(); }

bool THeadlessGame::Open(const THeadlessOptions& options, std::string& error) {
  if (gameOpen) {
    error = "another game is already open in this process";
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  previousFolder_ = fs::current_path(ec);
  fs::path play = options.playFolder;
  if (!options.campaign.empty()) {
    if (!fs::exists(options.campaign / "main.lvl")) {
      error = "no star map " + (options.campaign / "main.lvl").string();
      return false;
    }
    if (!MakeScratch(options.campaign, error)) return false;
    play = scratch_ / "play";
  }
  if (!play.empty()) {
    fs::current_path(play, ec);
    if (ec) {
      error = "cannot enter " + play.string() + ": " + ec.message();
      RemoveScratch();
      return false;
    }
  }
  gameOpen = true;
  options_ = options;
  if (!options_.dataFolder.empty()) SetShippedDataFolder(options_.dataFolder);
  now_ = options_.clockStart;
  SetClockSource([this] {
    const TDateTime reading = now_;
    now_ += options_.clockStepMs / kMsPerDay;
    return reading;
  });
  // Without the achievements the start-up must not even read their file:
  // a placeholder stands in while the units start, and is then put away.
  keptAchievements_ = std::move(gameAchs);
  if (!options_.achievements) gameAchs = std::make_unique<TGAchs>(TGAchs::TNoFile{});
  StartUnits();
  MakeWindow();
  return true;
}

void THeadlessGame::StartUnits() {
  InitGameUnits(options_.logFile);
  if (!options_.achievements) gameAchs.reset();
}

void THeadlessGame::MakeWindow() {
  now_ = options_.clockStart;
  // The window's bitmaps are made at the paint box's size: at once at the
  // size asked for, not first at the design size and then again.
  form_ = std::make_unique<TForm1>(&host_, options_.width, options_.height);
  form_->clientWidth = options_.width;
  form_->clientHeight = options_.height;
  form_->FormCreate();
  form_->FormResize();
  // The window's creation seeded the generators from the (simulated)
  // clock; the game starts from the chosen seed and a fresh game clock, and
  // draws the battle seeds and numbers its upgrades as a process just
  // started does.
  SetRandomSeed(options_.seed);
  RestartFreshSeeds();
  RestartUpgradeSerials();
  SetGameClock(now_);
}

void THeadlessGame::Reset() {
  PutAway();
  Resume();
}

void THeadlessGame::PutAway() {
  if (!form_) return;
  // The battle is thrown away: its replay is neither hashed nor written.
  if (form_->levels && form_->levels->replays) form_->levels->replays->Forget();
  form_.reset();
  host_ = TNullHost{};
  gameAchs.reset();
  ReleaseChangingGameUnits();
  putAway_ = true;
}

void THeadlessGame::Resume() {
  if (!putAway_) return;
  putAway_ = false;
  // The achievements are read again, or stay away as at the opening.
  if (!options_.achievements) gameAchs = std::make_unique<TGAchs>(TGAchs::TNoFile{});
  RemakeChangingGameUnits(options_.logFile);
  if (!options_.achievements) gameAchs.reset();
  MakeWindow();
}

void THeadlessGame::Close() {
  if (!gameOpen || !IsOpen()) return;
  putAway_ = false;
  form_.reset();
  host_ = TNullHost{};
  ShutdownGameUnits();
  gameAchs = std::move(keptAchievements_);
  SetClockSource(nullptr);
  if (!options_.dataFolder.empty()) SetShippedDataFolder({});
  std::error_code ec;
  if (!options_.playFolder.empty() || !scratch_.empty()) std::filesystem::current_path(previousFolder_, ec);
  RemoveScratch();
  gameOpen = false;
}

bool THeadlessGame::MakeScratch(const std::filesystem::path& campaign, std::string& error) {
  namespace fs = std::filesystem;
  // In memory where there is /dev/shm: a game writes files all the time.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "zemtar_game.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a scratch folder in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  scratch_ = pattern;
  std::error_code ec;
  fs::create_directories(scratch_ / "play", ec);
  if (!ec) fs::create_directories(scratch_ / "_levels", ec);
  for (const auto& entry : fs::directory_iterator(campaign, ec)) {
    if (ec || entry.path().extension() != ".lvl") continue;
    fs::copy_file(entry.path(), scratch_ / "_levels" / entry.path().filename(), ec);
    if (ec) break;
  }
  if (ec) {
    error = "cannot copy the campaign " + campaign.string() + ": " + ec.message();
    RemoveScratch();
    return false;
  }
  return true;
}

void THeadlessGame::RemoveScratch() {
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
  scratch_.clear();
}

TDLevels& THeadlessGame::Levels() { return *form_->levels; }

bool THeadlessGame::StartLevel(int level, std::uint64_t seed, const std::vector<int>* unlocked, std::string& error) {
  TDLevels& levels = Levels();
  if (level < 1 || level > kLevelSlots) {
    error = "no level " + std::to_string(level);
    return false;
  }
  if (!std::filesystem::exists(LevelFileName(level - 1))) {
    error = "no level file " + LevelFileName(level - 1);
    return false;
  }
  levels.replays->saveOnFinish = false;
  if (unlocked) {
    // Only the given grants count: whatever the counters held is replaced.
    for (auto& counter : levels.counters->items) counter.reset();
    for (size_t i = 0; i < unlocked->size() && i < static_cast<size_t>(kLevelSlots); ++i)
      levels.counters->RaiseTo(static_cast<int>(i), kGrantConditionKind, (*unlocked)[i]);
  }
  // The battle's clock starts from the simulated wall clock's moment.
  SetGameClock(now_);
  levels.StartRecordedBattle(level - 1, form_->playerSide, &seed);
  if (!levels.field || !levels.replays->Recording()) {
    error = "the battle could not be started";
    return false;
  }
  return true;
}

bool THeadlessGame::StartReplay(const TReplay& replay, std::string& error) {
  TDLevels& levels = Levels();
  levels.replays->saveOnFinish = false;
  return levels.StartPlayback(replay, form_->playerSide, error);
}

long long THeadlessGame::Step(long long ticks) {
  TDLevels& levels = Levels();
  long long stepped = 0;
  while (stepped < ticks && levels.battleActive && levels.field && !levels.replays->Held()) {
    const long long at = levels.worldTick;
    levels.StepWorld();
    // A replay that reached its end holds without a step.
    if (levels.worldTick == at) break;
    ++stepped;
  }
  return stepped;
}

void THeadlessGame::Frames(int n) { RunHeadlessTicks(*form_, host_, n); }

void THeadlessGame::AdvanceClock(double ms) { now_ += ms / kMsPerDay; }
