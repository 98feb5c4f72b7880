// The level controller's judgement of a battle: the victory table built from
// the star map, the evaluation with secret-level conditions and the claim
// button, the countdown defeat, and what a victory records and unlocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "common/sharedState.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFactory.h"

namespace {

// A condition that no short test reaches: 100000 enemy ships destroyed.
constexpr int kFarKind = 7;
constexpr int kFarGoal = 100000;

// Cond takes the descriptor, the condition's index in it, the level it names, the kind and the
// goal. Rows follow descriptor order, so descriptors 0, 0, 4 and 6 fill rows 0 to 3, and row 4
// stays free because descriptor 7 names level 3.
TEST_F(CampaignTest, TableCollectsEveryConditionNamingTheLevel) {
  if (!MakeUpgrade(25) || !MakeUpgrade(26)) GTEST_SKIP() << "condition upgrades missing";
  Cond(0, 0, 0, 7, 30);   // own condition
  Cond(0, 1, 0, 8, 29);   // own grant: no upgrade, never tested
  Cond(4, 2, 0, 7, 30);   // another level's prerequisite, same kind and goal
  Cond(6, 0, 0, 12, 90);  // a secret level's prerequisite: optional
  desc(6).hidden = 1;
  Cond(7, 0, 3, 7, 5);    // names another level: not collected
  Start(0);
  levels->CheckVictory();
  ASSERT_TRUE(levels->victoryPrepared);
  const auto& t = levels->victoryTable;
  EXPECT_EQ(t[0].kind, 7);
  EXPECT_EQ(t[0].goal, 30);
  EXPECT_FALSE(t[0].optional);
  EXPECT_EQ(t[1].kind, 8);
  EXPECT_EQ(t[1].upgradeSlot, -1);
  EXPECT_EQ(t[2].upgradeSlot, t[0].upgradeSlot);  // shared upgrade
  EXPECT_GE(t[0].upgradeSlot, 0);
  EXPECT_EQ(t[3].kind, 12);
  EXPECT_TRUE(t[3].optional);
  // A kind 12 condition is tested by an upgrade of kind 26, which takes the condition's goal as
  // its param.
  const TUpgradeBase* timer = levels->field->upgrades->At(t[3].upgradeSlot);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->kind, 26);
  EXPECT_EQ(timer->param, 90);
  EXPECT_EQ(timer->param2, 1);  // counting down
  EXPECT_EQ(t[4].upgradeSlot, -1);
  EXPECT_EQ(informer->victoryClaim, 0);
}

// A hidden level makes its conditions optional for other levels only. In its own battle they are
// required, so a failing one gives neither a victory nor a claim button.
TEST_F(CampaignTest, OwnSecretLevelsConditionsAreNotOptional) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  desc(5).hidden = 1;
  Cond(5, 0, 5, kFarKind, kFarGoal);
  Start(5);
  levels->CheckVictory();
  EXPECT_FALSE(levels->victoryTable[0].optional);
  EXPECT_FALSE(topMenu->hasVictoryButton);
  EXPECT_FALSE(informer->battleWon);
}

TEST_F(CampaignTest, MoreThanFiftyConditionsKeepTheFirstFifty) {
  // 11 descriptors with 5 conditions each name level 0: 55 conditions.
  for (int i = 10; i <= 20; ++i)
    for (int j = 0; j < 5; ++j) Cond(i, j, 0, 9, i * 10 + j);
  Start(0);
  levels->CheckVictory();
  // The overflow is reported and the battle goes on. Descriptors 10 to 19 fill the 50 rows and the
  // five conditions of descriptor 20 are dropped; the goals all differ, so the last row's goal
  // tells which condition it holds.
  EXPECT_TRUE(HasMessage("ERROR больше 50 vic."));
  EXPECT_EQ(levels->victoryTable.size(), 50u);
  EXPECT_EQ(levels->victoryTable[49].goal, 194);  // descriptor 19, condition 4
}

