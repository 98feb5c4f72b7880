// Determinism proved: a battle that the scripted player drives with sends
// and purchases through the level controller is recorded, played back and
// compared by the world's hash every 100 ticks; a replay that was changed,
// or whose level was, is caught; the player takes over a replay and the new
// file replays the whole battle; a replayed victory adds nothing to the
// campaign.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "scriptedPlayer.h"
#include "simulator.h"
#include "battle/field.h"
#include "common/ReplayFile.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"

namespace {

class TTempDir {
 public:
  TTempDir() {
    char pattern[] = "/tmp/zemtar_replayrunXXXXXX";
    path = mkdtemp(pattern);
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

// The scripted player on level 80 with the factories unlocked: it sends and
// buys from the first ticks on.
TSimOptions Recording(const std::string& path, int ticks) {
  TSimOptions o;
  o.level = 80;
  o.script = true;
  o.unlock = {4, 13, 14, 3, 21};
  o.ticks = ticks;
  o.hashEvery = 100;
  o.recordPath = path;
  o.timing = false;
  return o;
}

TSimOptions Playback(const std::string& path) {
  TSimOptions o;
  o.replayPath = path;
  o.hashEvery = 100;
  o.timing = false;
  return o;
}

TReplay Read(const std::string& path) {
  TReplay r;
  std::string error;
  EXPECT_TRUE(ReadReplayFile(path, r, error)) << error;
  return r;
}

int Count(const TReplay& r, TReplayVerb verb) {
  int n = 0;
  for (const TReplayCommand& c : r.commands) n += c.verb == verb;
  return n;
}

void Write(const std::string& path, const TReplay& r) {
  std::string error;
  ASSERT_TRUE(WriteFileDurably(path, FormatReplay(r), error)) << error;
}

}  // namespace

TEST(Replays, AScriptedBattlePlaysBackTickForTick) {
  TTempDir dir;
  const std::string path = dir.File("a.replay");
  const TSimReport recorded = RunControlledBattle(Recording(path, 2500));
  ASSERT_TRUE(recorded.error.empty()) << recorded.error;
  const TReplay r = Read(path);
  EXPECT_GT(Count(r, TReplayVerb::Send), 10);
  EXPECT_GT(Count(r, TReplayVerb::Buy), 2);
  EXPECT_EQ(r.unlocked, (std::vector<int>{4, 13, 14, 3, 21}));
  EXPECT_EQ(r.level, 80);
  EXPECT_EQ(r.outcome, TReplayOutcome::Left);
  EXPECT_EQ(r.endTick, 2500);
  ASSERT_EQ(recorded.hashes.size(), 26u);  // ticks 0, 100, ..., 2500
  // The battle moves: no two of its states alike.
  std::set<std::uint64_t> distinct;
  for (const auto& [tick, hash] : recorded.hashes) distinct.insert(hash);
  EXPECT_EQ(distinct.size(), recorded.hashes.size());

  const TSimReport played = RunControlledBattle(Playback(path));
  ASSERT_TRUE(played.error.empty()) << played.error;
  EXPECT_EQ(played.hashes, recorded.hashes);
  EXPECT_TRUE(played.matches);
  EXPECT_EQ(played.endHash, r.finalHash);
  EXPECT_EQ(played.endTick, 2500);
  // Played twice, the same again: nothing carries over from one run.
  EXPECT_EQ(RunControlledBattle(Playback(path)).hashes, recorded.hashes);
}

TEST(Replays, AChangedCommandOrStartIsCaught) {
  TTempDir dir;
  const std::string path = dir.File("a.replay");
  ASSERT_TRUE(RunControlledBattle(Recording(path, 1200)).error.empty());
  const TReplay original = Read(path);
  const TSimReport good = RunControlledBattle(Playback(path));
  ASSERT_TRUE(good.matches);

  // One purchase fewer: the battle parts from the recorded one at its tick.
  TReplay fewer = original;
  long long boughtAt = -1;
  for (size_t i = 0; i < fewer.commands.size(); ++i)
    if (fewer.commands[i].verb == TReplayVerb::Buy) {
      boughtAt = fewer.commands[i].tick;
      fewer.commands.erase(fewer.commands.begin() + static_cast<long>(i));
      break;
    }
  ASSERT_GE(boughtAt, 0);
  Write(dir.File("fewer.replay"), fewer);
  const TSimReport changed = RunControlledBattle(Playback(dir.File("fewer.replay")));
  EXPECT_FALSE(changed.matches);
  // It plays on to its end, or stops at a later command that the parted
  // battle no longer allows (a purchase the missing one led to).
  if (changed.refusal.empty())
    ASSERT_EQ(changed.hashes.size(), good.hashes.size());
  else
    EXPECT_GT(changed.ticks, boughtAt) << changed.refusal;
  ASSERT_LE(changed.hashes.size(), good.hashes.size());
  for (size_t i = 0; i < changed.hashes.size(); ++i) {
    if (good.hashes[i].first <= boughtAt)
      EXPECT_EQ(changed.hashes[i], good.hashes[i]) << good.hashes[i].first;
    else
      EXPECT_NE(changed.hashes[i], good.hashes[i]) << good.hashes[i].first;
  }

  // Another seed: another battle from the first tick on.
  TReplay reseeded = original;
  reseeded.seed += 1;
  Write(dir.File("seed.replay"), reseeded);
  EXPECT_FALSE(RunControlledBattle(Playback(dir.File("seed.replay"))).matches);

  // A level file other than the recorded one: refused, nothing played.
  TReplay otherLevel = original;
  otherLevel.levelFileHash ^= 1;
  Write(dir.File("level.replay"), otherLevel);
  const TSimReport refused = RunControlledBattle(Playback(dir.File("level.replay")));
  EXPECT_NE(refused.error.find("not the one this replay was recorded with"), std::string::npos) << refused.error;
  EXPECT_EQ(refused.ticks, 0);

  // A file that cannot be read: its reason, nothing played.
  std::ofstream(dir.File("cut.replay")) << FormatReplay(original).substr(0, 120);
  const TSimReport cut = RunControlledBattle(Playback(dir.File("cut.replay")));
  EXPECT_NE(cut.error.find("cut.replay"), std::string::npos) << cut.error;
  EXPECT_EQ(cut.ticks, 0);
}

// The window's level controller: a replay played to tick 600 is taken over,
// the player plays on, and the file written when the battle is left replays
// the whole battle: the replay's commands up to 600, the player's after.
TEST(Replays, TakingOverRecordsTheWholeBattle) {
  TTempDir dir;
  const std::string path = dir.File("a.replay");
  ASSERT_TRUE(RunControlledBattle(Recording(path, 1500)).error.empty());
  const TReplay original = Read(path);

  InitGameUnits();
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    TDLevels& levels = *form.levels;
    levels.replays->dir = dir.File("replays");
    ASSERT_TRUE(form.PlayReplay(path));
    EXPECT_TRUE(levels.replays->Playing());
    while (levels.worldTick < 600) levels.StepWorld();
    // The player's own command is refused while the replay plays.
    EXPECT_FALSE(levels.Command(TReplayVerb::Send, 0, 1));
    int key = 13;  // Enter
    form.FormKeyDown(key, 0);
    ASSERT_TRUE(levels.replays->Recording());
    TScriptedPlayer player;
    player.reserve = 4;  // plays otherwise than the recorded player
    while (levels.worldTick < 1000) {
      player.Act(levels);
      levels.StepWorld();
    }
    levels.LeaveBattle();
    EXPECT_FALSE(levels.replays->lastSaved.empty()) << levels.replays->lastError;
  }
  ShutdownGameUnits();

