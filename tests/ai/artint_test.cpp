// The computer opponent on small hand-built fields: timing, the passive
// modes, the queries, the orders, the purchases and the scripted stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/DArtInt.h"
#include "ai/ai_test_support.h"
#include "battle/field.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

class ArtIntTest : public AiFieldTest {};

// Stage of a scripted mode after every action; the action count is taken
// from the stage, which counts actions up to stage 5.
TEST_F(ArtIntTest, FirstActionAtFourthTickThenEverySixth) {
  TDArtInt ai(6, 2, field.get());
  std::vector<int> actionTicks;
  int lastStage = ai.stage;
  for (int tick = 1; tick <= 24; ++tick) {
    ai.Tick();
    if (ai.stage != lastStage) actionTicks.push_back(tick);
    lastStage = ai.stage;
  }
  EXPECT_EQ(actionTicks, (std::vector<int>{4, 10, 16, 22}));
}

TEST_F(ArtIntTest, PassiveModesNeverAct) {
  // Five neighbours in reach, so that the spread never picks slot 0.
  const int home = AddPlanetAt(5, 100, 100, 2);
  for (int i = 0; i < 5; ++i) AddPlanetAt(6 + i, 200 + 50 * i, 100, 3);
  AddShips(home, 2, 30);
  field->RecountPlanets();
  // Mode 1 would send the ships away on its first action.
  for (const int mode : {0, 8, 9, 19}) {
    SCOPED_TRACE(mode);
    TDArtInt ai(mode, 2, field.get());
    for (int i = 0; i < 120; ++i) ai.Tick();
    EXPECT_EQ(CountEvent(5), 0);
    EXPECT_EQ(ai.stepCount, 0);
    EXPECT_EQ(ai.mode, mode);
  }
  TDArtInt active(1, 2, field.get());
  for (int i = 0; i < 4; ++i) active.Tick();
  EXPECT_EQ(CountEvent(5), 30);
}

TEST_F(ArtIntTest, NearPlanetFromSlotZeroIncludesItself) {
  AddPlanetAt(0, 100, 100, 2);
  AddPlanetAt(1, 900, 900, 3);  // about 1131 away: out of reach
  AddPlanetAt(2, 150, 100, 3);  // 50
  AddPlanetAt(3, 100, 220, 3);  // 120
  AddPlanetAt(4, 260, 100, 3);  // 160
  AddPlanetAt(5, 100, 300, 3);  // 200
  AddPlanetAt(6, 100, 340, 3);  // 240
  TDArtInt ai(1, 2, field.get());
  EXPECT_EQ(Picks(ai, 0), (std::set<int>{0, 2, 3, 4, 5}));
}

TEST_F(ArtIntTest, NearPlanetPrefersLowerSlotOnTies) {
  AddPlanetAt(3, 500, 500, 2);
  AddPlanetAt(10, 600, 500, 3);  // 100
  AddPlanetAt(11, 500, 600, 3);  // 100
  AddPlanetAt(12, 400, 500, 3);  // 100
  AddPlanetAt(20, 500, 400, 3);  // 100
  AddPlanetAt(21, 570, 570, 3);  // 98.99 -> 99
  AddPlanetAt(22, 430, 430, 3);  // 99
  TDArtInt ai(1, 2, field.get());
  // 21 and 22 (99), then three of the four at 100, lowest slots first.
  EXPECT_EQ(Picks(ai, 3), (std::set<int>{21, 22, 10, 11, 12}));
}

TEST_F(ArtIntTest, NearPlanetFillsMissingPicksWithSlotZero) {
  AddPlanetAt(0, 1400, 1400, 3);  // far from everything below
  AddPlanetAt(7, 100, 100, 2);
  AddPlanetAt(8, 200, 100, 3);
  AddPlanetAt(9, 100, 300, 3);
  AddPlanetAt(30, 1400, 100, 3);  // 1300 away
  AddPlanetAt(31, 700, 650, 3);   // 813 away
  planets()[31].exists = 0;       // not in use
  TDArtInt ai(1, 2, field.get());
  EXPECT_EQ(Picks(ai, 7), (std::set<int>{8, 9, 0}));
}

