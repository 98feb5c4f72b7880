// The one way a headless game is opened (tools, fuzz targets, a server):
// the same seed plays the same battle, also after a reset; a second game in
// the process is refused; closing gives the process back as it was; a
// campaign folder is played from a scratch copy that goes with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "battle/field.h"
#include "campaign/DGAchs.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/HeadlessGame.h"
#include "platform/runtime/Clock.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "common/gameSettings.h"

namespace fs = std::filesystem;

namespace {
// The suites run in play/ beside a copy of the committed campaign.
fs::path Campaign() { return fs::absolute("../_levels"); }

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The battle's hash after `ticks` world ticks of level `level` from `seed`.
std::uint64_t Played(THeadlessGame& game, int level, std::uint64_t seed, long long ticks) {
  std::string error;
  EXPECT_TRUE(game.StartLevel(level, seed, nullptr, error)) << error;
  EXPECT_EQ(game.Step(ticks), ticks);
  EXPECT_EQ(game.Levels().worldTick, ticks);
  return game.Levels().field ? game.Levels().field->StateHash() : 0;
}
}  // namespace

TEST(HeadlessGame, TheSameSeedPlaysTheSameBattleAlsoAfterAReset) {
  THeadlessOptions options;
  options.campaign = Campaign();
  THeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.Open(options, error)) << error;
  EXPECT_FALSE(game.Form().InBattle()) << "a game opens on the star map";
  const std::uint64_t first = Played(game, 3, 7, 300);
  game.Reset();
  EXPECT_FALSE(game.Form().InBattle());
  EXPECT_EQ(game.Levels().worldTick, 0);
  EXPECT_EQ(Played(game, 3, 7, 300), first);
  game.Reset();
  EXPECT_NE(Played(game, 3, 8, 300), first) << "another seed, another battle";

  // Frames run the world as the window does, and draw.
  const long long before = game.Levels().worldTick;
  game.Frames(5);
  EXPECT_EQ(game.Levels().worldTick, before + 5);
  EXPECT_EQ(game.Form().frameCount, 5);
}

namespace {
// What a game shows after the same play: the battle, the settings, the
// view, the shared values and the frame's pixels.
struct TSeen {
  std::uint64_t hash = 0;
  long long tick = 0;
  std::string settings;
  double viewX = 0, viewY = 0;
  int frames = 0, speed = 0, menuPage = 0, aiLevel = 0, shipsBuilt = 0;
  float lifeFactor = 0;
  std::string pixels;
  // Every level of the star map as the game opened it.
  std::string starMap;
};

std::string StarMapOf(THeadlessGame& game) {
  std::ostringstream text;
  for (const auto& d : game.Levels().levelDescs) {
    if (!d) {
      text << "-;";
      continue;
    }
    text << d->number << ' ' << d->mapX << ' ' << d->mapY << ' ' << int(d->visible) << int(d->open)
         << int(d->hidden) << int(d->won);
    for (int j = 0; j < kLevelConditions; ++j)
      text << ' ' << d->condLevel[j] << '/' << d->condKind[j] << '/' << d->condValue[j];
    text << ';';
  }
  return text.str();
}

TSeen PlayedAndDrawn(THeadlessGame& game) {
  const std::string starMap = StarMapOf(game);
  std::string error;
  EXPECT_TRUE(game.StartLevel(2, 5, nullptr, error)) << error;
  game.Frames(12);
  TForm1& form = game.Form();
  TSeen seen;
  seen.starMap = starMap;
  seen.hash = game.Levels().field ? game.Levels().field->StateHash() : 0;
  seen.tick = game.Levels().worldTick;
  seen.settings = SettingsText(form.settings);
  seen.viewX = form.viewX;
  seen.viewY = form.viewY;
  seen.frames = form.frameCount;
  seen.speed = form.worldTicksPerFrame;
  seen.menuPage = informer->menuPage;
  seen.aiLevel = informer->aiLevel;
  seen.shipsBuilt = informer->playerShipsBuilt;
  seen.lifeFactor = informer->enemyLifeFactor;
  const TBitmap& frame = form.pb1.surface;
  for (int y = 0; y < frame.Height(); ++y)
    seen.pixels.append(reinterpret_cast<const char*>(frame.ScanLine(y)), static_cast<size_t>(frame.Width()) * 4);
  return seen;
}

void ExpectSame(const TSeen& reset, const TSeen& fresh) {
  EXPECT_EQ(reset.hash, fresh.hash);
  EXPECT_EQ(reset.tick, fresh.tick);
  EXPECT_EQ(reset.settings, fresh.settings);
  EXPECT_EQ(reset.viewX, fresh.viewX);
  EXPECT_EQ(reset.viewY, fresh.viewY);
  EXPECT_EQ(reset.frames, fresh.frames);
  EXPECT_EQ(reset.speed, fresh.speed);
  EXPECT_EQ(reset.menuPage, fresh.menuPage);
  EXPECT_EQ(reset.aiLevel, fresh.aiLevel);
  EXPECT_EQ(reset.shipsBuilt, fresh.shipsBuilt);
  EXPECT_EQ(reset.lifeFactor, fresh.lifeFactor);
  EXPECT_TRUE(reset.pixels == fresh.pixels) << "the frame differs from a fresh game's";
  EXPECT_EQ(reset.starMap, fresh.starMap);
}
}  // namespace