TEST_F(CampaignTest, FrozenBattleIsNeitherWonNorLost) {
  // No condition at all: an unfrozen battle would be won at once.
  Start(0);
  informer->freezeWin = 1;
  for (int i = 0; i < 10; ++i) levels->CheckVictory();
  EXPECT_FALSE(informer->battleWon);
  EXPECT_TRUE(levels->battleActive);
  EXPECT_FALSE(levels->computerStarted);
  informer->freezeWin = 0;
  // The freeze leaves nothing behind: the first tick without it evaluates the battle and wins it.
  levels->CheckVictory();
  EXPECT_TRUE(informer->battleWon);
}

// With no required condition open and an optional one failing, the victory is offered instead of
// given. The battle waits with the button shown until victoryClaim becomes 1; the next tick turns
// the claim into a win, and the one after it starts the countdown and takes the button away.
TEST_F(CampaignTest, FailingSecretConditionLeavesTheButtonToClaimTheVictory) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  desc(6).hidden = 1;
  Cond(6, 0, 0, kFarKind, kFarGoal);
  Start(0);
  for (int i = 0; i < 5; ++i) levels->CheckVictory();
  EXPECT_TRUE(topMenu->hasVictoryButton);
  EXPECT_FALSE(informer->battleWon);
  informer->victoryClaim = 1;  // the button was pressed
  levels->CheckVictory();
  EXPECT_TRUE(informer->battleWon);
  levels->CheckVictory();
  EXPECT_EQ(levels->returnCountdown, 100);
  EXPECT_FALSE(topMenu->hasVictoryButton);
}

// Both conditions read the same count of destroyed enemy ships, with goals 3 and 12. At 0 the
// required one fails and nothing is offered; at 3 only the optional one is open, so the button
// appears; at 12 both hold and the battle is won with no claim.
TEST_F(CampaignTest, AllConditionsWithTheSecretOnesWinWithoutTheButton) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  desc(6).hidden = 1;
  Cond(6, 0, 0, 7, 12);
  Cond(0, 0, 0, 7, 3);
  Start(0);
  levels->CheckVictory();
  EXPECT_FALSE(informer->battleWon);
  EXPECT_FALSE(topMenu->hasVictoryButton);  // the own condition does not hold
  informer->enemyShipsLost = 3;              // the own one holds now
  levels->CheckVictory();
  EXPECT_TRUE(topMenu->hasVictoryButton);
  EXPECT_FALSE(informer->battleWon);
  informer->enemyShipsLost = 12;
  levels->CheckVictory();
  EXPECT_TRUE(informer->battleWon);
  EXPECT_EQ(informer->victoryClaim, 0);
}

TEST_F(CampaignTest, FailingOwnConditionHidesNothingAndWinsNothing) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  Cond(0, 0, 0, kFarKind, kFarGoal);
  Start(0);
  for (int i = 0; i < 20; ++i) levels->CheckVictory();
  EXPECT_FALSE(topMenu->hasVictoryButton);
  EXPECT_FALSE(informer->battleWon);
  informer->victoryClaim = 1;  // no button to press: a claim wins nothing
  levels->CheckVictory();
  EXPECT_FALSE(informer->battleWon);
}

// The limit itself still counts as in time: with a goal of 100, time 100 wins and time 101 loses.
TEST_F(CampaignTest, CountdownPastItsGoalLosesAndRecordsNothing) {
  if (!MakeUpgrade(26)) GTEST_SKIP() << "timer condition missing";
  Cond(0, 0, 0, 12, 100);
  Start(0);
  informer->battleTime = 100;
  levels->CheckVictory();
  EXPECT_FALSE(informer->battleLost);
  EXPECT_TRUE(informer->battleWon);  // in time
  // Restarts before the tick that would process the victory, so that win leaves no counters
  // either.
  Start(0);
  informer->battleTime = 101;
  levels->CheckVictory();
  EXPECT_TRUE(informer->battleLost);
  EXPECT_FALSE(informer->battleWon);
  EXPECT_TRUE(levels->battleActive);
  // The tick that finds the time exceeded only marks the defeat; this one leaves the battle.
  levels->CheckVictory();
  EXPECT_FALSE(levels->battleActive);
  EXPECT_FALSE(levels->field);
  for (const auto& c : levels->counters->items) EXPECT_FALSE(c);
  // The next battle starts undecided.
  Start(0);
  EXPECT_FALSE(informer->battleLost);
  informer->battleTime = 5;
  levels->CheckVictory();
  EXPECT_TRUE(levels->battleActive);
  EXPECT_TRUE(informer->battleWon);
}

