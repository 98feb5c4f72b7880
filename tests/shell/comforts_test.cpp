// What a player expects besides the battle's commands: moving the view with
// the arrows and the middle button within the camera's limits, Home and the
// mini-map, the help overlay, the options page and its settings file, the
// options keys, and the designer's keys switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "campaign/campaignFixture.h"
#include "shell/keysFixture.h"
#include "shell/window1Keys.h"
#include "text/DConsole.h"
#include "ui/DMenuMain.h"

namespace {

namespace fs = std::filesystem;

class Comforts : public KeysFixture {
 protected:
  // The camera's limits: the centre keeps a tenth of the span from the
  // world's edges.
  double MinX() const { return form->viewSpanX / 10; }
  double MaxX() const { return worldWidth - form->viewSpanX / 10; }
  double MinY() const { return form->viewSpanY / 10; }
  double MaxY() const { return worldHeight - form->viewSpanY / 10; }
  void PlayerPlanet(int i, float x, float y) {
    TPlanet& p = planets()[i];
    p.posX = x;
    p.posY = y;
    p.side = 1;
    p.exists = 1;
  }
  // An idle ship in orbit of a planet.
  TFlyer& Ship(int slot, int planet, int side, int fuel) { return OrbitingShip(*form, slot, planet, side, fuel); }
  // Ticks until the camera's glide has ended (at most 200).
  void Glide() {
    for (int i = 0; i < 200 && informer->cameraMoving; ++i) form->Timer1Timer();
  }
};

TEST_F(Comforts, ArrowsPanTheViewWithinItsLimitsAndMoveThingsOnlyInEditMode) {
  PointAtNothing();
  const double step = form->viewSpanX / 20;
  informer->cameraMoving = 1;
  EXPECT_EQ(Press(vkRight), 0) << "the arrow is taken";
  EXPECT_DOUBLE_EQ(form->viewX, 250 + step);
  EXPECT_EQ(informer->cameraMoving, 0) << "the player's pan stops a glide";
  Press(vkDown);
  EXPECT_DOUBLE_EQ(form->viewY, 250 + step);

  struct Case {
    int key;
    double x, y;
  };
  for (const Case c : {Case{vkLeft, MinX(), 250 + step}, Case{vkUp, MinX(), MinY()}, Case{vkRight, MaxX(), MinY()},
                       Case{vkDown, MaxX(), MaxY()}}) {
    for (int i = 0; i < 300; ++i) Press(c.key);
    EXPECT_DOUBLE_EQ(form->viewX, c.x) << c.key;
    EXPECT_DOUBLE_EQ(form->viewY, c.y) << c.key;
  }

  // In the edit mode the arrows keep their meaning: the hovered planet moves
  // and the view stays.
  form->viewX = form->viewY = 250;
  Press('E');
  PointAtA();
  Press(vkRight);
  EXPECT_DOUBLE_EQ(form->viewX, 250);
  EXPECT_FLOAT_EQ(planets()[kA].posX, kAx + 5.0f);
}

TEST_F(Comforts, MiddleDragMovesTheWorldWithThePointerWithinTheLimits) {
  form->selectedPlanet = -1;
  // Pressed over planet A: the middle button neither selects nor orders.
  form->pb1MouseMove(0, kAx, kAy);
  form->pb1MouseDown(mbMiddle, 0, kAx, kAy);
  EXPECT_EQ(form->dragMode, 0);
  form->pb1MouseMove(0, kAx - 40, kAy + 10);
  EXPECT_DOUBLE_EQ(form->viewX, 250 + 40 / form->scale);
  EXPECT_DOUBLE_EQ(form->viewY, 250 - 10 / form->scale);
  form->pb1MouseMove(0, kAx + 5000, kAy + 5000);
  EXPECT_DOUBLE_EQ(form->viewX, MinX());
  EXPECT_DOUBLE_EQ(form->viewY, MinY());
  form->pb1MouseUp(mbMiddle, 0, kAx + 5000, kAy + 5000);
  EXPECT_EQ(form->selectedPlanet, -1);
  // Released, the pointer moves the view no more.
  form->pb1MouseMove(0, kAx, kAy);
  EXPECT_DOUBLE_EQ(form->viewX, MinX());

  // On the star map the middle button does not start the level under it.
  form->levels->LeaveBattle();
  form->levels->UpdateMapVisibility(form->levels->counters.get());
  const TDLevel& first = *form->levels->levelDescs[0];
  form->viewX = first.mapX;
  form->viewY = first.mapY;
  const int sx = form->ScreenX(first.mapX), sy = form->ScreenY(first.mapY);
  form->pb1MouseMove(0, sx, sy);
  ASSERT_EQ(form->hoverLevel, 0);
  form->pb1MouseDown(mbMiddle, 0, sx, sy);
  form->pb1MouseUp(mbMiddle, 0, sx, sy);
  EXPECT_FALSE(form->levels->battleActive);
}

TEST_F(Comforts, HomeAndAClickOnTheMiniMapGlideToThePlayersPlanets) {
  for (TPlanet& p : planets().items) p.side = 2;
  PlayerPlanet(5, 400, 300);
  PlayerPlanet(6, 600, 500);
  EXPECT_EQ(Press(vkHome), 0);
  EXPECT_EQ(informer->cameraMoving, 1);
  EXPECT_EQ(informer->cameraTargetX, 500);
  EXPECT_EQ(informer->cameraTargetY, 400);
  Glide();
  EXPECT_DOUBLE_EQ(form->viewX, 500);
  EXPECT_DOUBLE_EQ(form->viewY, 400);

  // The mini-map: a click there glides the same way and orders nothing,
  // even with a planet of the field under it.
  form->viewX = form->viewY = 250;
  PlayerPlanet(7, 50, 50);
  Ship(0, kA, 1, 200);
  form->pb1MouseMove(0, 50, 50);
  form->pb1MouseDown(mbLeft, 0, 50, 50);
  EXPECT_EQ(form->dragMode, 0);
  form->pb1MouseMove(0, kAx, kAy);
  form->pb1MouseUp(mbLeft, 0, 60, 40);
  EXPECT_EQ(informer->cameraMoving, 1);
  EXPECT_EQ(informer->cameraTargetX, 350);
  EXPECT_EQ(informer->cameraTargetY, 283);
  EXPECT_EQ(form->selectedPlanet, -1);
  EXPECT_EQ(ships()[0].event, 1) << "nothing was sent";

  // A glide ends inside the camera's limits.
  for (int i : {5, 6}) planets()[i].side = 2;
  planets()[7].posX = planets()[7].posY = 1;
  Press(vkHome);
  EXPECT_EQ(informer->cameraTargetX, static_cast<int>(MinX() + 0.5));
  EXPECT_EQ(informer->cameraTargetY, static_cast<int>(MinY() + 0.5));

  // Without a planet, the player is told so and the view stays.
  planets()[7].side = 2;
  informer->cameraMoving = 0;
  Press(vkHome);
  EXPECT_EQ(informer->cameraMoving, 0);
  EXPECT_TRUE(HasMessage("У вас нет планет"));
}

TEST_F(Comforts, HomeOnTheStarMapGoesToTheNextLevelToPlay) {
  form->levels->LeaveBattle();
  TDLevels& levels = *form->levels;
  for (auto& d : levels.levelDescs) d->open = d->won = 0;
  levels.levelDescs[0]->open = levels.levelDescs[0]->won = 1;
  levels.levelDescs[7]->open = 1;
  levels.levelDescs[7]->mapX = 700;
  levels.levelDescs[7]->mapY = 800;
  Press(vkHome);
  EXPECT_EQ(informer->cameraTargetX, 700);
  EXPECT_EQ(informer->cameraTargetY, 800);
}

TEST_F(Comforts, HelpOpensOnF1AndAnyKeyOrClickClosesItDoingNothingElse) {
  EXPECT_EQ(Press(vkF1), 0);
  ASSERT_EQ(form->helpOpen, 1);
  // The world waits while the help is read.
  TFlyer& f = Ship(0, kA, 1, 200);
  f.OrderFlight(3, 7, 300, 300);
  form->Timer1Timer();
  EXPECT_EQ(f.event, 5);
  EXPECT_EQ(form->backBuffer->Canvas().Pixel(12, 12), RGB(255, 255, 240)) << "the overlay is drawn";
  // Space closes it and does not pause.
  EXPECT_EQ(Press(vkSpace), 0);
  EXPECT_EQ(form->helpOpen, 0);
  EXPECT_EQ(form->paused, 0);
  form->Timer1Timer();
  EXPECT_NE(f.event, 5);

  // A click closes it; its release does not select.
  Press(vkF1);
  form->selectedPlanet = -1;
  form->pb1MouseMove(0, kAx, kAy);
  form->pb1MouseDown(mbLeft, 0, kAx, kAy);
  form->pb1MouseUp(mbLeft, 0, kAx, kAy);
  EXPECT_EQ(form->helpOpen, 0);
  EXPECT_EQ(form->selectedPlanet, -1);

  // What it lists.
  auto has = [](const std::vector<TForm1::THelpLine>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.text == text) return true;
    return false;
  };
  for (bool designer : {true, false}) {
    const auto lines = TForm1::HelpLines(designer);
    EXPECT_TRUE(has(lines, "Пробел — пауза"));
    EXPECT_TRUE(has(lines, "Тянуть средней кнопкой — сдвинуть вид"));
    EXPECT_TRUE(has(lines, "F11 или Alt+Enter — полный экран"));
    EXPECT_EQ(has(lines, "Клавиши разработчика"), designer);
  }
}