TEST_F(ArtIntTest, BuyResultsAndLogLines) {
  const int cost4 = UpgradeCatalogue[4].shipCost;
  const int cost13 = UpgradeCatalogue[13].shipCost;
  ASSERT_GT(cost4, 0);
  ASSERT_GT(cost13, cost4);
  const int p = AddPlanet(100, 100, 2);
  AddShips(p, 2, cost4 + 3);
  field->RecountPlanets();
  TDArtInt ai(3, 2, field.get());

  EXPECT_EQ(ai.Buy(p, 4), 0);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(4, p), 0);
  EXPECT_EQ(CountSinking(p), cost4);
  EXPECT_EQ(LastLogLine(), std::to_string(p) + " 4");

  EXPECT_EQ(ai.Buy(p, 4), -2);
  EXPECT_EQ(LastLogLine(), std::to_string(p) + " 4");
  EXPECT_EQ(LogLineCount(), 2);

  field->RecountPlanets();
  planets()[p].defenders = cost13 - 1;
  EXPECT_EQ(ai.Buy(p, 13), -3);
  EXPECT_LT(field->upgrades->FindKindOfPlanet(13, p), 0);
  EXPECT_EQ(LastLogLine(), std::to_string(p) + " 13");
  EXPECT_EQ(LogLineCount(), 3);

  EXPECT_EQ(ai.Buy(-1, 13), -1);
  EXPECT_TRUE(HasMessage("ошибка АИ. значение -1 "));
  EXPECT_EQ(LogLineCount(), 3);  // no planet, no line
}

TEST_F(ArtIntTest, SendUpTo50CountsRefusedOrders) {
  const int from = AddPlanet(100, 100, 2);
  const int to = AddPlanet(300, 100, 3);
  std::vector<int> ships = AddShips(from, 2, 60);
  for (int i = 0; i < 10; ++i) (*field->flyers)[ships[static_cast<size_t>(i)]].event = 3;  // newly built
  TDArtInt ai(7, 2, field.get());
  ai.SendUpTo50(from, to);
  EXPECT_EQ(CountEvent(5), 40);
  for (int i = 50; i < 60; ++i) EXPECT_EQ((*field->flyers)[ships[static_cast<size_t>(i)]].event, 1) << i;
  const TFlyer& sent = (*field->flyers)[ships[10]];
  EXPECT_EQ(sent.targetPlanet, to);
  EXPECT_FLOAT_EQ(sent.targetOrbit, 3.0f * planets()[to].speed + 4.0f);
  EXPECT_FLOAT_EQ(sent.targetX, 300.0f);
}

TEST_F(ArtIntTest, OrdersSkipBossesOtherSidesAndSelf) {
  const int from = AddPlanet(100, 100, 2);
  const int to = AddPlanet(300, 100, 3);
  std::vector<int> own = AddShips(from, 2, 5);
  std::vector<int> foreign = AddShips(from, 3, 2);
  TFlyer& boss = (*field->flyers)[own[2]];
  boss.boss = 1;
  TDArtInt ai(1, 2, field.get());
  ai.SendAll(from, from);
  ai.SendAll(from, -1);
  EXPECT_EQ(CountEvent(5), 0);
  ai.SendAll(from, to);
  EXPECT_EQ(CountEvent(5), 4);
  EXPECT_EQ(boss.event, 1);
  for (const int f : foreign) EXPECT_EQ((*field->flyers)[f].event, 1);
  // Fuel and range are not checked: the ships had none.
  EXPECT_EQ((*field->flyers)[own[0]].event, 5);
}

TEST_F(ArtIntTest, BuildModeFallsBackToGathering) {
  const int cost4 = UpgradeCatalogue[4].shipCost;
  const int p = AddPlanet(100, 100, 2);
  AddPlanet(250, 100, 3);
  AddShips(p, 2, cost4 - 1);
  field->RecountPlanets();
  int gathered = 0, sent = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SetRandomSeed(seed);
    ResetShipsTo(1);
    TDArtInt ai(3, 2, field.get());
    ai.stepPeriod = 0;
    ai.Dispatch();
    if (ai.mode == 2) {
      ++gathered;
      EXPECT_EQ(ai.nextMode, 3);
      EXPECT_EQ(CountEvent(5), 0);
    } else {
      ++sent;
      EXPECT_EQ(ai.mode, 3);
    }
  }
  // One in three cannot-pay results gathers; the others spread instead.
  EXPECT_GT(gathered, 5);
  EXPECT_GT(sent, gathered);
}