TEST_F(CampaignTest, VictoryRecordsTheBattleAndCelebrates) {
  if (!MakeUpgrade(26) || !MakeUpgrade(33)) GTEST_SKIP() << "condition upgrades missing";
  Cond(0, 0, 0, 11, 500);  // time limit
  Cond(0, 1, 0, 13, 0);    // planets to visit (none needed)
  // This condition names level 0, so it also belongs to the table of the battle below; its goal of
  // 0 keeps it from holding up the victory.
  Cond(1, 0, 0, 7, 0);     // level 1 opens with any kind-7 counter of level 0
  desc(0).mapX = 321;
  desc(0).mapY = 654;
  levels->counters->NewCounter(0, 11, 900);  // an earlier, slower win
  Start(0);
  TDInformer& inf = *informer;
  inf.battleTime = 140;
  inf.playerShipsBuilt = 10;
  inf.enemyShipsLost = 5;
  inf.maxShipPower = 12.34f;
  inf.shipsJoined = 2;
  levels->CheckVictory();
  ASSERT_TRUE(inf.battleWon);
  EXPECT_EQ(levels->returnCountdown, 0);
  levels->CheckVictory();
  EXPECT_EQ(levels->returnCountdown, 100);
  // For the battle time less is better, so 140 replaces 900; the ship counts are kept at their
  // highest instead.
  EXPECT_EQ(Counter(0, 11), 140);  // lowered
  EXPECT_EQ(Counter(0, 3), 10);
  EXPECT_EQ(Counter(0, 7), 5);
  EXPECT_EQ(Counter(0, 15), 2);
  // The ship power is stored in whole tenths: 12.34 gives 123.
  EXPECT_EQ(Counter(0, 16), 123);
  EXPECT_EQ(levels->counters->Find(0, 4), -1);  // zero values create nothing
  const int planets = levels->field->planets->CountPlayerPlanets();
  EXPECT_EQ(Counter(0, 31), planets);
  // Has to be read before the battle is left, because the field and its upgrades go with it.
  const int visited = levels->field->upgrades->At(levels->victoryTable[1].upgradeSlot)->GetValue(1);
  // Two points for each ship built, four for each enemy ship destroyed and one for each that
  // joined make 20 + 20 + 2 = 42; planets held add 100 each and planets visited 20 each.
  const int score = 2 * 10 + 4 * 5 + 2 + 100 * planets + 20 * visited;
  EXPECT_EQ(Counter(0, 5), score);
  EXPECT_TRUE(HasMessage("получено очков " + std::to_string(score)));
  // Counters under level -1 belong to the whole campaign and not to one level.
  EXPECT_EQ(Counter(-1, 1), 1);
  EXPECT_EQ(Counter(-1, 2), score);
  EXPECT_EQ(Counter(-1, 45), 9);
  // The star map and the achievements follow.
  EXPECT_TRUE(desc(0).won);
  EXPECT_TRUE(desc(1).open);
  EXPECT_EQ(gameAchs->ValueOf(0), 1);
  EXPECT_TRUE(std::filesystem::exists(scratch.levelsDir() / "achs.lvl"));
  EXPECT_TRUE(HasMessage("ПОБЕДА !!!"));
  int shown = 0;
  for (const auto& line : screenText->lines) shown += line.text == " ПОБЕДА ! " && line.life > 0;
  EXPECT_EQ(shown, 3);
  // The return pans the star map to the level.
  EXPECT_EQ(TicksUntilLeft(1000), 100);
  EXPECT_TRUE(informer->cameraMoving);
  EXPECT_EQ(informer->cameraTargetX, 321);
  EXPECT_EQ(informer->cameraTargetY, 654);
  EXPECT_EQ(informer->menuPage, 1);
}

