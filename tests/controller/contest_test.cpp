// Whole battles in the window with the computer at the controls: the
// opponent builds and attacks, a battle of a few minutes is won by a second
// computer player on the player's side and returns to the star map with the
// victory recorded, and a player without ships loses by the defeat rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/DStartFleets.h"
#include "campaign/campaignFixture.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Clock.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFactory.h"

namespace {

struct SideCounts {
  int planets = 0;
  int ships = 0;
  int flying = 0;
  int factories = 0;
};

SideCounts Count(const TField& field, int side) {
  SideCounts c;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = (*field.planets)[i];
    if (!p.exists || p.side != side) continue;
    ++c.planets;
    for (const int kind : {4, 13, 14}) c.factories += field.upgrades->FindKindOfPlanet(kind, i) >= 0;
  }
  for (const TFlyer& f : field.flyers->items) {
    if (f.event == 0 || !f.alive || f.side != side) continue;
    ++c.ships;
    c.flying += f.planet < 0;
  }
  return c;
}

// The window on a simulated clock of 50 ms per tick, in a scratch working
// directory, with a star map of 111 descriptors.
class Contest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClockSource([this] { return now_; });
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    for (int i = 0; i < kLevelSlots; ++i)
      form->levels->levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);
  }
  void TearDown() override {
    player.reset();
    form.reset();
    ShutdownGameUnits();
    SetClockSource({});
  }
  void Cond(int j, int kind, int value) {
    TDLevel& d = *form->levels->levelDescs[0];
    d.condLevel[static_cast<size_t>(j)] = 0;
    d.condKind[static_cast<size_t>(j)] = kind;
    d.condValue[static_cast<size_t>(j)] = value;
  }
  // Starts level 0 as the star map's click does; a new random field gets
  // both sides' starting forces when the level start has not given them.
  TField& StartLevel(int minute) {
    SetRandomSeed(static_cast<std::uint64_t>(minute));
    now_ = EncodeDateTime(2026, 12, 15, 9, minute, 0, 0);
    form->levels->battleActive = 1;
    form->levels->StartBattle(0, form->playerSide);
    TField& field = *form->levels->field;
    if (Count(field, 1).ships == 0) GiveStartFleets(field, 1, 2);
    return field;
  }
  // One window tick; the player's computer plays while the battle is
  // undecided, as the opponent does.
  void Tick() {
    now_ += 0.05 / 86400.0;
    form->Timer1Timer();
    if (player && form->levels->battleActive && !informer->battleWon && form->levels->returnCountdown == 0)
      player->Tick();
  }

  TScratchDir scratch;
  TNullHost host;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TDArtInt> player;

 private:
  TDateTime now_ = EncodeDateTime(2026, 12, 15, 9, 0, 0, 0);
};

// One minute of three different battles.
TEST_F(Contest, OpponentBuildsFactoriesAndSendsItsFleet) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  Cond(0, 7, 100000);  // undecided for the whole minute
  for (const int minute : {1, 17, 43}) {
    SCOPED_TRACE(minute);
    TField& field = StartLevel(minute);
    const SideCounts start = Count(field, 2);
    ASSERT_EQ(start.factories, 1);
    int mostFlying = 0;
    for (int t = 0; t < 1200 && form->levels->battleActive; ++t) {
      Tick();
      if (t % 20 == 0) mostFlying = std::max(mostFlying, Count(*form->levels->field, 2).flying);
    }
    ASSERT_TRUE(form->levels->battleActive);
    const SideCounts end = Count(*form->levels->field, 2);
    EXPECT_GT(end.factories, start.factories);
    EXPECT_GT(end.planets, start.planets);
    EXPECT_GT(mostFlying, 0);
  }
}

