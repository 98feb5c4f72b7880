// The one check of a player's commands: sends, purchases and the victory
// button only as the window would take them then, the designer's commands
// only where their keys are; the window's path records only what it takes,
// and playback stops at the first command the window would not have taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "controller/DCommandRules.h"
#include "controller/DReplays.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kHome = 0;    // the player's, 40 ships
constexpr int kNear = 1;    // the opponent's, in range of kHome, 25 ships
constexpr int kFar = 2;     // neutral, beyond kHome's range
constexpr int kGone = 3;    // switched off
constexpr int kPoor = 4;    // the player's, 3 ships

class CommandRules : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    levels->replays->saveOnFinish = false;
    levels->StartRecordedBattle(0, 1);
    ASSERT_TRUE(levels->replays->Recording());
    TField& field = *levels->field;
    field.flyers->ClearAll();
    field.upgrades->Clear();
    for (int p = 0; p < kPlanetCount; ++p) planets()[p].exists = 0;
    Place(kHome, 1, 300, 300);
    Place(kNear, 2, 500, 300);
    Place(kFar, 0, 1200, 1200);
    Place(kGone, 0, 400, 400);
    planets()[kGone].exists = 0;
    Place(kPoor, 1, 300, 500);
    planets().RecountExisting();
    Ships(kHome, 40);
    Ships(kNear, 25);
    Ships(kPoor, 3);
    Unlock({4, 63, 28});
  }

  TPlanets& planets() { return *levels->field->planets; }
  void Place(int p, int side, float x, float y) {
    TPlanet& planet = planets()[p];
    planet.exists = 1;
    planet.side = side;
    planet.posX = x;
    planet.posY = y;
    planet.speed = 3;  // a range of 300
  }
  void Ships(int p, int n) {
    for (int i = 0; i < n; ++i) ASSERT_GE(levels->field->flyers->LaunchAt(p, planets()), 0);
  }
  void Unlock(const std::vector<int>& kinds) {
    informer->InitUpgradeSlots();
    for (const int k : kinds) informer->UnlockUpgrade(k);
  }
  TCommandVerdict Check(TReplayVerb verb, int a = 0, int b = 0, bool designer = true) {
    return CheckCommand(*levels, TReplayCommand{levels->worldTick, verb, {a, b, 0}}, 1, designer);
  }
};

TEST_F(CommandRules, SendsOnlyTheSidesOwnShipsWithinTheJumpRange) {
  struct Case {
    int from, to;
    TRefusal refusal;
  };
  const Case cases[] = {
      {kHome, kNear, TRefusal::None},
      {kHome, kPoor, TRefusal::None},        // to its own planet
      {kHome, kFar, TRefusal::OutOfRange},
      {kHome, kHome, TRefusal::SamePlanet},
      {kHome, kGone, TRefusal::NoPlanet},
      {kGone, kHome, TRefusal::NoPlanet},
      {kNear, kHome, TRefusal::NoShips},     // the opponent's ships are not the player's to send
      {kFar, kHome, TRefusal::OutOfRange},   // the range is the source's
  };
  for (const Case& c : cases) {
    const TCommandVerdict v = Check(TReplayVerb::Send, c.from, c.to);
    EXPECT_EQ(v.refusal, c.refusal) << c.from << " -> " << c.to << ": " << v.why;
    EXPECT_EQ(v.legal, c.refusal == TRefusal::None);
    EXPECT_EQ(v.why.empty(), v.legal);
    EXPECT_FALSE(v.designer);
  }
  // The player's ships attacking the opponent's planet may be sent on from
  // there; another side's command is checked for its own ships.
  const int attacker = levels->field->flyers->LaunchAt(kNear, planets());
  ASSERT_GE(attacker, 0);
  (*levels->field->flyers)[attacker].side = 1;
  EXPECT_TRUE(Check(TReplayVerb::Send, kNear, kHome).legal);
  EXPECT_TRUE(CheckCommand(*levels, TReplayCommand{0, TReplayVerb::Send, {kNear, kHome, 0}}, 2, false).legal);
  EXPECT_EQ(CheckCommand(*levels, TReplayCommand{0, TReplayVerb::Send, {kHome, kNear, 0}}, 2, false).refusal,
            TRefusal::NoShips);
}

