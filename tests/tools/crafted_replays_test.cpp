// Replays made to cheat, each refused with its message: the designer's
// commands passed off as a proof, purchases the arc never offered (on the
// player's planet and on the opponent's), a kind the campaign has not
// granted yet, a wrong unlocked line, a renamed proof and a lost battle.
// They are made from the committed proofs, played headless as zemtar-sim
// plays them, against the committed campaign; a committed proof itself
// passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/field.h"
#include "campaign/DGrants.h"
#include "common/ReplayFile.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/HeadlessGame.h"
#include "simulator.h"

namespace fs = std::filesystem;

namespace {

fs::path Proofs() { return fs::path(ZEMTAR_SOURCE_DIR) / "levels" / "replays"; }

std::string ProofName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "lvl%03d.replay", level);
  return name;
}

TReplay CommittedProof(int level) {
  TReplay r;
  std::string error;
  EXPECT_TRUE(ReadReplayFile((Proofs() / ProofName(level)).string(), r, error)) << error;
  return r;
}

class CraftedReplays : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zemtar_craftedXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Writes the replay under `name` and plays it back as zemtar-sim does
  // (--replay, --verify, and --proof when asked).
  TSimReport Play(const TReplay& r, const std::string& name, bool proof, std::string expect = "") {
    const std::string path = (dir_ / name).string();
    std::string error;
    EXPECT_TRUE(WriteFileDurably(path, FormatReplay(r), error)) << error;
    options_ = TSimOptions{};
    options_.replayPath = path;
    options_.verify = true;
    options_.expect = std::move(expect);
    options_.proof = proof;
    if (proof) options_.expect = "won";
    options_.timing = false;
    return RunControlledBattle(options_);
  }
  // zemtar-sim's exit status for the last run, and its message.
  int Status(const TSimReport& r, std::string& why) const { return SimExitStatus(options_, r, why); }

  // The planets of a side when the level starts, and the campaign's grants.
  std::vector<int> PlanetsOf(int level, int side) {
    std::vector<int> out;
    THeadlessGame game;
    std::string error;
    EXPECT_TRUE(game.Open(THeadlessOptions{}, error)) << error;
    EXPECT_TRUE(game.StartLevel(level, 1, nullptr, error)) << error;
    const TPlanets& planets = *game.Levels().field->planets;
    for (int p = 0; p < kPlanetCount; ++p)
      if (planets[p].exists && planets[p].side == side) out.push_back(p);
    game.Close();
    return out;
  }
  std::vector<int> GrantsBefore(int level, std::vector<int>* granting = nullptr, int kind = 0) {
    THeadlessGame game;
    std::string error;
    EXPECT_TRUE(game.Open(THeadlessOptions{}, error)) << error;
    const auto& descs = game.Levels().levelDescs;
    const std::vector<int> grants = GrantsBeforeOpening(descs, level - 1);
    if (granting) *granting = LevelsGranting(descs, kind);
    game.Close();
    return grants;
  }

  fs::path dir_;
  TSimOptions options_;
};

TEST_F(CraftedReplays, ACommittedProofPassesAsAProof) {
  const TSimReport r = Play(CommittedProof(50), ProofName(50), true);
  std::string why;
  EXPECT_EQ(Status(r, why), 0) << why;
  EXPECT_TRUE(r.matches);
  EXPECT_EQ(r.endOutcome, "won");
  EXPECT_FALSE(r.designer);
}

TEST_F(CraftedReplays, TheDesignersCommandsAreNoProof) {
  // Every planet given to the player, then the victory button.
  TReplay r = CommittedProof(111);
  r.commands.clear();
  for (int p = 0; p < kPlanetCount; ++p) r.commands.push_back({0, TReplayVerb::Side, {p, 1, 0}});
  r.commands.push_back({2, TReplayVerb::Victory, {}});
  r.endTick = 2;
  const TSimReport asProof = Play(r, ProofName(111), true);
  std::string why;
  EXPECT_EQ(Status(asProof, why), 1);
  EXPECT_EQ(why, "not a proof of level 111: a designer's replay is no proof: line 9, tick 0 is the designer's 'side'");
  EXPECT_EQ(asProof.ticks, 0) << "nothing is played";
  // Played as any replay, it is shown as the designer's.
  EXPECT_TRUE(Play(r, "designer.replay", false).designer);
}