TEST_F(Comforts, WithoutTheDesignersKeysOnlyThePauseRemains) {
  form->settings.designerKeys = false;
  const bool consoleVisible = form->console->visible;
  Press('E');
  Press('K');
  PointAtA();
  Press('H');
  Press('B');
  EXPECT_EQ(form->editMode, 0);
  EXPECT_EQ(form->console->visible, consoleVisible);
  EXPECT_EQ(planets()[kA].exists, 1);
  EXPECT_EQ(informer->promptActive, 0);
  Press(vkSpace);
  EXPECT_EQ(form->paused, 1);
  Press(vkF3);
  EXPECT_FALSE(form->settings.diagnostics) << "the options keys stay";

  // Switching them off in the edit mode ends it, as nothing else could.
  form->settings.designerKeys = true;
  Press('E');
  ASSERT_EQ(form->editMode, 1);
  form->OptionsCommand(kCmdDesignerKeys);
  EXPECT_FALSE(form->settings.designerKeys);
  EXPECT_EQ(form->editMode, 0);
}

TEST_F(Comforts, F3HidesTheTimingLinesAndTheConsole) {
  auto timingDrawn = [&] {
    // The read-out goes onto the paint box after the frame's copy: the two
    // differ only where it is written.
    form->Timer1Timer();
    TCanvas& shown = form->pb1.Canvas();
    TCanvas& frame = form->backBuffer->Canvas();
    int differ = 0;
    for (int y = screenHeight - 100; y < screenHeight; ++y)
      for (int x = 0; x < 80; ++x) differ += shown.Pixel(x, y) != frame.Pixel(x, y);
    return differ > 0;
  };
  EXPECT_TRUE(form->settings.diagnostics) << "shown by default";
  EXPECT_TRUE(timingDrawn());
  Press(vkF3);
  EXPECT_FALSE(form->settings.diagnostics);
  EXPECT_FALSE(timingDrawn());
  // A hidden console is not drawn: its lines do not age.
  form->console->Add("debug", clBlack, 50);
  const auto lifeOfDebug = [&] {
    // Found by its text: the frame may add its own lines.
    for (const auto& line : form->console->lines)
      if (line.text == "debug") return line.life;
    return -1;
  };
  const int life = lifeOfDebug();
  ASSERT_GT(life, 0);
  form->Timer1Timer();
  EXPECT_EQ(lifeOfDebug(), life);
  Press(vkF3);
  EXPECT_TRUE(timingDrawn());
}

