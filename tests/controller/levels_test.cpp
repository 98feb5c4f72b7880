// The level controller: starting, restarting and leaving a battle, the
// per-tick judgement and the opponent it runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "controller/DLevels.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFactory.h"

namespace {

// Drives one level controller by hand: Start opens a battle on a freshly generated field, and each
// later CheckVictory call plays one tick of judgement. The informer and screenText globals carry
// state between controller and assertions, so SetUp brings them to a known start and TearDown
// undoes what outlives a test. The first tick after a start creates the opponent and later ticks
// step it, which is why many tests count calls. Start must come before CheckVictory, as there is
// no field until then.
class LevelsTest : public ::testing::Test {
 protected:
  // Level files of the campaign must not be found: these battles are new
  // random fields.
  TScratchDir scratch_;
  void SetUp() override {
    EnsureInformer();
    FillUpgradeCatalogue();
    // screenText may already exist from other tests in the same program. The flag makes TearDown
    // delete it only when this fixture created it.
    if (!screenText) {
      screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
      ownScreenText_ = true;
    }
    for (auto& line : screenText->lines) line.text.clear();
    informer->playerSide = 1;
    informer->aiLevel = 3;
    informer->battleLost = 0;
    informer->battleWon = 0;
    informer->freezeWin = 0;
    for (auto& m : informer->messages) m.text.clear();
    // Room for every message of a battle start.
    savedMessages_ = informer->messages.size();
    informer->messages.resize(2000);
    // A fixed seed gives the random fields the same layout from run to run.
    SetRandomSeed(11);
  }
  // The controller goes first, while the message list and screen text it was used with still
  // exist.
  void TearDown() override {
    levels.reset();
    informer->messages.resize(savedMessages_);
    if (ownScreenText_) {
      delete screenText;
      screenText = nullptr;
    }
  }
  // Starts the level's battle; unless told otherwise the level gets a
  // condition (100000 enemy ships destroyed) that keeps it undecided.
  void Start(int level = 0, bool undecided = true) {
    // Replacing the descriptor drops whatever conditions the level had. The one new condition sits
    // in the level's own descriptor and names that same level, so it is required for the victory
    // and keeps a battle from being won in its first tick.
    if (undecided) {
      auto& d = levels->levelDescs[static_cast<size_t>(level)];
      d = std::make_unique<TDLevel>(level);
      d->condLevel[0] = level;
      d->condKind[0] = 7;
      d->condValue[0] = 100000;
    }
    levels->battleActive = 1;
    levels->StartBattle(level, 1);
  }
  // Compares whole texts, so a message with extra blanks or a number appended does not match.
  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }

  // Built with the fixture, hence before SetUp runs, and after scratch_, because members are
  // initialised in order of declaration.
  std::unique_ptr<TDLevels> levels = std::make_unique<TDLevels>();

 private:
  bool ownScreenText_ = false;
  size_t savedMessages_ = 0;
};

TEST_F(LevelsTest, CreatedEmpty) {
  EXPECT_EQ(levels->currentLevel, -1);
  EXPECT_FALSE(levels->field);
  EXPECT_FALSE(levels->battleActive);
  EXPECT_FALSE(levels->victoryPrepared);
  // The table has its 50 rows from the start; an unused row is marked by upgradeSlot -1, not by
  // being absent.
  ASSERT_EQ(levels->victoryTable.size(), 50u);
  for (const auto& e : levels->victoryTable) EXPECT_EQ(e.upgradeSlot, -1);
}

TEST_F(LevelsTest, StartBattleBuildsANewRandomField) {
  // Leftovers of an earlier battle, set to values the start must overwrite; without them the
  // checks below could pass on defaults.
  informer->menuPage = 1;
  informer->battleLost = 1;
  informer->battleWon = 1;
  informer->freezeWin = 1;
  levels->returnCountdown = 40;
  Start(0);
  ASSERT_TRUE(levels->field);
  EXPECT_EQ(levels->currentLevel, 0);
  EXPECT_EQ(informer->menuPage, 4);
  EXPECT_FALSE(informer->battleLost);
  EXPECT_FALSE(informer->battleWon);
  EXPECT_FALSE(informer->freezeWin);
  EXPECT_EQ(informer->victoryClaim, -1);
  EXPECT_EQ(levels->returnCountdown, 0);
  EXPECT_FALSE(levels->victoryPrepared);
  EXPECT_FALSE(levels->computerStarted);
  EXPECT_TRUE(HasMessage("создание нового уровня"));
  EXPECT_TRUE(HasMessage("fieldStatePrepare init"));
  bool announced = false;
  for (const auto& line : screenText->lines)
    announced |= line.text == "Битва началась ... " && line.colour == RGB(255, 0, 0) && line.life > 0;
  EXPECT_TRUE(announced);
  // The start rules of the registry and the battle clock.
  const TUpgradesAll& reg = *levels->field->upgrades;
  // (A kind whose class is not in the game yet cannot be created.)
  for (const int kind : {8, 15, 34, 73, 17})
    EXPECT_EQ(reg.FindKindOfPlanet(kind, -1) >= 0, MakeUpgrade(kind) != nullptr) << kind;
  // Kind 2 is held per planet, so the lookup takes the planet's index where the battle-wide kinds
  // above take -1. The hits must equal the capturable planets, or be 0 when kind 2 has no class.
  int captureRules = 0, capturable = 0;
  for (int p = 0; p < kPlanetCount; ++p) {
    capturable += (*levels->field->planets)[p].capturable;
    captureRules += reg.FindKindOfPlanet(2, p) >= 0;
  }
  EXPECT_GT(capturable, 0);
  EXPECT_EQ(captureRules, MakeUpgrade(2) ? capturable : 0);
  // The unlockable table is set up afresh.
  EXPECT_EQ(informer->unlockable[1], 4);
}