TEST_F(CampaignTest, ReplayKeepsTheBestValuesAndCountsASecondVictory) {
  Start(0);
  informer->playerShipsBuilt = 30;
  EXPECT_EQ(TicksUntilLeft(1000), 102);  // won, processed, 100 ticks
  const int firstScore = Counter(0, 5);
  // The 30 ships built alone are worth 2 * 30 = 60 points.
  EXPECT_GE(firstScore, 60);
  Start(0);
  informer->playerShipsBuilt = 4;
  TicksUntilLeft(1000);
  // The second battle built 4 ships, which does not lower the stored 30.
  EXPECT_EQ(Counter(0, 3), 30);
  EXPECT_GE(Counter(0, 5), firstScore);  // recomputed from the kept values
  EXPECT_EQ(Counter(-1, 1), 2);
  EXPECT_TRUE(HasMessage("победы 2"));
}

// The parameter pairs an upgrade kind with the message a battle start writes when that upgrade is
// already granted.
class FuelGrant : public CampaignTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(FuelGrant, WonLevelGrantsTheTankToEveryLaterBattle) {
  const auto [kind, text] = GetParam();
  // In a kind 8 condition the goal is the number of the upgrade being granted, not an amount to
  // reach.
  Cond(0, 0, 0, 8, kind);
  Start(0);
  levels->CheckVictory();
  levels->CheckVictory();
  const TUpgradeDescriptor& u = UpgradeCatalogue[static_cast<size_t>(kind)];
  EXPECT_TRUE(HasMessage(" " + u.description));
  EXPECT_TRUE(HasMessage(" " + u.name));
  EXPECT_TRUE(HasMessage("Вы получили доступ к апгрейду!"));
  EXPECT_EQ(Counter(0, 8), kind);
  // The grant takes effect from the next start, so the battle that earned it does not carry the
  // text.
  EXPECT_FALSE(HasMessage(text));
  TicksUntilLeft(1000);
  // Another level first, then the one that gave the grant. The messages are cleared each time, so
  // the text found must come from that start.
  for (int later : {3, 0}) {
    for (auto& m : informer->messages) m.text.clear();
    Start(later);
    EXPECT_TRUE(HasMessage(text)) << later;
    if (MakeUpgrade(kind)) {
      EXPECT_GE(levels->field->upgrades->FindKindOfPlanet(kind, -1), 0);
    }
    bool offered = false;
    for (int i = 1; i <= 40; ++i) offered |= informer->unlocked[static_cast<size_t>(i)] == kind;
    // The granted kind must be on offer exactly when the unlockable table lists it; the lambda
    // searches that table over the same slots 1 to 40.
    EXPECT_EQ(offered, [&] {
      for (int i = 1; i <= 40; ++i)
        if (informer->unlockable[static_cast<size_t>(i)] == kind) return true;
      return false;
    }());
  }
}

INSTANTIATE_TEST_SUITE_P(Tanks, FuelGrant,
                         ::testing::Values(std::make_pair(29, "Топливо1"), std::make_pair(30, "Топливо2"),
                                           std::make_pair(31, "Топливо3")));

// The goal serves as an upgrade number, and 5000 has no catalogue entry to take a name or
// description from. The grant is still counted and the general message still appears.
TEST_F(CampaignTest, GrantOfAnUncataloguedKindIsRecordedWithoutTexts) {
  Cond(0, 0, 0, 8, 5000);  // from a damaged star map
  Start(0);
  levels->CheckVictory();
  levels->CheckVictory();
  EXPECT_EQ(Counter(0, 8), 5000);
  EXPECT_TRUE(HasMessage("Вы получили доступ к апгрейду!"));
}

