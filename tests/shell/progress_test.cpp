// The player's progress kept by the game: a level won headless is won again
// after the window is closed and the program started anew, "Продолжить"
// resumes a battle the window was closed in, a save of the player's in slot
// 0 is moved rather than overwritten, and a failed save is shown and leaves
// the previous one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "common/DConstants.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Errors.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {

namespace fs = std::filesystem;

// Player's planets: the condition that opens the neighbour of level 0.
constexpr int kPlayerPlanetsKind = 31;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorSink([this](const std::string& text) { errors.push_back(text); });
    InitGameUnits();
    Open();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    SetErrorSink(nullptr);
  }

  // The program starts: the game's units, then the window as the real
  // window makes it.
  void Open() {
    host = TNullHost{};
    form = std::make_unique<TForm1>(&host);
    form->keepsPlayerFiles = true;
    form->FormCreate();
  }
  // The window closes and the program ends; then it starts again.
  void Restart() {
    form->FormClose();
    form.reset();
    ShutdownGameUnits();
    InitGameUnits();
    Open();
  }
  TDLevels& levels() { return *form->levels; }
  TDLevel& desc(int slot) { return *levels().levelDescs[static_cast<std::size_t>(slot)]; }
  // Level 1 opens once level 0 has been won holding a planet; level 2 needs
  // a level nobody wins.
  void LinkLevels() {
    desc(1).condLevel[0] = 0;
    desc(1).condKind[0] = kPlayerPlanetsKind;
    desc(1).condValue[0] = 1;
    desc(2).condLevel[0] = 50;
    desc(2).condKind[0] = kPlayerPlanetsKind;
    desc(2).condValue[0] = 1;
  }
  void StartLevel(int level) {
    levels().battleActive = 1;
    levels().StartBattle(level, 1);
    form->continueLoads = 0;
  }
  int Ships() { return levels().field ? levels().field->flyers->CountMinusOne() + 1 : -1; }
  void Continue() {
    form->paused = 1;
    form->MainMenuCommand(kCmdContinue);
  }
  static bool HasMessageStarting(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.life > 0 && m.text.rfind(text, 0) == 0) return true;
    return false;
  }

  TScratchDir scratch;
  TNullHost host;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> errors;
};

TEST_F(ProgressTest, AWonLevelIsWonAfterTheWindowClosesAndTheGameStartsAgain) {
  LinkLevels();
  EXPECT_FALSE(desc(1).open);
  // The level has no condition the battle must meet: it is won at once,
  // celebrated, and the window returns to the star map.
  StartLevel(0);
  RunHeadlessTicks(*form, host, kReturnTicks + 10);
  ASSERT_FALSE(levels().battleActive);
  ASSERT_TRUE(desc(0).won);
  ASSERT_TRUE(desc(1).open);
  EXPECT_TRUE(FileExists("saves/save0.svs")) << "saved after the victory, before any close";

  Restart();
  EXPECT_TRUE(desc(0).won) << "the won level is won again at start-up";
  EXPECT_TRUE(desc(1).open) << "and its neighbour is open";
  EXPECT_FALSE(desc(2).open);
  EXPECT_FALSE(levels().battleActive) << "the game starts on the star map";
  EXPECT_TRUE(errors.empty()) << errors.front();

  // "Продолжить" takes up the same game: still the star map, still won.
  Continue();
  EXPECT_EQ(form->continueLoads, 0);
  EXPECT_FALSE(levels().battleActive);
  EXPECT_TRUE(desc(0).won);
  EXPECT_TRUE(desc(1).open);
}

TEST_F(ProgressTest, ABattleTheWindowClosedInIsResumedByContinue) {
  LinkLevels();
  StartLevel(0);
  informer->freezeWin = 1;  // not decided while the test runs
  RunHeadlessTicks(*form, host, 5);
  const int ships = Ships();
  ASSERT_GT(ships, 0);

  Restart();
  EXPECT_FALSE(levels().battleActive) << "the game opens on the star map";
  Continue();
  ASSERT_TRUE(levels().battleActive);
  EXPECT_EQ(levels().currentLevel, 0);
  EXPECT_EQ(Ships(), ships);
  EXPECT_EQ(informer->menuPage, kPageBattle);
}

TEST_F(ProgressTest, AWonBattleIsSavedWithoutItsBattleSoThatItIsNeverJudgedTwice) {
  StartLevel(0);
  // The victory is recorded; the return countdown runs.
  RunHeadlessTicks(*form, host, 3);
  ASSERT_GT(levels().returnCountdown, 0);
  ASSERT_TRUE(levels().battleActive);
  Restart();
  Continue();
  EXPECT_FALSE(levels().battleActive);
  EXPECT_TRUE(desc(0).won);
}