TEST_F(CommandRules, PurchasesOnlyWhatTheArcOffersTheSideNow) {
  struct Case {
    int planet, kind;
    TRefusal refusal;
  };
  const Case cases[] = {
      {kHome, 4, TRefusal::None},
      {kHome, 63, TRefusal::None},           // the ready fleet: free
      {kHome, 13, TRefusal::NotOffered},     // not unlocked
      {kHome, 28, TRefusal::NotOffered},     // an action against other sides, not on its own planet
      {kNear, 4, TRefusal::NotOffered},      // a factory on the opponent's planet
      {kNear, 28, TRefusal::None},           // the poison on it, paid with its owner's ships
      {kFar, 28, TRefusal::None},            // free: a neutral planet without ships pays it
      {kPoor, 4, TRefusal::None},            // offered; pressed in vain, it says what is missing
      {kGone, 4, TRefusal::NoPlanet},
  };
  for (const Case& c : cases) {
    const TCommandVerdict v = Check(TReplayVerb::Buy, c.planet, c.kind);
    EXPECT_EQ(v.refusal, c.refusal) << "buy " << c.planet << " " << c.kind << ": " << v.why;
    EXPECT_EQ(v.legal, c.refusal == TRefusal::None);
  }
  EXPECT_EQ(Check(TReplayVerb::Buy, kNear, 4).why, "kind 4 is not offered at planet 1 (side 2's) now");

  // Bought once, a kind is not offered again at that planet, and a ready
  // fleet not again in the battle.
  ASSERT_TRUE(levels->Command(TReplayVerb::Buy, kHome, 4));
  ASSERT_TRUE(levels->Command(TReplayVerb::Buy, kHome, 63));
  ASSERT_GE(levels->field->upgrades->FindKindOfPlanet(63, kHome), 0);
  EXPECT_EQ(Check(TReplayVerb::Buy, kHome, 4).refusal, TRefusal::NotOffered);
  EXPECT_EQ(Check(TReplayVerb::Buy, kHome, 63).refusal, TRefusal::NotOffered);
  EXPECT_TRUE(Check(TReplayVerb::Buy, kPoor, 4).legal);
  EXPECT_EQ(Check(TReplayVerb::Buy, kPoor, 63).refusal, TRefusal::NotOffered);
}

TEST_F(CommandRules, TheVictoryButtonOnlyWhileItIsShown) {
  EXPECT_EQ(Check(TReplayVerb::Victory).refusal, TRefusal::NoVictoryButton);
  // No goals on this star map: the first judgement shows the button (and
  // wins the battle, which the next one processes).
  levels->CheckVictory();
  ASSERT_TRUE(topMenu->hasVictoryButton);
  EXPECT_TRUE(Check(TReplayVerb::Victory).legal);
  // The next battle starts without it.
  Start(0);
  EXPECT_FALSE(topMenu->hasVictoryButton);
  EXPECT_EQ(Check(TReplayVerb::Victory).refusal, TRefusal::NoVictoryButton);
}

TEST_F(CommandRules, DesignersCommandsOnlyWithTheirKeysAndViewersAlways) {
  const TReplayVerb designer[] = {TReplayVerb::SendAll, TReplayVerb::Freeze,     TReplayVerb::Ship,
                                  TReplayVerb::Kill,    TReplayVerb::Exists,     TReplayVerb::Upgrade,
                                  TReplayVerb::Radius,  TReplayVerb::Side,       TReplayVerb::Planets,
                                  TReplayVerb::LifeFactor, TReplayVerb::PlanetMenu, TReplayVerb::Move};
  for (const TReplayVerb verb : designer) {
    // The right drag moves any side's ships, whatever the range.
    const int a = verb == TReplayVerb::Planets ? 20 : (verb == TReplayVerb::PlanetMenu ? 45 : kNear);
    const int b = verb == TReplayVerb::SendAll ? kFar : (verb == TReplayVerb::Radius ? 5 : 1);
    const TCommandVerdict on = Check(verb, a, b, true);
    EXPECT_TRUE(on.legal) << ReplayVerbName(verb) << ": " << on.why;
    EXPECT_TRUE(on.designer);
    const TCommandVerdict off = Check(verb, a, b, false);
    EXPECT_EQ(off.refusal, TRefusal::DesignerOnly) << ReplayVerbName(verb);
    EXPECT_EQ(CommandGiver(verb), TCommandGiver::Designer);
  }
  for (const TReplayVerb verb : {TReplayVerb::Pause, TReplayVerb::Continue, TReplayVerb::Speed}) {
    EXPECT_TRUE(Check(verb, 1, 0, false).legal) << ReplayVerbName(verb);
    EXPECT_EQ(CommandGiver(verb), TCommandGiver::Viewer);
  }
  // Every verb a replay can hold has its rule.
  for (int v = 0; v < kReplayVerbCount; ++v)
    EXPECT_NE(Check(static_cast<TReplayVerb>(v), kHome, kNear).refusal, TRefusal::NoRule) << v;
  TReplay r;
  r.commands = {{0, TReplayVerb::Send, {kHome, kNear, 0}}, {5, TReplayVerb::Victory, {}}};
  EXPECT_FALSE(IsDesignerReplay(r));
  r.commands.push_back({9, TReplayVerb::SendAll, {kNear, kHome, 0}});
  EXPECT_TRUE(IsDesignerReplay(r));
  // Without a battle nothing is taken.
  levels->LeaveBattle();
  EXPECT_EQ(Check(TReplayVerb::Pause).refusal, TRefusal::NoBattle);
}

