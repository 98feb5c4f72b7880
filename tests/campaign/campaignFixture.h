/*
 * Builds a small campaign around each test and takes it down again. The scratch folder and the
 * levels are members, so they exist before SetUp, which then prepares the shared globals: the
 * informer, the notice text, the top menu and the achievements. A test usually writes conditions
 * or counters, starts a battle and ticks the controller until it is left. TearDown deletes the
 * globals this fixture created and puts the earlier achievements back.
 */
#pragma once
// A campaign in a scratch working directory: the game's files ("../_levels/")
// go to a temporary folder, the star map holds 111 empty descriptors, and the
// informer, the notice text, the top menu and the game achievements exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "campaign/DAchievements.h"
#include "campaign/DGAchs.h"
#include "controller/DLevels.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradeCatalogue.h"

// Runs the test inside <temp>/play with an empty <temp>/_levels beside it.
class TScratchDir {
 public:
  TScratchDir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/zemtar_campaignXXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    root_ = made ? made : "/tmp";
    std::filesystem::create_directories(root_ / "play");
    std::filesystem::create_directories(root_ / "_levels");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "play");
  }
  ~TScratchDir() {
    // Step out first, or the process would be left in a working directory that no longer exists.
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // A copy would restore the path and delete the folder a second time.
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  std::filesystem::path levelsDir() const { return root_ / "_levels"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path old_;
};

class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    FillUpgradeCatalogue();
    FillCounterKindNames();
    FillGameAchievementTable();
    if (!screenText) {
      screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
      ownScreenText_ = true;
    }
    for (auto& line : screenText->lines) line.text.clear();
    if (!topMenu) {
      topMenu = new TMenuTop();
      ownTopMenu_ = true;
    }
    topMenu->HideVictoryButton();
    informer->ResetAll();
    informer->playerSide = 1;
    informer->aiLevel = 3;
    informer->battleLost = 0;
    informer->cameraMoving = 0;
    // Only the number of messages is kept: TearDown restores the list's size with blank entries,
    // not its texts.
    savedMessages_ = informer->messages.size();
    informer->messages.assign(4000, TDInfTextR{});
    savedAchs_ = std::move(gameAchs);
    gameAchs = std::make_unique<TGAchs>();
    SetRandomSeed(11);
    for (int i = 0; i < kLevelSlots; ++i) levels->levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);
  }
  void TearDown() override {
    // Released by hand while the menu and the notice text still exist; as a member it would
    // outlast them.
    levels.reset();
    gameAchs = std::move(savedAchs_);
    informer->messages.assign(savedMessages_, TDInfTextR{});
    if (ownTopMenu_) {
      delete topMenu;
      topMenu = nullptr;
    }
    if (ownScreenText_) {
      delete screenText;
      screenText = nullptr;
    }
  }

  TDLevel& desc(int slot) { return *levels->levelDescs[static_cast<size_t>(slot)]; }
  // Sets condition j of descriptor `slot`.
  void Cond(int slot, int j, int level, int kind, int value) {
    desc(slot).condLevel[static_cast<size_t>(j)] = level;
    desc(slot).condKind[static_cast<size_t>(j)] = kind;
    desc(slot).condValue[static_cast<size_t>(j)] = value;
  }
  void Start(int level = 0) {
    levels->battleActive = 1;
    levels->StartBattle(level, 1);
  }
  // Ticks of the controller until the battle is left; at most `limit`.
  int TicksUntilLeft(int limit) {
    int n = 0;
    while (levels->battleActive && n < limit) {
      levels->CheckVictory();
      ++n;
    }
    // A result equal to the limit is ambiguous: the battle may still run or may have ended on that
    // very tick, so check battleActive too.
    return n;
  }
  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }
  int Counter(int level, int kind) const { return levels->counters->ValueOr(level, kind, 0); }

  // Declared before levels, so the working directory is already switched when TDLevels is built
  // and is restored only after it is gone.
  TScratchDir scratch;
  std::unique_ptr<TDLevels> levels = std::make_unique<TDLevels>();

 private:
  bool ownScreenText_ = false;
  bool ownTopMenu_ = false;
  size_t savedMessages_ = 0;
  std::unique_ptr<TGAchs> savedAchs_;
};