TEST_F(ArtIntTest, BuildModeWithAllFactoriesSendsShipsNearby) {
  const int p = AddPlanet(100, 100, 2);
  const int near = AddPlanet(200, 100, 3);
  for (const int kind : {4, 13, 14}) ASSERT_GE(field->upgrades->CreateUpgrade(kind, -1, p), 0);
  AddShips(p, 2, 10);
  field->RecountPlanets();
  TDArtInt ai(3, 2, field.get());
  ai.stepPeriod = 0;
  SetRandomSeed(3);
  for (int i = 0; i < 20 && CountEvent(5) == 0; ++i) ai.Dispatch();  // the pick may be the planet itself
  EXPECT_EQ(CountEvent(5), 10);
  EXPECT_EQ((*field->flyers)[FirstShipAt(p)].targetPlanet, near);
  EXPECT_EQ(ai.mode, 3);
  EXPECT_EQ(LogLines()[0], std::to_string(p) + " 4");
  EXPECT_EQ(LogLines()[1], std::to_string(p) + " 13");
  EXPECT_EQ(LogLines()[2], std::to_string(p) + " 14");
}

TEST_F(ArtIntTest, MobilizeWaitsThenGathersThenSendsWaves) {
  const int own = AddPlanet(100, 100, 2);
  const int player = AddPlanet(400, 100, 1);
  AddShips(player, 1, 3);
  // The waits are in game time: 50 ms a world tick.
  SetGameClock(EncodeDateTime(2026, 12, 15, 9, 0, 0, 0));
  TDArtInt ai(5, 2, field.get());
  ai.stepPeriod = 0;
  for (int wave = 1; wave <= 4; ++wave) {
    SCOPED_TRACE(wave);
    ai.Dispatch();
    EXPECT_EQ(ai.stage, wave);
    EXPECT_EQ(ai.mode, 4);
    EXPECT_EQ(ai.nextMode, 5);
    EXPECT_NEAR((ai.wakeTime - GameNow()) * kSecondsPerDay, 2.0, 1e-3);
    EXPECT_TRUE(HasMessage("Мобилизация ... "));
    AdvanceGameClock(38);  // 1.9 s
    ai.Dispatch();
    EXPECT_EQ(ai.mode, 4);  // still waiting
    AdvanceGameClock(4);
    ai.Dispatch();
    EXPECT_EQ(ai.mode, 5);
  }
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 5);
  EXPECT_EQ(ai.mode, 2);
  EXPECT_TRUE(HasMessage("сбор кораблей"));
  AddShips(own, 2, 8);
  field->RecountPlanets();
  ai.Dispatch();  // gathering: one quiet planet, back to mobilising
  EXPECT_EQ(ai.mode, 5);
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 6);
  EXPECT_EQ(CountEvent(5), 8);
  EXPECT_EQ((*field->flyers)[FirstShipAt(own)].targetPlanet, player);
  ResetShipsTo(1);
  ai.stage = 50;
  ai.Dispatch();  // the waves end after stage 50
  EXPECT_EQ(CountEvent(5), 0);
}