// The options page and the settings file, in a scratch working directory.
class OptionsPage : public ::testing::Test {
 protected:
  void SetUp() override { InitGameUnits(); }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }
  void Open() {
    form.reset();
    host = TNullHost{};
    form = std::make_unique<TForm1>(&host);
    form->keepsPlayerFiles = true;
    form->FormCreate();
    informer->cameraMoving = 0;
  }
  // A click on the main menu at a point of the menu (laid at 270, 160).
  void Click(int x, int y) {
    form->Timer1Timer();  // the menu layer builds the page
    form->pb1MouseMove(0, 270 + x, 160 + y);
    form->pb1MouseDown(mbLeft, 0, 270 + x, 160 + y);
    form->pb1MouseUp(mbLeft, 0, 270 + x, 160 + y);
  }
  int Press(int key, TShiftState shift = 0) {
    form->FormKeyDown(key, shift);
    return key;
  }
  static std::string File() {
    std::ifstream in(kSettingsPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool HasMessageStarting(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.life > 0 && m.text.rfind(text, 0) == 0) return true;
    return false;
  }
  TMenuItem* Row(int id) {
    for (const auto& item : mainMenu->items)
      if (item && item->id == id) return item.get();
    return nullptr;
  }

  TScratchDir scratch;
  TNullHost host;
  std::unique_ptr<TForm1> form;
};

// A first start has no settings file: that is no fault, so nothing is said
// about it (no red line in the panel); the defaults are written.
TEST_F(OptionsPage, AMissingFileIsWrittenWithTheDefaults) {
  Open();
  EXPECT_EQ(form->settings, TGameSettings{});
  EXPECT_FALSE(HasMessageStarting("Файл"));
  EXPECT_EQ(LoadSettings(kSettingsPath).settings, TGameSettings{});
  EXPECT_TRUE(LoadSettings(kSettingsPath).notices.empty());
}