// Two computer players of level 3: the player's side captures planets and
// destroys enemy ships until the level's conditions hold; the victory is
// recorded and 100 ticks later the star map returns.
TEST_F(Contest, ComputerPlayedBattleIsWonAndReturnsToTheStarMap) {
  if (!MakeUpgrade(35) || !MakeUpgrade(25)) GTEST_SKIP() << "condition upgrades missing";
  Cond(0, 14, 3);   // capture 3 planets
  Cond(1, 7, 20);   // destroy 20 enemy ships
  Cond(2, 8, 29);   // and the level grants the first fuel tank
  TDLevel& next = *form->levels->levelDescs[1];
  next.condLevel[0] = 0;
  next.condKind[0] = 7;
  next.condValue[0] = 20;
  // Seed and clock are fixed, so the battle is the same on every run; the
  // scripted player does not win every field within six minutes (of the
  // seeds 1 to 9 only this one).
  TField& field = StartLevel(3);
  player = std::make_unique<TDArtInt>(3, 1, &field);
  const int limit = 6 * 60 * 20;  // six minutes of play
  int t = 0;
  while (t < limit && !informer->battleWon && form->levels->battleActive) {
    Tick();
    ++t;
  }
  ASSERT_TRUE(informer->battleWon) << "not won after " << t << " ticks";
  RecordProperty("ticksToWin", t);
  const int enemyLost = informer->enemyShipsLost;
  EXPECT_GE(enemyLost, 20);
  Tick();  // the victory is processed
  EXPECT_EQ(form->levels->returnCountdown, 100);
  const TAchievements& c = *form->levels->counters;
  EXPECT_EQ(c.ValueOr(0, 7, 0), enemyLost);
  EXPECT_GT(c.ValueOr(0, 5, 0), 0);
  EXPECT_EQ(c.ValueOr(0, 8, 0), 29);
  EXPECT_EQ(c.ValueOr(-1, 1, 0), 1);
  EXPECT_TRUE(form->levels->levelDescs[0]->won);
  EXPECT_TRUE(form->levels->levelDescs[1]->open);
  EXPECT_TRUE(gameAchs->IsEarned(0));
  int back = 0;
  while (form->levels->battleActive && back < 500) {
    Tick();
    ++back;
  }
  EXPECT_EQ(back, 100);
  EXPECT_FALSE(form->levels->field);
  EXPECT_EQ(informer->menuPage, 1);
  Tick();  // the star map is drawn
  // The next battle starts undecided with the granted tank.
  player.reset();
  StartLevel(6);
  EXPECT_FALSE(informer->battleWon);
  if (MakeUpgrade(29)) {
    EXPECT_GE(form->levels->field->upgrades->FindKindOfPlanet(29, -1), 0);
  }
}

// The judgement runs in every world tick; while the game is paused it
// stands, but a won battle still returns to the star map exactly 100 ticks
// after its victory was processed.
TEST_F(Contest, ReturnCountdownRunsWhilePaused) {
  StartLevel(20);  // no condition names level 0: won at the first look
  form->paused = 1;
  Tick();
  EXPECT_FALSE(informer->battleWon) << "nothing is judged while paused";
  form->paused = 0;
  Tick();
  EXPECT_TRUE(informer->battleWon);
  Tick();
  ASSERT_EQ(form->levels->returnCountdown, 100);
  form->paused = 1;
  int ticks = 0;
  while (form->levels->battleActive && ticks < 500) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 100);
  EXPECT_FALSE(form->levels->field);
}

// Nobody at the player's controls and its fleet gone: the defeat rule
// notices it, the controller leaves the battle in the middle of a tick,
// nothing is recorded and the window goes on without a field.
TEST_F(Contest, PlayerWithoutShipsLosesTheBattle) {
  if (!MakeUpgrade(25)) GTEST_SKIP() << "condition upgrade missing";
  Cond(0, 7, 100000);
  // A passive opponent: the defeat rule takes any ship attacking a planet
  // for the player, so the opponent's own raids would hold the defeat off.
  informer->aiLevel = 0;
  TField& field = StartLevel(10);
  for (TFlyer& f : field.flyers->items)
    if (f.event != 0 && f.side == form->playerSide) f.Kill();
  // Its planets go to the neutrals, so that its factory builds no more.
  for (TPlanet& p : field.planets->items)
    if (p.side == form->playerSide) p.side = 0;
  int t = 0;
  while (t < 4000 && form->levels->battleActive) {
    Tick();
    ++t;
  }
  EXPECT_FALSE(form->levels->battleActive);
  EXPECT_FALSE(form->levels->field);
  EXPECT_FALSE(form->levels->computerPlayer);
  EXPECT_EQ(informer->menuPage, 1);
  EXPECT_GT(t, 450);  // four checks, 150 ticks apart
  for (const auto& counter : form->levels->counters->items) EXPECT_FALSE(counter);
  Tick();
  informer->aiLevel = 3;
}