TEST_F(ArtIntTest, ScenarioBuildStages) {
  const int cost4 = UpgradeCatalogue[4].shipCost;
  const int p = AddPlanet(100, 100, 2);
  AddPlanet(220, 100, 3);
  AddShips(p, 2, cost4 + 5);
  field->RecountPlanets();
  TDArtInt ai(6, 2, field.get());
  ai.stepPeriod = 0;
  ai.builtA = ai.builtB = ai.builtC = 3;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 1);
  EXPECT_EQ(ai.builtA + ai.builtB + ai.builtC, 0);
  for (int s = 2; s <= 5; ++s) ai.Dispatch();
  EXPECT_EQ(LogLineCount(), 0);
  // Stage 6 buys the first factory and repeats.
  ai.Dispatch();
  EXPECT_EQ(ai.builtA, 1);
  EXPECT_EQ(ai.stage, 5);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(4, p), 0);
  // Again: the planet has it, so the stage repeats and the fleet moves on.
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 5);
  EXPECT_EQ(ai.builtA, 1);
  // Cannot pay: gather first, and the count goes down.
  ai.builtA = 2;
  field->RecountPlanets();
  const int q = AddPlanet(100, 400, 2);
  AddShips(q, 2, cost4 + 40);
  field->RecountPlanets();
  planets()[q].defenders = cost4 - 1;
  planets()[p].defenders = 0;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 6);
  EXPECT_EQ(ai.mode, 2);
  EXPECT_EQ(ai.nextMode, 6);
  EXPECT_EQ(ai.builtA, 1);
}

TEST_F(ArtIntTest, ScenarioFirstFactoryWithoutShips) {
  AddPlanet(100, 100, 2);
  TDArtInt ai(6, 2, field.get());
  ai.stepPeriod = 0;
  ai.stage = 5;
  ai.Dispatch();  // no own planet with ships and nothing built: skip to 9
  EXPECT_EQ(ai.stage, 8);
  EXPECT_EQ(ai.mode, 6);
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 9);
  EXPECT_EQ(ai.mode, 4);  // stage 9 of mode 6 pauses
  ai.Dispatch();
  EXPECT_EQ(ai.mode, 6);
  EXPECT_EQ(ai.stage, 9);

  TDArtInt paused(6, 2, field.get());
  paused.stepPeriod = 0;
  paused.stage = 5;
  paused.builtA = 2;
  paused.Dispatch();  // something built already: pause, then go on with 7
  EXPECT_EQ(paused.stage, 6);
  EXPECT_EQ(paused.mode, 4);
  EXPECT_EQ(paused.nextMode, 6);
}

TEST_F(ArtIntTest, ScenarioSecondFactoryRepeatsUntilFive) {
  const int cost13 = UpgradeCatalogue[13].shipCost;
  TDArtInt ai(6, 2, field.get());
  ai.stepPeriod = 0;
  // No planet with a first factory: notice, repeat.
  AddPlanet(100, 100, 2);
  ai.stage = 6;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 6);
  EXPECT_EQ(ai.mode, 6);
  EXPECT_TRUE(HasMessage("ошибка АИ. значение -1 "));
  // A planet with a first factory and too few ships: ships come, pause.
  const int p = AddPlanet(400, 100, 2);
  const int other = AddPlanet(400, 400, 2);
  ASSERT_GE(field->upgrades->CreateUpgrade(4, -1, p), 0);
  AddShips(other, 2, 4);
  AddShips(p, 2, 2);
  field->RecountPlanets();
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 6);
  EXPECT_EQ(ai.mode, 4);
  EXPECT_EQ(ai.nextMode, 6);
  EXPECT_EQ((*field->flyers)[FirstShipAt(other)].targetPlanet, p);
  ai.Dispatch();  // the pause
  // Paid: counted, repeated.
  ResetShipsTo(1);
  AddShips(p, 2, cost13);
  field->RecountPlanets();
  ai.Dispatch();
  EXPECT_EQ(ai.builtB, 1);
  EXPECT_EQ(ai.stage, 6);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(13, p), 0);
  // Five of them: stage 7 lets the script go on.
  ai.builtB = 5;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 7);
}