TEST_F(OptionsPage, ADamagedFileGivesTheDefaultsAndANoticeAndTheGameStarts) {
  std::ofstream(kSettingsPath) << "\x01\x02 this is not a settings file\nvolume = 3\n";
  Open();
  EXPECT_EQ(form->settings, TGameSettings{});
  EXPECT_TRUE(HasMessageStarting("Файл настроек повреждён"));
  EXPECT_TRUE(form->timerEnabled);
  form->Timer1Timer();
  EXPECT_EQ(File().rfind("\x01\x02", 0), 0u) << "the start leaves the player's file as it was";
}

TEST_F(OptionsPage, ThePageAndTheKeysChangeTheOptionsAndTheFileKeepsThem) {
  Open();
  form->paused = 1;
  informer->menuPage = kPageStarMap;
  Click(20, 137);  // "Настройки"
  EXPECT_EQ(informer->menuPage, kPageOptions);
  Click(20, 37);  // "Без звука"
  EXPECT_TRUE(form->settings.mute);
  form->Timer1Timer();
  ASSERT_NE(Row(kCmdMute), nullptr);
  EXPECT_EQ(Row(kCmdMute)->marked, 1) << "the row shows the option";
  Click(145, 17);  // volume " - "
  Click(145, 17);
  EXPECT_EQ(form->settings.volume, 80);
  Click(20, 57);  // "Полный экран"
  EXPECT_TRUE(host.fullscreen);
  EXPECT_EQ(Press(vkReturn, ssAlt), 0);  // Alt+Enter: back to a window
  EXPECT_FALSE(host.fullscreen);
  EXPECT_EQ(Press(vkF11), 0);
  EXPECT_TRUE(host.fullscreen);
  Press(vkF3);
  Click(20, 117);  // "Клавиши разработчика"
  EXPECT_FALSE(form->settings.designerKeys);
  Click(20, 147);  // "Назад"
  EXPECT_EQ(informer->menuPage, kPageStarMap);

  TGameSettings expected;
  expected.mute = true;
  expected.volume = 80;
  expected.fullscreen = true;
  expected.diagnostics = false;
  expected.designerKeys = false;
  EXPECT_EQ(LoadSettings(kSettingsPath).settings, expected);

  // The next start takes them up again, fullscreen included.
  Open();
  EXPECT_EQ(form->settings, expected);
  EXPECT_TRUE(host.fullscreen);
}

TEST_F(OptionsPage, AFailedWriteIsShownAndTheOptionStillHolds) {
  Open();
  const std::string before = File();
  fs::create_directories(std::string(kSettingsPath) + ".tmp/blocker");
  form->OptionsCommand(kCmdMute);
  EXPECT_TRUE(form->settings.mute);
  EXPECT_TRUE(HasMessageStarting("ERROR настройки не записаны"));
  EXPECT_EQ(File(), before);
}

// "+" and "-" step the game speed among x1, x2 and x4 and stop at the ends;
// the options row goes round; the file keeps the speed for the next start.
TEST_F(OptionsPage, GameSpeedStepsOnPlusAndMinusAndTheRowAndIsKept) {
  Open();
  EXPECT_EQ(form->worldTicksPerFrame, 1);
  const struct {
    int key;
    int speed;
  } steps[] = {{vkPlus, 2}, {vkPlus, 4}, {vkPlus, 4}, {vkMinus, 2}, {vkMinus, 1}, {vkMinus, 1}, {vkPlus, 2}};
  for (const auto& step : steps) {
    EXPECT_EQ(Press(step.key), 0);
    EXPECT_EQ(form->settings.gameSpeed, step.speed);
    EXPECT_EQ(form->worldTicksPerFrame, step.speed);
  }
  EXPECT_TRUE(HasMessageStarting("Скорость игры x2"));
  form->paused = 1;
  informer->menuPage = kPageOptions;
  Click(20, 77);  // "Скорость игры x2"
  EXPECT_EQ(form->worldTicksPerFrame, 4);
  Click(20, 77);
  EXPECT_EQ(form->worldTicksPerFrame, 1);
  Click(20, 77);
  EXPECT_EQ(form->worldTicksPerFrame, 2);
  EXPECT_EQ(LoadSettings(kSettingsPath).settings.gameSpeed, 2);
  Open();
  EXPECT_EQ(form->worldTicksPerFrame, 2);
}

}  // namespace