TEST_F(LevelsTest, OpponentCreatedOnFirstJudgementThenStepped) {
  informer->aiLevel = 6;
  Start();
  levels->CheckVictory();
  ASSERT_TRUE(levels->computerStarted);
  ASSERT_TRUE(levels->computerPlayer);
  const TDArtInt& ai = *levels->computerPlayer;
  EXPECT_EQ(ai.mode, 6);
  // The player has side 1 from SetUp, so the opponent gets the other side.
  EXPECT_EQ(ai.side, 2);
  EXPECT_EQ(ai.field, levels->field.get());
  EXPECT_EQ(ai.delay, 0);  // the creating tick does not step it
  levels->CheckVictory();
  EXPECT_EQ(ai.delay, 3);
  // The call before made the first step, so these three are steps two to four.
  for (int i = 0; i < 3; ++i) levels->CheckVictory();
  EXPECT_EQ(ai.stage, 1);  // first action at the fourth step
}

TEST_F(LevelsTest, RestartGivesANewFieldAndANewOpponent) {
  Start();
  // The first call creates an opponent and the other four step it, so one surviving the restart
  // would show below.
  for (int i = 0; i < 5; ++i) levels->CheckVictory();
  levels->returnCountdown = 70;  // restarting ends a running countdown
  Start();
  EXPECT_NE(levels->field.get(), nullptr);
  EXPECT_FALSE(levels->computerStarted);
  EXPECT_FALSE(levels->computerPlayer);
  EXPECT_EQ(levels->returnCountdown, 0);
  levels->CheckVictory();
  ASSERT_TRUE(levels->computerPlayer);
  // The opponent refers to its field by address; one kept across the restart would still point at
  // the replaced field.
  EXPECT_EQ(levels->computerPlayer->field, levels->field.get());
  EXPECT_EQ(levels->computerPlayer->delay, 0);
}

TEST_F(LevelsTest, FrozenBattleNeitherEndsNorMovesTheOpponent) {
  Start();
  informer->freezeWin = 1;
  // A pending defeat would end the battle at the next tick; the freeze has to hold it back as
  // well.
  informer->battleLost = 1;
  for (int i = 0; i < 10; ++i) levels->CheckVictory();
  EXPECT_TRUE(levels->battleActive);
  EXPECT_FALSE(levels->computerStarted);
}

TEST_F(LevelsTest, LostBattleLeavesAndTheNextStartsUndecided) {
  Start(3);
  // Creates the opponent, so that its removal after the defeat is really tested.
  levels->CheckVictory();
  informer->battleLost = 1;
  levels->CheckVictory();
  EXPECT_FALSE(levels->battleActive);
  EXPECT_FALSE(levels->field);
  EXPECT_FALSE(levels->computerPlayer);
  EXPECT_FALSE(levels->computerStarted);
  EXPECT_EQ(levels->currentLevel, -1);
  EXPECT_EQ(informer->menuPage, 1);
  Start(3);
  EXPECT_FALSE(informer->battleLost);
  levels->CheckVictory();
  EXPECT_TRUE(levels->battleActive);
  EXPECT_TRUE(levels->computerStarted);
}

TEST_F(LevelsTest, UndecidedBattleStaysUndecided) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "the condition upgrade is not in the game yet";
  Start();
  for (int i = 0; i < 300; ++i) levels->CheckVictory();
  EXPECT_FALSE(informer->battleWon);
  EXPECT_TRUE(levels->battleActive);
  EXPECT_TRUE(levels->victoryPrepared);
  // The start sets the claim to -1 and the evaluation moves it to 0, which shows that the
  // judgement did run.
  EXPECT_EQ(informer->victoryClaim, 0);
}