// The window's path: what the check refuses is neither recorded nor done;
// a purchase the planet cannot pay is taken, and only says what is missing.
TEST_F(CommandRules, TheWindowRecordsOnlyWhatItTakes) {
  EXPECT_TRUE(levels->Command(TReplayVerb::Buy, kPoor, 4));
  EXPECT_TRUE(HasMessage("Не хватает кораблей: 17"));
  EXPECT_EQ(levels->field->upgrades->FindKindOfPlanet(4, kPoor), -1);
  EXPECT_FALSE(levels->Command(TReplayVerb::Buy, kNear, 4));
  EXPECT_FALSE(levels->Command(TReplayVerb::Send, kHome, kFar));
  EXPECT_FALSE(levels->Command(TReplayVerb::Victory));
  EXPECT_EQ(levels->field->upgrades->FindKindOfPlanet(4, kNear), -1);
  EXPECT_TRUE(levels->Command(TReplayVerb::Buy, kHome, 4));
  EXPECT_TRUE(levels->Command(TReplayVerb::Send, kHome, kNear));
  levels->allowDesignerCommands = false;
  EXPECT_FALSE(levels->Command(TReplayVerb::Side, kNear, 1));
  EXPECT_EQ(planets()[kNear].side, 2);
  const auto& recorded = levels->replays->replay.commands;
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], (TReplayCommand{0, TReplayVerb::Buy, {kPoor, 4, 0}}));
  EXPECT_EQ(recorded[1], (TReplayCommand{0, TReplayVerb::Buy, {kHome, 4, 0}}));
  EXPECT_EQ(recorded[2].verb, TReplayVerb::Send);
}

}  // namespace

namespace {

// Playback gives each command the same check: it stops at the first one the
// window would not have taken, naming its line, tick and why, and holds the
// battle there.
TEST_F(CampaignTest, PlaybackStopsAtTheFirstCommandTheWindowWouldRefuse) {
  Cond(0, 0, 0, 7, 100000);  // a goal out of reach: the battle goes on
  TReplay r;
  r.level = 1;
  r.seed = 5;
  r.commands = {{0, TReplayVerb::Pause, {}}, {3, TReplayVerb::Continue, {}}, {7, TReplayVerb::Buy, {0, 13, 0}},
                {9, TReplayVerb::Pause, {}}};
  r.endTick = 50;
  r.outcome = TReplayOutcome::Left;
  TReplay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(FormatReplay(r), read, error)) << error;
  EXPECT_EQ(read.firstCommandLine, 9);
  levels->replays->saveOnFinish = false;
  ASSERT_TRUE(levels->StartPlayback(read, 1, error)) << error;
  for (int i = 0; i < 100 && levels->replays->Playing(); ++i) levels->StepWorld();
  const TDReplays::TResult& result = levels->replays->result;
  EXPECT_TRUE(levels->replays->Held());
  EXPECT_TRUE(result.done);
  EXPECT_TRUE(result.refused);
  EXPECT_FALSE(result.matches);
  EXPECT_EQ(result.tick, 7);
  EXPECT_EQ(levels->worldTick, 7);
  EXPECT_EQ(result.refusal.rfind("line 11, tick 7: buy refused, kind 13 is not offered at planet 0", 0), 0u)
      << result.refusal;
  EXPECT_TRUE(HasMessage("ERROR запись боя остановлена: " + result.refusal));

  // A replay whose unlocked line names a kind no level grants is not played.
  read.unlocked = {13};
  EXPECT_FALSE(levels->StartPlayback(read, 1, error));
  EXPECT_EQ(error, "the unlocked line names kind 13, which no level of the star map grants");
  Cond(4, 0, 4, kGrantConditionKind, 13);
  EXPECT_TRUE(levels->StartPlayback(read, 1, error)) << error;
}

}  // namespace
