// Replays in the window: a battle started from the star map is recorded
// with what the player does through the window's handlers (drags, the
// upgrade arc, the designer's keys, pause, speed) and written when the
// player leaves; played back through the window, at another speed and with
// pauses and the player's clicks in between, it ends as recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/field.h"
#include "common/ReplayFile.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Clock.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell/window1Keys.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuUpgrade.h"

namespace {

constexpr int kFactoryKinds[3] = {4, 13, 14};

class ReplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zemtar_replaywinXXXXXX";
    dir_ = mkdtemp(pattern);
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    form->levels->replays->dir = (dir_ / "replays").string();
    // The campaign has unlocked the factories: the arc offers them.
    for (int i = 0; i < 3; ++i) form->levels->counters->RaiseTo(i, 8, kFactoryKinds[i]);
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TField& field() { return *form->levels->field; }
  TPlanet& planet(int p) { return (*field().planets)[p]; }
  int X(int p) { return form->ScreenX(planet(p).posX); }
  int Y(int p) { return form->ScreenY(planet(p).posY); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->Timer1Timer();
  }
  void Drag(TMouseButton b, int from, int to) {
    form->pb1MouseMove(0, X(from), Y(from));
    form->pb1MouseDown(b, 0, X(from), Y(from));
    form->pb1MouseMove(0, X(to), Y(to));
    form->pb1MouseUp(b, 0, X(to), Y(to));
  }
  void Key(int key) { form->FormKeyDown(key, 0); }
  // The player's planet with the most ships, and the nearest other planet
  // within its jump range; the view shows both.
  void ChooseAndShow(int& a, int& b) {
    a = -1;
    for (int p = 0; p < kPlanetCount; ++p)
      if (planet(p).exists && planet(p).side == 1 && (a < 0 || planet(p).defenders > planet(a).defenders)) a = p;
    ASSERT_GE(a, 0);
    b = -1;
    double best = 0;
    for (int q = 0; q < kPlanetCount; ++q) {
      if (q == a || !planet(q).exists) continue;
      const double d = std::hypot(planet(q).posX - planet(a).posX, planet(q).posY - planet(a).posY);
      if (d <= planet(a).speed * 100.0 && (b < 0 || d < best)) {
        b = q;
        best = d;
      }
    }
    ASSERT_GE(b, 0);
    informer->cameraMoving = 0;
    form->viewX = (planet(a).posX + planet(b).posX) / 2.0;
    form->viewY = (planet(a).posY + planet(b).posY) / 2.0;
    form->scale = 0.5;
    for (const int p : {a, b}) {
      ASSERT_GT(X(p), 0);
      ASSERT_LT(X(p), screenWidth);
    }
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;

 private:
  std::filesystem::path dir_;
};

int Count(const TReplay& r, TReplayVerb verb) {
  int n = 0;
  for (const TReplayCommand& c : r.commands) n += c.verb == verb;
  return n;
}

}  // namespace

