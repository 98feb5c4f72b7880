// The main menu's save slots driven through the window: save to a slot,
// load a slot, continue with the newest save, and a file error that leaves
// the game as it was. Runs in a fresh working directory with ../_levels/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/field.h"
#include "common/DConstants.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Errors.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"
#include "shell/card.h"

namespace fs = std::filesystem;

namespace {

class SaveSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("zemtar_slots_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "play");
    fs::create_directories(root_ / "_levels");
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "play");
    InitGameUnits();
    SetErrorSink([this](const std::string& text) { errors.push_back(text); });
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    // The star map the saves write beside themselves.
    for (int i = 0; i < kLevelSlots; ++i)
      if (!levels().levelDescs[static_cast<size_t>(i)])
        levels().levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);
    mainMenu->ScanSlots();
    // The window opens on the star map: start a battle as its click does,
    // with judgement frozen so that it is not decided while the test runs.
    levels().battleActive = 1;
    levels().StartBattle(0, 1);
    informer->freezeWin = 1;
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    SetErrorSink(nullptr);
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  TDLevels& levels() { return *form->levels; }
  int Ships() const { return form->levels->field ? form->levels->field->flyers->CountMinusOne() + 1 : -1; }
  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }
  // The slot button as the radio group reports it: group index slot + 1.
  void Command(int command, int slot) {
    form->paused = 1;
    mainMenu->clickedValue = slot + 1;
    form->MainMenuCommand(command);
  }
  static void Age(const std::string& path, int secondsAgo) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> errors;
  fs::path root_;

 private:
  fs::path oldCwd_;
};

}  // namespace

TEST_F(SaveSlotsTest, SaveToASlotThenLoadItBack) {
  ASSERT_TRUE(levels().field);
  const int ships = Ships();
  ASSERT_GT(ships, 0);
  EXPECT_EQ(mainMenu->slotState[3], "No");
  Command(kCmdSaveSlot, 3);
  EXPECT_TRUE(FileExists("saves/save3.svs"));
  EXPECT_EQ(form->paused, 0);
  EXPECT_EQ(mainMenu->slotState[3], "Ok") << "the slot list is read again after a save";

  // The battle changes, then the slot brings it back.
  levels().field->flyers->ClearAll();
  form->selectedPlanet = 2;
  form->continueLoads = 1;
  Command(kCmdLoadSlot, 3);
  ASSERT_TRUE(levels().field);
  EXPECT_EQ(Ships(), ships);
  EXPECT_EQ(form->continueLoads, 0);
  EXPECT_EQ(form->paused, 0);
  EXPECT_EQ(form->selectedPlanet, -1);
  EXPECT_EQ(informer->menuPage, kPageBattle);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveSlotsTest, ContinueLoadsTheNewestSlotOnlyOnce) {
  Command(kCmdSaveSlot, 0);
  Command(kCmdSaveSlot, 2);
  Command(kCmdSaveSlot, 5);
  Age("saves/save0.svs", 300);
  Age("saves/save2.svs", 100);
  Age("saves/save5.svs", 200);

  levels().field->flyers->ClearAll();
  form->continueLoads = 1;
  Command(kCmdContinue, -1);
  EXPECT_TRUE(HasMessage("сохранение номер 2"));
  EXPECT_GT(Ships(), 0);
  EXPECT_EQ(form->continueLoads, 0);
  EXPECT_EQ(form->paused, 0);

  // Cleared: the command only closes the menu.
  levels().field->flyers->ClearAll();
  Command(kCmdContinue, -1);
  EXPECT_EQ(Ships(), 0);
  EXPECT_EQ(form->paused, 0);
}

TEST_F(SaveSlotsTest, ContinueWithNothingNewerThanSlotZeroResumesSlotZero) {
  // Slot 0 is the game's progress slot: when no save of the player is
  // newer, it is the game to go on with.
  Command(kCmdSaveSlot, 0);
  Command(kCmdSaveSlot, 4);
  Age("saves/save4.svs", 500);
  levels().field->flyers->ClearAll();
  form->continueLoads = 1;
  Command(kCmdContinue, -1);
  EXPECT_TRUE(HasMessage("сохранение номер 0"));
  EXPECT_GT(Ships(), 0);
  EXPECT_EQ(form->continueLoads, 0);
  EXPECT_EQ(form->paused, 0);
}