TEST_F(CraftedReplays, PurchasesTheArcDoesNotOfferStopThePlayback) {
  // A proof that buys a ready fleet (free, once a battle): the first such
  // purchase is where the crafted ones go.
  int level = 0;
  TReplay proof;
  size_t at = 0;
  for (int l = 36; l <= kLevelSlots && level == 0; ++l) {
    proof = CommittedProof(l);
    for (size_t i = 0; i < proof.commands.size() && level == 0; ++i)
      if (proof.commands[i].verb == TReplayVerb::Buy && proof.commands[i].args[1] == 63) {
        level = l;
        at = i;
      }
  }
  ASSERT_GT(level, 0) << "no proof buys the first ready fleet";
  const TReplayCommand fleet = proof.commands[at];
  const int home = fleet.args[0];
  constexpr int kNotGranted = 14;  // the third factory, granted late
  ASSERT_EQ(std::count(proof.unlocked.begin(), proof.unlocked.end(), kNotGranted), 0);
  const std::vector<int> enemy = PlanetsOf(level, 2);
  ASSERT_FALSE(enemy.empty());
  auto place = [&](size_t index) {
    return "line " + std::to_string(proof.firstCommandLine + static_cast<int>(index)) + ", tick " +
           std::to_string(fleet.tick) + ": buy refused, ";
  };

  struct Case {
    const char* what;
    size_t index;  // where it goes among the proof's commands
    TReplayCommand command;
    std::string refusal;
  };
  const Case cases[] = {
      {"a kind not unlocked", at, {fleet.tick, TReplayVerb::Buy, {home, kNotGranted, 0}},
       place(at) + "kind 14 is not offered at planet " + std::to_string(home) + " (side 1's) now"},
      {"a factory on the opponent's planet", at, {fleet.tick, TReplayVerb::Buy, {enemy[0], 4, 0}},
       place(at) + "kind 4 is not offered at planet " + std::to_string(enemy[0]) + " (side 2's) now"},
      {"the ready fleet again", at + 1, fleet,
       place(at + 1) + "kind 63 is not offered at planet " + std::to_string(home) + " (side 1's) now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TReplay r = proof;
    r.commands.insert(r.commands.begin() + static_cast<long>(c.index), c.command);
    const TSimReport played = Play(r, ProofName(level), false);
    std::string why;
    EXPECT_EQ(Status(played, why), 3);
    EXPECT_EQ(played.refusal, c.refusal);
    EXPECT_EQ(why, "the replay stops at " + c.refusal);
    EXPECT_EQ(played.ticks, fleet.tick) << "stopped where it was refused";
  }
}

TEST_F(CraftedReplays, AnUnlockedLineOtherThanTheStarMapsIsNoProof) {
  // Level 65 with kind 68, which only level 95 grants, and level 95 opens
  // only after level 65.
  std::vector<int> granting;
  const std::vector<int> before65 = GrantsBefore(65, &granting, 68);
  ASSERT_EQ(granting, std::vector<int>{94});
  ASSERT_EQ(std::count(before65.begin(), before65.end(), 68), 0);
  TReplay ahead = CommittedProof(65);
  ASSERT_EQ(ahead.unlocked, before65);
  ahead.unlocked.push_back(68);
  std::sort(ahead.unlocked.begin(), ahead.unlocked.end());
  std::string why;
  const TSimReport early = Play(ahead, ProofName(65), true);
  EXPECT_EQ(Status(early, why), 1);
  EXPECT_NE(why.find("kind 68 is granted by level 95, which need not be won before it"), std::string::npos) << why;
  // As a player's replay (level 65 played again after level 95) it plays.
  EXPECT_TRUE(Play(ahead, "replayed.replay", false).error.empty());

  // A grant left out.
  TReplay missing = CommittedProof(50);
  ASSERT_FALSE(missing.unlocked.empty());
  const int dropped = missing.unlocked.front();
  missing.unlocked.erase(missing.unlocked.begin());
  EXPECT_EQ(Status(Play(missing, ProofName(50), true), why), 1);
  EXPECT_NE(why.find("kind " + std::to_string(dropped) + ", granted by level "), std::string::npos) << why;
  EXPECT_NE(why.find(", is missing"), std::string::npos) << why;

  // A kind no level grants is refused in any replay.
  TReplay never = CommittedProof(50);
  never.unlocked.push_back(5);
  EXPECT_EQ(Status(Play(never, "never.replay", false), why), 1);
  EXPECT_EQ(why, "the unlocked line names kind 5, which no level of the star map grants");
}

TEST_F(CraftedReplays, ARenamedProofIsNoProof) {
  const TSimReport r = Play(CommittedProof(1), ProofName(111), true);
  std::string why;
  EXPECT_EQ(Status(r, why), 1);
  EXPECT_EQ(why, "not a proof of level 1: the replay is of level 1, so its proof is named lvl001.replay, not lvl111.replay");
}

TEST_F(CraftedReplays, ALostBattleIsNoProofNorAWin) {
  // Level 7 asks for a win within its countdown: waited out, it is lost.
  TReplay lost;
  {
    THeadlessGame game;
    std::string error;
    ASSERT_TRUE(game.Open(THeadlessOptions{}, error)) << error;
    const std::vector<int> grants = GrantsBeforeOpening(game.Levels().levelDescs, 6);
    ASSERT_TRUE(game.StartLevel(7, 3, &grants, error)) << error;
    game.Step(20000);
    lost = game.Levels().replays->replay;
    game.Close();
  }
  ASSERT_EQ(lost.outcome, TReplayOutcome::Lost);
  std::string why;
  const TSimReport asRecorded = Play(lost, ProofName(7), false);
  EXPECT_EQ(Status(asRecorded, why), 0) << why;
  EXPECT_EQ(asRecorded.endOutcome, "lost");
  EXPECT_EQ(Status(Play(lost, ProofName(7), false, "won"), why), 3);
  EXPECT_EQ(why, "the replay ends lost at tick " + std::to_string(lost.endTick) + ", not won");
  EXPECT_EQ(Status(Play(lost, ProofName(7), true), why), 1);
  EXPECT_EQ(why, "not a proof of level 7: the replay records a battle lost, not won");
}

}  // namespace