TEST_F(LevelsTest, BattleWithoutConditionsIsWonInItsFirstEvaluation) {
  Start(4, false);
  levels->CheckVictory();
  EXPECT_TRUE(informer->battleWon);
  EXPECT_EQ(informer->victoryClaim, 0);
  // The winning tick only marks the victory; the countdown is set by the call after it.
  EXPECT_EQ(levels->returnCountdown, 0);
}

TEST_F(LevelsTest, WonBattleReturnsAfterTheCountdown) {
  Start();
  levels->CheckVictory();
  informer->battleWon = 1;
  levels->CheckVictory();
  EXPECT_EQ(levels->returnCountdown, 100);
  EXPECT_TRUE(HasMessage("ПОБЕДА !!!"));
  const int delayBefore = levels->computerPlayer->delay;
  // The countdown stands at 100, so 99 calls leave the battle open and the next one closes it.
  for (int i = 0; i < 99; ++i) levels->CheckVictory();
  EXPECT_TRUE(levels->battleActive);
  EXPECT_EQ(levels->computerPlayer->delay, delayBefore);  // the opponent rests
  levels->CheckVictory();
  EXPECT_FALSE(levels->battleActive);
  EXPECT_FALSE(levels->field);
  EXPECT_EQ(levels->returnCountdown, 0);
  EXPECT_FALSE(levels->victoryPrepared);
}

TEST_F(LevelsTest, LeavingDuringTheCountdownEndsIt) {
  Start();
  levels->returnCountdown = 60;
  levels->LeaveBattle();
  EXPECT_EQ(levels->returnCountdown, 0);
  Start();
  EXPECT_EQ(levels->returnCountdown, 0);
}

TEST_F(LevelsTest, FocusViewOnPlayerTakesTheLastPlayerShip) {
  Start();
  TField& f = *levels->field;
  // Removes the ships the battle started with; a player ship among them could otherwise be chosen.
  f.flyers->ClearAll();
  TPlanets& planets = *f.planets;
  planets[4].posX = 100.5f;  // halves round to even
  planets[4].posY = 201.5f;
  planets[9].posX = 700.4f;
  planets[9].posY = 33.6f;
  const int a = f.flyers->LaunchAt(9, planets);
  const int b = f.flyers->LaunchAt(4, planets);
  const int c = f.flyers->LaunchAt(9, planets);
  (*f.flyers)[a].side = 1;
  (*f.flyers)[b].side = 1;
  (*f.flyers)[c].side = 2;  // not the player's
  informer->cameraMoving = 0;
  // Ship c comes last but is on side 2, so b at planet 4 is taken: 100.5 becomes 100 and 201.5
  // becomes 202.
  levels->FocusViewOnPlayer();
  EXPECT_TRUE(informer->cameraMoving);
  EXPECT_EQ(informer->cameraTargetX, 100);
  EXPECT_EQ(informer->cameraTargetY, 202);
  (*f.flyers)[b].planet = -1;  // in flight
  // With b off any planet the choice falls back to a at planet 9: 700.4 becomes 700 and 33.6
  // becomes 34.
  levels->FocusViewOnPlayer();
  EXPECT_EQ(informer->cameraTargetX, 700);
  EXPECT_EQ(informer->cameraTargetY, 34);
}

TEST_F(LevelsTest, ApplyLevelUpgradeReusesTheExistingOne) {
  if (!MakeUpgrade(17)) GTEST_SKIP() << "the battle clock is not in the game yet";
  Start();
  TUpgradesAll& reg = *levels->field->upgrades;
  const int slot = reg.FindKindOfPlanet(17, -1);
  ASSERT_GE(slot, 0);
  const int held = reg.CountMinusOne();
  levels->ApplyLevelUpgrade(17);
  EXPECT_EQ(reg.FindKindOfPlanet(17, -1), slot);
  EXPECT_EQ(reg.CountMinusOne(), held);
}

TEST_F(LevelsTest, EnsureVictoryUpgradeSharesEqualConditions) {
  if (!MakeUpgrade(26)) GTEST_SKIP() << "the battle timer condition is not in the game yet";
  Start();
  const int a = levels->EnsureVictoryUpgrade(26, 120, 1);
  ASSERT_GE(a, 0);
  EXPECT_EQ(levels->field->upgrades->At(a)->param, 120);
  EXPECT_EQ(levels->field->upgrades->At(a)->param2, 1);
  // The third argument takes no part in the comparison: 120 with 0 finds the upgrade made for 120
  // with 1, while a goal of 60 gets its own.
  EXPECT_EQ(levels->EnsureVictoryUpgrade(26, 120, 0), a);
  EXPECT_NE(levels->EnsureVictoryUpgrade(26, 60, 0), a);
  EXPECT_EQ(levels->EnsureVictoryUpgrade(69, 1, 0), -1);  // no class
}

}  // namespace
