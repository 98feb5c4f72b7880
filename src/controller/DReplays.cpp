#include "DReplays.h"

#include <filesystem>
#include <system_error>

#include "DBattleCommands.h"
#include "DCommandRules.h"
#include "battle/field.h"
#include "controller/DLevels.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Hash.h"
#include "text/DInformer.h"

void TDReplays::BeginRecording(const TReplay& header) {
  replay = header;
  replay.commands.clear();
  cursor_ = 0;
  result = TResult{};
  mode = TMode::Recording;
  startedAt_ = Now();
}

void TDReplays::BeginPlayback(const TReplay& r) {
  replay = r;
  cursor_ = 0;
  result = TResult{};
  mode = TMode::Playing;
}

void TDReplays::Record(const TReplayCommand& command) {
  if (mode != TMode::Recording) return;
  // A battle longer than a replay may hold stops recording commands; its
  // end is still written, and its playback will tell that it differs.
  if (static_cast<long long>(replay.commands.size()) >= kReplayMaxCommands) return;
  replay.commands.push_back(command);
}

void TDReplays::PlayDue(TDLevels& levels) {
  if (mode != TMode::Playing) return;
  const long long tick = levels.worldTick;
  const int playerSide = informer ? informer->playerSide : 1;
  while (cursor_ < replay.commands.size() && replay.commands[cursor_].tick <= tick && levels.field) {
    const TReplayCommand& command = replay.commands[cursor_];
    // A network battle's command names its side; a battle of one player's
    // are all the player's.
    const int side = command.side != 0 ? command.side : playerSide;
    // The replay's designer commands are played (the replay is shown as a
    // designer's); a player's command must be one the window took then.
    const TCommandVerdict verdict = CheckCommand(levels, command, side, true);
    if (!verdict.legal) {
      Refuse(levels, CommandPlace(replay, cursor_) + ": " + std::string(ReplayVerbName(command.verb)) + " refused, " +
                         verdict.why);
      return;
    }
    ApplyBattleCommand(levels, command, side);
    ++cursor_;
  }
  // A replay left by its player ends at its end tick; one that should have
  // been won or lost by now has parted from the recorded battle: it ends
  // here too, and the mismatch is shown.
  if ((tick >= replay.endTick && replay.outcome == TReplayOutcome::Left) || tick > replay.endTick)
    Finish(levels, TReplayOutcome::Left);
}

void TDReplays::Finish(TDLevels& levels, TReplayOutcome outcome) {
  if (mode != TMode::Recording && mode != TMode::Playing) return;
  const std::uint64_t hash = levels.field ? levels.field->StateHash() : 0;
  if (mode == TMode::Playing) {
    result.done = true;
    result.tick = levels.worldTick;
    result.outcome = outcome;
    result.hash = hash;
    result.matches = outcome == replay.outcome && levels.worldTick == replay.endTick && hash == replay.finalHash;
    // Not decided by the battle: it stands at the end until the player
    // takes over or leaves.
    mode = outcome == TReplayOutcome::Left && levels.field ? TMode::Held : TMode::Idle;
    if (informer) {
      if (result.matches)
        informer->AddInfo(Say("Запись боя проиграна до конца, бой совпал с записанным"));
      else
        informer->AddWarning(Say("ERROR запись боя разошлась с записанным боем на тике {1}", result.tick));
    }
    return;
  }
  replay.endTick = levels.worldTick;
  replay.outcome = outcome;
  replay.finalHash = hash;
  mode = TMode::Idle;
  if (saveOnFinish) Save();
}

void TDReplays::Refuse(TDLevels& levels, const std::string& why) {
  result.done = true;
  result.tick = levels.worldTick;
  result.outcome = TReplayOutcome::Left;
  result.hash = levels.field ? levels.field->StateHash() : 0;
  result.matches = false;
  result.refused = true;
  result.refusal = why;
  mode = levels.field ? TMode::Held : TMode::Idle;
  if (informer) informer->AddError(Say("ERROR запись боя остановлена: {1}", why));
}

bool TDReplays::TakeOver(long long tick) {
  if (mode != TMode::Playing && mode != TMode::Held) return false;
  // Commands at this tick or later have not acted yet.
  std::erase_if(replay.commands, [tick](const TReplayCommand& c) { return c.tick >= tick; });
  cursor_ = replay.commands.size();
  result = TResult{};
  mode = TMode::Recording;
  startedAt_ = Now();
  if (informer) informer->AddWarning(Say("Вы ведёте бой с тика {1}", tick));
  return true;
}

void TDReplays::Abandon() {
  if (mode != TMode::Recording) return;
  mode = TMode::Idle;
  if (informer) informer->AddWarning(Say("запись боя прекращена: уровень изменён"));
}

void TDReplays::Save() {
  lastError.clear();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    lastError = dir + ": " + ec.message();
  } else {
    const std::string path = NewReplayPath(dir, replay.level, startedAt_);
    if (WriteFileDurably(path, FormatReplay(replay), lastError)) {
      lastSaved = path;
      lastError.clear();
      PruneReplays(dir, kReplaysKept);
      written += 1;
    }
  }
  if (!informer) return;
  if (lastError.empty())
    informer->AddInfo(Say("запись боя сохранена {1}", lastSaved));
  else
    informer->AddError(Say("ERROR запись боя не сохранена: {1}", lastError));
}