TEST_F(ProgressTest, LeavingABattleSavesTheProgress) {
  StartLevel(3);
  informer->freezeWin = 1;
  form->paused = 1;
  form->MainMenuCommand(kCmdLeaveBattle);
  EXPECT_FALSE(FileExists("saves/save0.svs"));
  RunHeadlessTicks(*form, host, 1);
  EXPECT_TRUE(FileExists("saves/save0.svs"));
}

TEST_F(ProgressTest, APlayersOwnSaveInSlotZeroIsMovedNotOverwritten) {
  struct Case {
    const char* what;
    std::vector<int> taken;  // slots 1..9 the player has used
    const char* movedTo;
  };
  const Case cases[] = {
      {"to the first free slot", {1, 2, 4}, "saves/save3.svs"},
      {"every slot taken: beside them", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "saves/save0-old.svs"},
  };
  for (const Case& c : cases) {
    form.reset();
    for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
    fs::remove_all("saves");
    fs::create_directories("saves");
    // Saves made before the game kept the player's progress.
    const std::string mine = "a save of the player's own";
    std::ofstream("saves/save0.svs", std::ios::binary) << mine;
    for (int n : c.taken) std::ofstream("saves/save" + std::to_string(n) + ".svs") << "taken " << n;
    Open();
    form->FormClose();
    EXPECT_EQ(Bytes(c.movedTo), mine) << c.what;
    for (int n : c.taken)
      EXPECT_EQ(Bytes("saves/save" + std::to_string(n) + ".svs"), "taken " + std::to_string(n)) << c.what;
    EXPECT_NE(Bytes("saves/save0.svs"), mine) << c.what << ": slot 0 holds the game's own save";
    EXPECT_TRUE(HasMessageStarting("Ваше сохранение из слота 0 перенесено")) << c.what;

    // From then on slot 0 is the game's: it is rewritten in place.
    Open();
    const std::string movedBefore = Bytes(c.movedTo);
    form->FormClose();
    EXPECT_EQ(Bytes(c.movedTo), movedBefore) << c.what;
    EXPECT_FALSE(FileExists("saves/save0-old-2.svs")) << c.what;
  }
}

TEST_F(ProgressTest, AFailedSaveIsShownAndTheOneBeforeStays) {
  StartLevel(0);
  RunHeadlessTicks(*form, host, kReturnTicks + 10);
  ASSERT_TRUE(FileExists("saves/save0.svs"));
  const std::string before = Bytes("saves/save0.svs");
  // The temporary file of the next save cannot be made.
  fs::create_directories("saves/save0.svs.tmp/blocker");

  StartLevel(1);
  informer->freezeWin = 1;
  form->paused = 1;
  form->MainMenuCommand(kCmdLeaveBattle);
  RunHeadlessTicks(*form, host, 1);
  EXPECT_TRUE(HasMessageStarting("ERROR автосохранение не записано")) << "shown in the panel during play";
  EXPECT_EQ(Bytes("saves/save0.svs"), before);

  form->FormClose();
  ASSERT_FALSE(errors.empty()) << "at the close the failure goes to the error box";
  EXPECT_EQ(errors.back().rfind("Автосохранение не записано", 0), 0u);
  EXPECT_EQ(Bytes("saves/save0.svs"), before);
}

TEST_F(ProgressTest, ContinuePrefersAPlayersSaveNewerThanTheProgressSlot) {
  LinkLevels();
  StartLevel(0);
  RunHeadlessTicks(*form, host, kReturnTicks + 10);
  ASSERT_TRUE(desc(1).open);
  // The player then saves a battle of level 1 in slot 4.
  StartLevel(1);
  informer->freezeWin = 1;
  form->SaveToSlot(4);
  fs::last_write_time("saves/save0.svs", fs::file_time_type::clock::now() - std::chrono::seconds(60));
  form.reset();
  ShutdownGameUnits();
  InitGameUnits();
  Open();
  EXPECT_EQ(form->ResumeSlot(), 4);
  Continue();
  EXPECT_TRUE(levels().battleActive);
  EXPECT_EQ(levels().currentLevel, 1);
}

TEST_F(ProgressTest, HeadlessWindowsLeaveThePlayersFilesAlone) {
  form.reset();
  fs::remove_all("saves");
  fs::remove(kSettingsPath);
  host = TNullHost{};
  form = std::make_unique<TForm1>(&host);
  form->FormCreate();  // keepsPlayerFiles stays off
  StartLevel(0);
  RunHeadlessTicks(*form, host, kReturnTicks + 10);
  form->FormClose();
  EXPECT_FALSE(fs::exists("saves/save0.svs"));
  EXPECT_FALSE(fs::exists(kSettingsPath));
}

}  // namespace