TEST_F(ReplayWindowTest, TheWindowRecordsWhatThePlayerDidAndPlaysItBack) {
  // The star map's press on the first level starts it, recorded.
  form->hoverLevel = 0;
  form->pb1MouseDown(mbLeft, 0, 10, 10);
  form->pb1MouseUp(mbLeft, 0, 10, 10);
  ASSERT_TRUE(form->InBattle());
  ASSERT_TRUE(form->levels->replays->Recording());
  Frames(30);
  int a = -1, b = -1;
  ChooseAndShow(a, b);

  // The arc of the selected planet: the factory is bought.
  Drag(mbLeft, a, a);
  ASSERT_EQ(form->selectedPlanet, a);
  Frames(1);
  int slot = -1;
  for (int n = 0; n < kUpgradeMenuSlots; ++n)
    if (slot < 0 && upgradeMenu->Slot(n)->tag > 0) slot = n;
  ASSERT_GE(slot, 0) << "the arc offers a factory";
  const int ax = X(a) - 140 + upgradeMenu->Slot(slot)->x, ay = Y(a) - 100 + upgradeMenu->Slot(slot)->y;
  form->pb1MouseMove(0, ax, ay);
  Frames(1);
  form->pb1MouseDown(mbLeft, 0, ax, ay);
  form->pb1MouseUp(mbLeft, 0, ax, ay);
  Frames(1);
  form->selectedPlanet = -1;

  // Sends, a designer's ship, a pause, another speed.
  Drag(mbLeft, a, b);
  Frames(40);
  Drag(mbRight, a, b);
  form->pb1MouseMove(0, X(b), Y(b));
  Key('D');
  Frames(5);
  Key(vkSpace);
  Frames(7);
  Key(vkSpace);
  form->SetWorldSpeed(3);
  Frames(100);
  const long long endTick = form->levels->worldTick;
  EXPECT_EQ(endTick, 30 + 1 + 1 + 1 + 40 + 5 + 300) << "paused frames run no world tick, a frame at speed 3 three";
  const std::uint64_t endHash = field().StateHash();

  // Leaving through the main menu writes the replay.
  form->paused = 1;
  form->MainMenuCommand(kCmdLeaveBattle);
  ASSERT_FALSE(form->InBattle());
  const TDReplays& replays = *form->levels->replays;
  ASSERT_FALSE(replays.lastSaved.empty()) << replays.lastError;
  TReplay r;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(replays.lastSaved, r, error)) << error;
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.unlocked, (std::vector<int>{4, 13, 14}));
  EXPECT_EQ(Count(r, TReplayVerb::Buy), 1);
  EXPECT_EQ(Count(r, TReplayVerb::Send), 1);
  EXPECT_EQ(Count(r, TReplayVerb::SendAll), 1);
  EXPECT_EQ(Count(r, TReplayVerb::Ship), 1);
  EXPECT_EQ(Count(r, TReplayVerb::Pause), 1);
  EXPECT_EQ(Count(r, TReplayVerb::Continue), 1);
  EXPECT_EQ(Count(r, TReplayVerb::Speed), 1);
  EXPECT_EQ(r.outcome, TReplayOutcome::Left);
  EXPECT_EQ(r.endTick, endTick);
  EXPECT_EQ(r.finalHash, endHash);
  form->paused = 0;

  // The star map lists it under its level; the right button plays it.
  form->levelReplaysOf = -2;
  form->hoverLevel = 0;
  form->RefreshLevelReplays();
  ASSERT_EQ(form->levelReplays.size(), 1u);
  EXPECT_NE(form->levelReplays[0].label.find("выход"), std::string::npos) << form->levelReplays[0].label;
  form->pb1MouseDown(mbRight, 0, 10, 10);
  form->pb1MouseUp(mbRight, 0, 10, 10);
  ASSERT_TRUE(form->levels->replays->Playing());
  // Another speed, pauses and the player's drags change nothing.
  form->worldTicksPerFrame = 4;
  for (int i = 0; i < 400 && form->levels->replays->Playing(); ++i) {
    form->Timer1Timer();
    if (i % 25 == 0) {
      Key(vkSpace);
      Frames(3);
      Key(vkSpace);
      ChooseAndShow(a, b);
      Drag(mbRight, a, b);
    }
  }
  EXPECT_TRUE(form->levels->replays->Held()) << "the replay stands at its end";
  EXPECT_TRUE(form->levels->replays->result.matches);
  EXPECT_EQ(form->levels->worldTick, endTick);
  EXPECT_EQ(field().StateHash(), endHash);
  Frames(10);
  EXPECT_EQ(form->levels->worldTick, endTick) << "held until the player takes over";
  Key(vkReturn);
  EXPECT_TRUE(form->levels->replays->Recording());
  Frames(10);
  EXPECT_EQ(form->levels->worldTick, endTick + 40);
}

// A replay that cannot be read shows why and starts nothing.
TEST_F(ReplayWindowTest, ABadReplayIsShownAndNothingStarts) {
  const std::filesystem::path bad = std::filesystem::path(form->levels->replays->dir) / "lvl001_20261215_120000.replay";
  std::filesystem::create_directories(bad.parent_path());
  { std::ofstream(bad) << "zemtar-replay 9\n"; }
  form->hoverLevel = 0;
  form->RefreshLevelReplays(true);
  ASSERT_EQ(form->levelReplays.size(), 1u);
  EXPECT_NE(form->levelReplays[0].label.find("повреждена"), std::string::npos);
  form->pb1MouseDown(mbRight, 0, 10, 10);
  EXPECT_FALSE(form->InBattle());
  bool shown = false;
  for (const TDInfTextR& m : informer->messages) shown = shown || m.text.find("newer") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_TRUE(std::filesystem::exists(bad)) << "a bad file is left alone";
}