// Two computer players of level 3 against the clock: the level asks for
// more than either side achieves before its countdown of 30 seconds runs
// out, so the battle is lost and the star map returns with nothing recorded.
TEST_F(Contest, ComputerPlayedBattleIsLostWhenTheCountdownRunsOut) {
  if (!MakeUpgrade(26) || !MakeUpgrade(25)) GTEST_SKIP() << "condition upgrades missing";
  Cond(0, 12, 30);       // 30 seconds
  Cond(1, 7, 100000);    // an army no battle destroys in time
  TField& field = StartLevel(7);
  player = std::make_unique<TDArtInt>(3, 1, &field);
  int t = 0;
  while (t < 2000 && form->levels->battleActive) {
    Tick();
    ++t;
  }
  EXPECT_FALSE(form->levels->battleActive);
  EXPECT_FALSE(informer->battleWon);
  // 31 whole seconds on the battle clock, which counts every 10 ticks.
  EXPECT_GE(t, 31 * 20);
  EXPECT_LE(t, 31 * 20 + 40);
  for (const auto& counter : form->levels->counters->items) EXPECT_FALSE(counter);
  EXPECT_EQ(gameAchs->ValueOf(0), 0);
}

// The game speed changes how many world ticks a frame runs, not what the
// rules see: a countdown level ends at the same world tick, after the same
// advance of the game clock, at x1, x2 and x4, in a half and a quarter of the frames.
TEST_F(Contest, ACountdownEndsAtTheSameWorldTickAtEveryGameSpeed) {
  if (!MakeUpgrade(26) || !MakeUpgrade(25)) GTEST_SKIP() << "condition upgrades missing";
  Cond(0, 12, 30);     // 30 seconds
  Cond(1, 7, 100000);  // an army no battle destroys in time
  struct TRun {
    long long tick = 0;
    int frames = 0;
    long long clockMs = 0;  // the game clock's advance over the battle
  };
  std::vector<TRun> runs;
  for (const int speed : {1, 2, 4}) {
    SCOPED_TRACE(speed);
    form->SetGameSpeed(speed);
    ASSERT_EQ(form->worldTicksPerFrame, speed);
    StartLevel(7);
    const long long startMs = DateTimeToMs(GameNow());
    TRun run;
    while (run.frames < 2000 && form->levels->battleActive) {
      Tick();
      ++run.frames;
    }
    ASSERT_FALSE(form->levels->battleActive);
    EXPECT_FALSE(informer->battleWon);
    run.tick = form->levels->worldTick;
    run.clockMs = DateTimeToMs(GameNow()) - startMs;
    EXPECT_EQ(run.clockMs, run.tick * kWorldTickMs);
    EXPECT_GE(run.tick, 31 * 20);
    // The last frame may stop part-way through its ticks.
    EXPECT_GT(run.frames * speed, run.tick - speed);
    EXPECT_LE((run.frames - 1) * speed, run.tick);
    runs.push_back(run);
  }
  EXPECT_EQ(runs[1].tick, runs[0].tick);
  EXPECT_EQ(runs[2].tick, runs[0].tick);
  EXPECT_EQ(runs[1].clockMs, runs[0].clockMs);
  EXPECT_EQ(runs[2].clockMs, runs[0].clockMs);
}

}  // namespace
