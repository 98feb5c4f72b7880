// A replay file, read as the replay list reads it and played back as
// zemtar-sim --replay plays it: the battle of its level started from the
// replay's seed, clock and unlocked upgrades, its commands acting at their
// ticks for the first world ticks, then a frame drawn.
//
// The replay names its level file by a hash; a mutated hash would only be
// refused, so the harness sets it to the hash of the level file in place
// (a hostile file can carry the right hash too) and the commands are played.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "common/ReplayFile.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "fuzzGame.h"

namespace {
// World ticks played after the start: enough for a few commands to act.
constexpr long long kTicks = 60;

// The campaign's file of level `number` (1..111), read once.
const std::vector<std::uint8_t>& LevelBytes(int number) {
  static std::map<int, std::vector<std::uint8_t>> cache;
  auto found = cache.find(number);
  if (found != cache.end()) return found->second;
  char name[32];
  std::snprintf(name, sizeof name, "levels/lvl%03d.lvl", number);
  return cache[number] = fuzzgame::SourceFile(name);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TReplay replay;
  std::string error;
  if (!ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), replay, error)) return 0;
  const bool onMap = replay.level >= 1 && replay.level <= kLevelSlots;
  fuzzgame::TSession game;
  // The battle reads its level's file when it starts.
  if (onMap && replay.level != 1) {
    const auto& bytes = LevelBytes(replay.level);
    if (!bytes.empty()) fuzzgame::PutFile(LevelFileName(replay.level - 1), bytes);
  }
  TForm1& form = game.Form();
  TDLevels& levels = *form.levels;
  if (onMap) replay.levelFileHash = HashFileBytes(LevelFileName(replay.level - 1));
  levels.replays->saveOnFinish = false;
  if (!levels.StartPlayback(replay, form.playerSide, error)) return 0;
  const long long limit = std::min(replay.endTick + 1, kTicks);
  while (levels.battleActive && levels.field && levels.replays->Playing() && levels.worldTick < limit)
    levels.StepWorld();
  game.Ticks(1);
  levels.replays->Finish(levels, TReplayOutcome::Left);
  game.Ticks(1);
  return 0;
}