// The fuzz targets keep one game and reset it for every input: a game reset
// after a play that changed what a player can change must go on as a game
// just opened does.
TEST(HeadlessGame, AGameResetAfterItsPlayIsAFreshGame) {
  THeadlessOptions options;
  options.campaign = Campaign();
  std::string error;
  TSeen fresh;
  {
    THeadlessGame game;
    ASSERT_TRUE(game.Open(options, error)) << error;
    fresh = PlayedAndDrawn(game);
  }
  THeadlessGame game;
  ASSERT_TRUE(game.Open(options, error)) << error;
  ASSERT_TRUE(game.StartLevel(6, 9, nullptr, error)) << error;
  game.Frames(30);
  TForm1& form = game.Form();
  form.SetGameSpeed(4);
  form.ToggleDiagnostics();
  form.editMode = 1;
  form.viewX = 1000;
  form.SaveToSlot(3);
  form.LoadFromSlot(3);
  informer->aiLevel = 7;
  informer->enemyLifeFactor = 3.0f;
  informer->menuPage = 2;
  // The star map's levels as a play changes them (a won level, the editor
  // moving one): a reset reads them from the unchanged file again.
  game.Levels().levelDescs[0]->won = 1;
  game.Levels().levelDescs[1]->open = 1;
  game.Levels().levelDescs[4]->mapX += 77;
  game.Levels().levelDescs[4]->condValue[0] = 9;
  game.Frames(3);
  game.Reset();
  ExpectSame(PlayedAndDrawn(game), fresh);
  // And once more, after a battle that a reset broke off.
  game.Reset();
  ExpectSame(PlayedAndDrawn(game), fresh);
  // A reset in two halves, with the game put away between them (the fuzz
  // targets whose input the start-up reads), after a battle broken off.
  game.PutAway();
  EXPECT_TRUE(game.IsOpen());
  EXPECT_TRUE(game.IsPutAway());
  EXPECT_EQ(informer, nullptr) << "what the game made is freed while it is away";
  game.Resume();
  EXPECT_FALSE(game.IsPutAway());
  ExpectSame(PlayedAndDrawn(game), fresh);
}

// A star map written since it was read (the editor's saving, a fuzz input)
// is read anew by the next game, not taken from the one read before.
TEST(HeadlessGame, AResetReadsAStarMapWrittenSince) {
  THeadlessOptions options;
  options.campaign = Campaign();
  std::string error;
  THeadlessGame game;
  ASSERT_TRUE(game.Open(options, error)) << error;
  const std::string shipped = StarMapOf(game);
  const int movedX = game.Levels().levelDescs[6]->mapX + 40;
  game.Levels().levelDescs[6]->mapX = movedX;
  game.Levels().SaveStarMap();
  game.Reset();
  EXPECT_EQ(game.Levels().levelDescs[6]->mapX, movedX);
  EXPECT_NE(StarMapOf(game), shipped);
  // And the shipped one again once it is back.
  game.Levels().levelDescs[6]->mapX = movedX - 40;
  game.Levels().SaveStarMap();
  game.PutAway();
  game.Resume();
  EXPECT_EQ(StarMapOf(game), shipped);
}