TEST_F(ArtIntTest, ScenarioCapitalAndMerging) {
  const int capitalCost = UpgradeCatalogue[21].shipCost;
  const int slow = AddPlanet(100, 100, 2);
  const int fast = AddPlanet(400, 100, 2);
  planets()[slow].speed = 2.0f;
  planets()[fast].speed = 5.0f;
  AddShips(slow, 2, 3);
  AddShips(fast, 2, capitalCost - 1);
  field->RecountPlanets();
  TDArtInt ai(6, 2, field.get());
  ai.stepPeriod = 0;
  ai.stage = 9;
  ai.Dispatch();  // cannot pay: ships come to the fastest planet, repeat, pause
  EXPECT_EQ(ai.stage, 9);
  EXPECT_EQ(ai.mode, 4);
  EXPECT_EQ((*field->flyers)[FirstShipAt(slow)].targetPlanet, fast);
  EXPECT_FALSE(HasMessage("АИ основал столицу"));
  ai.Dispatch();
  ResetShipsTo(1);
  AddShips(fast, 2, 1);
  field->RecountPlanets();
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 10);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(21, fast), 0);
  EXPECT_TRUE(HasMessage("АИ основал столицу"));
  // Merging stays at stage 11: below 200 ships the fleet gathers.
  ResetShipsTo(1);
  field->RecountPlanets();
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 10);
  EXPECT_EQ((*field->flyers)[FirstShipAt(slow)].targetPlanet, fast);
  EXPECT_LT(field->upgrades->FindKindOfPlanet(55, fast), 0);
  planets()[fast].defenders = 200;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 10);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(55, fast), 0);
}

TEST_F(ArtIntTest, ScenarioStagesWithoutShipsDoNothing) {
  AddPlanet(100, 100, 2);
  TDArtInt build(6, 2, field.get());
  build.stepPeriod = 0;
  build.stage = 10;
  build.Dispatch();
  EXPECT_EQ(build.stage, 10);
  EXPECT_EQ(build.mode, 6);
  TDArtInt attack(7, 2, field.get());
  attack.stepPeriod = 0;
  attack.stage = 13;
  attack.Dispatch();
  EXPECT_EQ(attack.stage, 9);
  EXPECT_EQ(attack.mode, 7);
  EXPECT_FALSE(HasMessage("атака игрока"));
}

TEST_F(ArtIntTest, ScenarioAttackLoop) {
  const int capitalCost = UpgradeCatalogue[21].shipCost;
  const int home = AddPlanet(100, 100, 2);
  const int outpost = AddPlanet(300, 100, 2);
  const int player = AddPlanet(700, 100, 1);
  AddShips(player, 1, 5);
  AddShips(home, 2, capitalCost + 120);
  AddShips(outpost, 2, 4);
  field->RecountPlanets();
  TDArtInt ai(7, 2, field.get());
  ai.stepPeriod = 0;
  ai.stage = 7;
  ai.Dispatch();  // 8: pause
  EXPECT_EQ(ai.mode, 4);
  ai.Dispatch();
  EXPECT_EQ(ai.mode, 7);
  ai.Dispatch();  // 9: capital, without notice
  EXPECT_EQ(ai.stage, 9);
  EXPECT_GE(field->upgrades->FindKindOfPlanet(21, field->planets->FastestPlanetOf(2)), 0);
  EXPECT_FALSE(HasMessage("АИ основал столицу"));
  field->RecountPlanets();
  ai.Dispatch();  // 10: everyone to the strongest planet, pause
  EXPECT_EQ(ai.mode, 4);
  EXPECT_EQ((*field->flyers)[FirstShipAt(outpost)].targetPlanet, home);
  ai.Dispatch();
  ai.Dispatch();  // 11: pause
  EXPECT_EQ(ai.stage, 11);
  EXPECT_EQ(ai.mode, 4);
  ai.Dispatch();
  ai.Dispatch();  // 12
  ai.Dispatch();  // 13
  ResetShipsTo(1);
  field->RecountPlanets();
  ASSERT_GE(planets()[home].defenders, 100);
  ai.Dispatch();  // 14: attack with 50
  EXPECT_EQ(ai.stage, 9);
  EXPECT_EQ(CountEvent(5), 50);
  EXPECT_TRUE(HasMessage("атака игрока"));
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 10);
  // Below 100 ships no attack.
  ResetShipsTo(1);
  ai.mode = 7;
  ai.stage = 13;
  planets()[home].defenders = 99;
  ai.Dispatch();
  EXPECT_EQ(ai.stage, 9);
  EXPECT_EQ(CountEvent(5), 0);
}

}  // namespace