TEST_F(SaveSlotsTest, ContinueWithoutAnySaveOnlyClosesTheMenu) {
  levels().field->flyers->ClearAll();
  form->continueLoads = 1;
  Command(kCmdContinue, -1);
  EXPECT_EQ(Ships(), 0);
  EXPECT_EQ(form->continueLoads, 1);
  EXPECT_EQ(form->paused, 0);
}

TEST_F(SaveSlotsTest, AFileErrorIsShownAndTheGameGoesOn) {
  Command(kCmdSaveSlot, 6);
  informer->menuPage = kPageLoad;
  mainMenu->SetPage(kPageLoad);
  fs::remove("saves/save6.svs");  // gone after the list was made
  const TField* before = levels().field.get();
  const int ships = Ships();
  form->paused = 1;
  // The slot's button on the load page: menu (270, 160), slot 6 at y 15 * 6 + 20.
  form->pb1MouseUp(mbLeft, 0, 270 + 20, 160 + 15 * 6 + 20 + 5);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("saves/save6.svs"), std::string::npos);
  EXPECT_EQ(levels().field.get(), before);
  EXPECT_EQ(Ships(), ships);
  // The next tick runs as usual.
  form->Timer1Timer();
}

// A load that would take a victory away says which and asks; confirmed, the
// game it replaces is written to "до загрузки" first, and that entry of the
// load page brings the victory back. A "до загрузки" that cannot be
// written loads nothing.
TEST_F(SaveSlotsTest, ALoadThatTakesVictoriesAwayAsksAndCanBeUndone) {
  Command(kCmdSaveSlot, 2);  // before any victory
  // The level has no conditions: judged, it is won.
  informer->freezeWin = 0;
  for (int i = 0; i < 3; ++i) form->Timer1Timer();
  ASSERT_EQ(levels().levelDescs[0]->won, 1);
  const std::string before = mainMenu->BeforeLoadPath();

  Command(kCmdLoadSlot, 2);
  ASSERT_EQ(form->loadGuardOpen, 1);
  TCard card;
  ASSERT_TRUE(form->CardShown(card));
  EXPECT_EQ(card.lines[0], "В этом сохранении нет победы на уровне 1: она будет потеряна.");
  EXPECT_EQ(levels().levelDescs[0]->won, 1) << "nothing is loaded while the game asks";
  form->LoadGuardCommand(TForm1::kLoadGuardCancel);
  EXPECT_EQ(levels().levelDescs[0]->won, 1);
  EXPECT_FALSE(FileExists(before));

  // A full disk: "до загрузки" cannot be written, so nothing is loaded.
  Command(kCmdLoadSlot, 2);
  SimulateFullDisk(0);
  form->LoadGuardCommand(TForm1::kLoadGuardLoad);
  SimulateFullDisk(-1);
  EXPECT_EQ(levels().levelDescs[0]->won, 1);
  bool said = false;
  for (const auto& m : informer->messages)
    said = said || m.text.rfind("ERROR игра не сохранена перед загрузкой, загрузка отменена", 0) == 0;
  EXPECT_TRUE(said);
  EXPECT_FALSE(FileExists(before));

  // Confirmed on the card: the older save is loaded, the victory kept.
  Command(kCmdLoadSlot, 2);
  ASSERT_TRUE(form->CardShown(card));
  const TCardLayout l = LayOutCard(card, form->backBuffer->Canvas(), screenWidth, screenHeight, form->CardScale());
  ASSERT_EQ(card.buttons[0].caption, "Загрузить");
  form->pb1MouseUp(mbLeft, 0, (l.buttons[0].left + l.buttons[0].right) / 2, (l.buttons[0].top + l.buttons[0].bottom) / 2);
  EXPECT_EQ(form->loadGuardOpen, 0);
  EXPECT_EQ(levels().levelDescs[0]->won, 0) << "the older save is loaded";
  ASSERT_TRUE(FileExists(before));

  // The load page offers it; taken, the victory is back, with no question.
  mainMenu->SetPage(kPageLoad);
  bool offered = false;
  for (const auto& item : mainMenu->items)
    if (const auto* radio = dynamic_cast<const TMenuItemRadio*>(item.get()))
      for (const auto& b : radio->buttons) offered = offered || b->caption.rfind("до загрузки", 0) == 0;
  EXPECT_TRUE(offered);
  Command(kCmdLoadBeforeLoad, 0);
  EXPECT_EQ(form->loadGuardOpen, 0);
  EXPECT_EQ(levels().levelDescs[0]->won, 1);
  EXPECT_TRUE(errors.empty());
}