  const auto written = ListReplays(dir.File("replays"));
  ASSERT_EQ(written.size(), 1u);
  const TReplay taken = Read(written[0].path);
  EXPECT_EQ(taken.seed, original.seed);
  EXPECT_EQ(taken.endTick, 1000);
  size_t before = 0;
  while (before < taken.commands.size() && taken.commands[before].tick < 600) ++before;
  ASSERT_GT(before, 0u);
  ASSERT_LT(before, taken.commands.size());
  for (size_t i = 0; i < before; ++i) EXPECT_EQ(taken.commands[i], original.commands[i]) << i;
  EXPECT_EQ(original.commands[before].tick >= 600, true);
  const TSimReport played = RunControlledBattle(Playback(written[0].path));
  EXPECT_TRUE(played.matches) << played.endOutcome << " " << played.endTick;
}

// A won battle played back in the window shows its victory and goes back to
// the star map; the campaign's counters do not change and nothing is
// written.
TEST(Replays, AReplayedVictoryAddsNothingToTheCampaign) {
  TTempDir dir;
  TSimOptions o = Recording(dir.File("won.replay"), 6000);
  o.level = 1;
  o.unlock.clear();
  const TSimReport won = RunControlledBattle(o);
  ASSERT_EQ(won.endOutcome, "won");

  InitGameUnits();
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    TDLevels& levels = *form.levels;
    levels.replays->dir = dir.File("replays");
    const auto countersBefore = levels.counters->CountMinusOne();
    ASSERT_TRUE(form.PlayReplay(dir.File("won.replay")));
    int frames = 0;
    while (levels.battleActive && frames < 2000) {
      form.Timer1Timer();
      ++frames;
    }
    EXPECT_FALSE(levels.battleActive) << "back on the star map";
    EXPECT_TRUE(levels.replays->result.done);
    EXPECT_TRUE(levels.replays->result.matches);
    EXPECT_EQ(levels.replays->result.outcome, TReplayOutcome::Won);
    EXPECT_EQ(levels.counters->CountMinusOne(), countersBefore);
    EXPECT_FALSE(std::filesystem::exists(dir.File("replays")));
  }
  ShutdownGameUnits();
}

// A won replay whose commands were taken out is not won by its end tick: in
// the window it stops one tick past that end, held, and shows the mismatch.
TEST(Replays, AReplayThatPartsFromItsBattleStopsPastItsEnd) {
  TTempDir dir;
  TSimOptions o = Recording(dir.File("won.replay"), 6000);
  o.level = 1;
  o.unlock.clear();
  ASSERT_EQ(RunControlledBattle(o).endOutcome, "won");
  TReplay idle = Read(dir.File("won.replay"));
  idle.commands.clear();
  Write(dir.File("idle.replay"), idle);

  InitGameUnits();
  {
    TNullHost host;
    TForm1 form(&host);
    form.FormCreate();
    TDLevels& levels = *form.levels;
    ASSERT_TRUE(form.PlayReplay(dir.File("idle.replay")));
    for (int i = 0; i < 10000 && levels.replays->Playing(); ++i) levels.StepWorld();
    EXPECT_TRUE(levels.replays->Held());
    EXPECT_EQ(levels.worldTick, idle.endTick + 1);
    EXPECT_FALSE(levels.replays->result.matches);
    EXPECT_EQ(levels.replays->result.outcome, TReplayOutcome::Left);
    EXPECT_TRUE(levels.battleActive) << "the battle stands for the player to take over or leave";
  }
  ShutdownGameUnits();
}