TEST(HeadlessGame, LevelsThatCannotStartSayWhy) {
  THeadlessOptions options;
  options.campaign = Campaign();
  THeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.Open(options, error)) << error;
  for (const int level : {0, 112}) {
    error.clear();
    EXPECT_FALSE(game.StartLevel(level, 1, nullptr, error));
    EXPECT_EQ(error, "no level " + std::to_string(level));
  }
  fs::remove("../_levels/lvl005.lvl");
  error.clear();
  EXPECT_FALSE(game.StartLevel(5, 1, nullptr, error));
  EXPECT_NE(error.find("no level file"), std::string::npos) << error;
  EXPECT_FALSE(game.Form().InBattle());
  EXPECT_EQ(game.Step(10), 0) << "no battle, no ticks";
}

TEST(HeadlessGame, OneGameAProcessAndClosingGivesTheProcessBack) {
  const fs::path before = fs::current_path();
  const std::string mainBefore = Bytes(Campaign() / "main.lvl");
  THeadlessOptions options;
  options.campaign = Campaign();
  THeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.Open(options, error)) << error;
  const fs::path scratch = fs::current_path().parent_path();
  EXPECT_NE(scratch, before.parent_path()) << "the game runs in a scratch copy";
  EXPECT_EQ(Now(), options.clockStart) << "a simulated clock that stands still";
  EXPECT_EQ(gameAchs, nullptr) << "no achievements: a victory never rewrites the player's";

  THeadlessGame second;
  EXPECT_FALSE(second.Open(options, error));
  EXPECT_NE(error.find("already open"), std::string::npos) << error;

  // What the game writes stays in its copy.
  ASSERT_TRUE(game.StartLevel(2, 1, nullptr, error)) << error;
  game.Levels().SaveGame("saves/save4.svs");
  EXPECT_TRUE(fs::exists(scratch / "play/saves/save4.svs"));
  game.Close();
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_NE(Now(), options.clockStart) << "the system clock is back";
  EXPECT_EQ(Bytes(Campaign() / "main.lvl"), mainBefore);

  // Closed, another game may open; closed while put away, too.
  EXPECT_TRUE(second.Open(options, error)) << error;
  second.PutAway();
  second.Close();
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_TRUE(game.Open(options, error)) << error;
}

TEST(HeadlessGame, AReplayRecordedThereBackToItsEnd) {
  THeadlessOptions options;
  options.campaign = Campaign();
  THeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.Open(options, error)) << error;
  ASSERT_TRUE(game.StartLevel(4, 11, nullptr, error)) << error;
  game.Step(200);
  TDLevels& levels = game.Levels();
  levels.replays->Finish(levels, TReplayOutcome::Left);
  const TReplay recorded = levels.replays->replay;
  game.Reset();
  ASSERT_TRUE(game.StartReplay(recorded, error)) << error;
  EXPECT_EQ(game.Step(1000), recorded.endTick) << "the playback holds at the recorded end";
  EXPECT_EQ(game.Levels().field->StateHash(), recorded.finalHash);

  // Its level file changed, or gone: refused, each saying which.
  game.Reset();
  { std::ofstream(LevelFileName(3), std::ios::app) << 'x'; }
  EXPECT_FALSE(game.StartReplay(recorded, error));
  EXPECT_NE(error.find("not the one this replay was recorded with"), std::string::npos) << error;
  fs::remove(LevelFileName(3));
  error.clear();
  EXPECT_FALSE(game.StartReplay(recorded, error));
  EXPECT_EQ(error, "the file of level 4 (" + LevelFileName(3) + ") is missing");
  EXPECT_FALSE(game.Form().InBattle());
}