TEST_F(CampaignTest, LeavingOrRestartingDuringTheCountdownEndsIt) {
  Start(0);
  levels->CheckVictory();
  levels->CheckVictory();
  ASSERT_EQ(levels->returnCountdown, 100);
  // Brings the countdown from 100 to 70, so the restart meets it half way.
  for (int i = 0; i < 30; ++i) levels->CheckVictory();
  Start(0);  // the main menu's restart
  EXPECT_EQ(levels->returnCountdown, 0);
  EXPECT_FALSE(informer->battleWon);
  levels->CheckVictory();
  levels->CheckVictory();
  ASSERT_EQ(levels->returnCountdown, 100);
  levels->LeaveBattle();  // the main menu's leave command
  EXPECT_EQ(levels->returnCountdown, 0);
  Start(2);
  EXPECT_EQ(levels->returnCountdown, 0);
  // Each victory was recorded when its countdown began, so cutting the countdown short loses none
  // and adds none.
  EXPECT_EQ(Counter(-1, 1), 2);  // the two victories, nothing more
}

TEST_F(CampaignTest, TheOpponentPlaysOnlyWhileTheBattleIsUndecided) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  Cond(0, 0, 0, 7, 1);
  Start(0);
  levels->CheckVictory();
  ASSERT_TRUE(levels->computerPlayer);
  levels->CheckVictory();
  const int delay = levels->computerPlayer->delay;
  EXPECT_GT(delay, 0);
  informer->enemyShipsLost = 1;
  levels->CheckVictory();  // won: the last step
  // Taken after the winning tick, since that tick may still step the opponent.
  const int afterWin = levels->computerPlayer->delay;
  // Twenty ticks stay well inside the 100 of the countdown, so the opponent still exists when its
  // delay is compared.
  for (int i = 0; i < 20; ++i) levels->CheckVictory();
  EXPECT_EQ(levels->computerPlayer->delay, afterWin);
}

TEST_F(CampaignTest, LevelAtPicksTheNearestLevelWithinThirtyUnits) {
  screenWidth = 500;
  screenHeight = 500;
  // Moves all levels out of reach, so that only the two placed below can be found.
  for (int i = 0; i < kLevelSlots; ++i) desc(i).mapX = desc(i).mapY = 5000;
  desc(7).mapX = 100;
  desc(7).mapY = 110;
  desc(3).mapX = 100;
  desc(3).mapY = 150;
  // The screen centre shows (viewX, viewY); scale 2 pixels per unit.
  EXPECT_EQ(levels->LevelAt(250, 250, 100, 130, 2.0), 3);  // a tie: the lower slot
  // Four pixels up are two units at scale 2: the point (100, 128) is 18 from level 7 and 22 from
  // level 3.
  EXPECT_EQ(levels->LevelAt(250, 250 - 2 * 2, 100, 130, 2.0), 7);
  // The limit is exclusive: at 30 units nothing is found, and one pixel to the left brings the
  // point half a unit nearer.
  EXPECT_EQ(levels->LevelAt(250, 250, 130, 110, 2.0), -1);     // exactly 30 away
  EXPECT_EQ(levels->LevelAt(250 - 1, 250, 130, 110, 2.0), 7);  // 29.5 away
}

TEST_F(CampaignTest, DebugListingNamesTheOpponentAndTheShips) {
  Start(0);
  // No tick has run since the start, so there is no opponent yet and the listing says so.
  levels->DumpBattleDebug();
  EXPECT_TRUE(HasMessage("AI не запущен"));
  bool lives = false;
  // rfind with position 0 can match at the beginning only, so this tests for a prefix and leaves
  // the rest of the line open.
  for (const auto& m : informer->messages) lives |= m.text.rfind("жизнь  ", 0) == 0;
  EXPECT_TRUE(lives);
  // The field is still there; the lowered flag alone has to silence the listing.
  levels->battleActive = 0;
  for (auto& m : informer->messages) m.text.clear();
  levels->DumpBattleDebug();
  for (const auto& m : informer->messages) EXPECT_TRUE(m.text.empty());
}

}  // namespace
