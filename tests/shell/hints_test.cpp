// The first levels' hints: each comes at its moment in its level, stands
// beside what it explains, goes once the player has done the thing or
// closed it, and is never shown again, in this run or the next (the hints
// file). The developer view shows none unless asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/field.h"
#include "common/HintsSeen.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuUpgrade.h"
#include "world/flyers.h"

namespace {

constexpr int kFactoryKinds[3] = {4, 13, 14};

class HintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zemtar_hintsXXXXXX";
    dir_ = mkdtemp(pattern);
    InitGameUnits();
    Open();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // The window as the game starts it, in the player view, with a window
  // big enough for a hint beside the arc.
  void Open() {
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    form->clientWidth = 1000;
    form->clientHeight = 800;
    form->FormResize();
    form->levels->replays->saveOnFinish = false;
    // The campaign has unlocked the factories: the arc offers them.
    for (int i = 0; i < 3; ++i) form->levels->counters->RaiseTo(i, 8, kFactoryKinds[i]);
    form->settings.view = TGameView::Player;
    form->ApplyView();
    form->hintsPath = HintsFile();
    form->LoadHints();
  }
  std::string HintsFile() const { return (dir_ / "hints.txt").string(); }
  void Start(int level) {
    form->levels->StartRecordedBattle(level, 1);
    informer->freezeWin = 1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->Timer1Timer();
  }
  TField& field() { return *form->levels->field; }
  TPlanet& planet(int p) { return (*field().planets)[p]; }
  int X(int p) { return form->ScreenX(planet(p).posX); }
  int Y(int p) { return form->ScreenY(planet(p).posY); }
  void Click(int x, int y) {
    form->pb1MouseMove(0, x, y);
    form->pb1MouseDown(mbLeft, 0, x, y);
    form->pb1MouseUp(mbLeft, 0, x, y);
  }
  void Drag(int from, int to) {
    form->pb1MouseMove(0, X(from), Y(from));
    form->pb1MouseDown(mbLeft, 0, X(from), Y(from));
    form->pb1MouseMove(0, X(to), Y(to));
    form->pb1MouseUp(mbLeft, 0, X(to), Y(to));
  }
  // The player's planet with the most ships and the nearest other planet
  // in its jump range, both in the middle of the view.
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
  }
  std::string FileText() const {
    std::ifstream in(HintsFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  TNullHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace

// Levels 1 to 5, one idea each: the hint waits a second into its level's
// battle, stands inside the window and off what it explains, and goes when
// the player does the thing (or closes it). Played again, the level shows
// none; neither does the next start of the game.
TEST_F(HintsTest, EachHintComesAtItsMomentAndNeverAgain) {
  enum class TDo { Drag, TakePlanet, Buy, CloseIt };
  struct Case {
    int level;
    const char* hint;
    TDo doIt;
  };
  const Case cases[] = {
      {0, "drag", TDo::Drag},  {1, "range", TDo::CloseIt}, {2, "capture", TDo::TakePlanet},
      {3, "arc", TDo::Buy},    {4, "goals", TDo::CloseIt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    Start(c.level);
    int a = -1, b = -1;
    ChooseAndShow(a, b);
    Frames(10);
    EXPECT_EQ(form->ShownHintName(), "") << "not in the battle's first second";
    Frames(15);
    ASSERT_EQ(form->ShownHintName(), c.hint);
    const TRect box = form->HintBox();
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, screenWidth);
    EXPECT_LE(box.bottom, screenHeight);
    EXPECT_FALSE(Overlaps(box, form->HintAvoidRect())) << "it covers what it explains";
    EXPECT_GT(form->HintAvoidRect().right, form->HintAvoidRect().left);

    switch (c.doIt) {
      case TDo::Drag:
        Drag(a, b);
        break;
      case TDo::TakePlanet:
        planet(b).side = 1;
        Frames(1);
        break;
      case TDo::Buy: {
        Drag(a, a);
        Frames(1);
        int slot = -1;
        for (int n = 0; n < kUpgradeMenuSlots; ++n)
          if (slot < 0 && upgradeMenu->Slot(n)->tag > 0) slot = n;
        ASSERT_GE(slot, 0) << "the arc offers a factory";
        const int ax = X(a) - 140 + upgradeMenu->Slot(slot)->x, ay = Y(a) - 100 + upgradeMenu->Slot(slot)->y;
        // The pointer rests on the button a frame, which names it, then
        // presses it.
        form->pb1MouseMove(0, ax, ay);
        Frames(1);
        Click(ax, ay);
        Frames(1);
        break;
      }
      case TDo::CloseIt:
        Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        EXPECT_EQ(form->dragMode, 0) << "the click on a hint starts no order";
        break;
    }
    Frames(1);
    // (A drag that leaves ships short of fuel brings the range's hint.)
    EXPECT_NE(form->ShownHintName(), c.hint);
    EXPECT_TRUE(form->hintsSeen.Seen(c.hint));
    EXPECT_NE(FileText().find(std::string("seen ") + c.hint + "\n"), std::string::npos);

    form->levels->LeaveBattle();
    Start(c.level);
    Frames(40);
    EXPECT_NE(form->ShownHintName(), c.hint) << "played again: done with";
    form->levels->LeaveBattle();
  }

  // The next start of the game reads them back: no level shows one.
  form.reset();
  ShutdownGameUnits();
  InitGameUnits();
  Open();
  for (const Case& c : cases) {
    Start(c.level);
    Frames(40);
    EXPECT_EQ(form->ShownHintName(), "") << c.hint;
    form->levels->LeaveBattle();
  }
}

// A refused order (too far, or short of fuel) explains the jump range in
// any level; no hint in the developer view unless the settings ask, none
// without a hints file.
TEST_F(HintsTest, TheRangeHintOnARefusalAndWhereNoHintIsShown) {
  Start(7);
  Frames(30);
  EXPECT_EQ(form->ShownHintName(), "") << "level 8 teaches nothing";
  form->refusedRangeFrames = 20;
  Frames(1);
  EXPECT_EQ(form->ShownHintName(), "range");
  form->levels->LeaveBattle();
  form->refusedRangeFrames = 0;
  // Not closed, so the next refusal, for want of fuel, shows it again.
  Start(8);
  Frames(30);
  EXPECT_EQ(form->ShownHintName(), "");
  // An order that leaves ships behind for want of fuel.
  for (TFlyer& f : form->levels->field->flyers->items)
    if (f.alive && f.side == 1 && f.planet >= 0) f.fuel = 0;
  int a = -1, b = -1;
  ChooseAndShow(a, b);
  Drag(a, b);
  Frames(1);
  EXPECT_EQ(form->ShownHintName(), "range");
  form->levels->LeaveBattle();

  form->settings.view = TGameView::Developer;
  form->ApplyView();
  Start(2);
  Frames(30);
  EXPECT_EQ(form->ShownHintName(), "");
  form->settings.developerHints = true;
  Frames(1);
  EXPECT_EQ(form->ShownHintName(), "capture");
  form->levels->LeaveBattle();

  form->hintsPath.clear();
  form->settings.view = TGameView::Player;
  form->ApplyView();
  Start(2);
  Frames(30);
  EXPECT_EQ(form->ShownHintName(), "");
}
