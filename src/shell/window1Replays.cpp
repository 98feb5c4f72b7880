// Replays in the window: the list of a star-map level's replays, their
// playback, taking over a replay, and the recording of pauses and speed.
#include <cstdio>
#include <string>

#include "window1.h"
#include "common/ReplayFile.h"
#include "controller/DCommandRules.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/Clock.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {
// "15.12.2026 13:53  победа  2:31" from a listing and its file.
std::string ReplayLabel(const TReplayListing& listing, const TReplay* replay) {
  const std::string& s = listing.stamp;  // YYYYMMDD_HHMMSS
  std::string label = s.substr(6, 2) + "." + s.substr(4, 2) + "." + s.substr(0, 4) + " " + s.substr(9, 2) + ":" +
                      s.substr(11, 2) + ":" + s.substr(13, 2);
  if (!replay) return Format(Tr("{1}  повреждена"), label);
  const char* outcome = replay->outcome == TReplayOutcome::Won    ? Tr("победа")
                        : replay->outcome == TReplayOutcome::Lost ? Tr("поражение")
                                                                  : Tr("выход");
  const long long seconds = replay->endTick / 20;
  char time[32];
  std::snprintf(time, sizeof time, "%lld:%02lld", seconds / 60, seconds % 60);
  // A battle changed by the designer's keys is no player's battle.
  return label + "  " + outcome + "  " + time + (IsDesignerReplay(*replay) ? Tr("  разработчик") : "");
}
}  // namespace

void TForm1::RefreshLevelReplays(bool force) {
  // A battle ended since the list was read wrote a replay or noted a loss.
  const int stamp = levels->replays->written + levels->lossesChanged;
  if (!force && levelReplaysOf == hoverLevel && levelReplaysStamp == stamp) return;
  levelReplaysOf = hoverLevel;
  levelReplaysStamp = stamp;
  levelReplays.clear();
  selectedReplay = 0;
  if (hoverLevel < 0 || hoverLevel >= kLevelSlots) return;
  // A level lost again and again offers the campaign's proof first.
  if (const std::string proof = levels->OfferedProof(hoverLevel); !proof.empty())
    levelReplays.push_back(TLevelReplay{proof, Tr("показать решение")});
  for (const TReplayListing& l : ListReplays(levels->replays->dir, hoverLevel + 1)) {
    TReplay replay;
    std::string error;
    const bool ok = ReadReplayFile(l.path, replay, error);
    levelReplays.push_back(TLevelReplay{l.path, ReplayLabel(l, ok ? &replay : nullptr)});
  }
}

bool TForm1::PlayReplay(const std::string& path) {
  TReplay replay;
  std::string error;
  const bool fromStarMap = !InBattle();
  if (!ReadReplayFile(path, replay, error) || !levels->StartPlayback(replay, playerSide, error)) {
    informer->AddError(Say("ERROR запись боя не проигрывается: {1}", error));
    return false;
  }
  // A battle of several players has no level of the star map to glide back
  // to; one left for its replay keeps the view kept at its start.
  if (fromStarMap && replay.Network() && !StarMapViewKept()) KeepStarMapView();
  informer->menuPage = kPageBattle;
  informer->AddInfo(Say("просмотр записи боя {1}", path));
  playedReplayPath = path;
  // Watched from the start at x1, whatever speed the game is played at.
  SetWorldSpeed(1);
  watchSpeed_ = 1;
  continueLoads = 0;
  paused = 0;
  pauseSeen_ = 0;
  // The next visit of the star map reads the lists afresh.
  levelReplaysOf = -2;
  return true;
}

void TForm1::TakeOverReplay() {
  if (!InBattle()) return;
  levels->replays->TakeOver(levels->worldTick);
  pauseSeen_ = paused;
  // The battle goes on at the speed it was watched at.
  watchSpeed_ = 0;
}

void TForm1::EndWatchSpeed() {
  if (!watchSpeed_ || (InBattle() && levels->replays->Watching())) return;
  watchSpeed_ = 0;
  SetWorldSpeed(settings.gameSpeed);
}

void TForm1::SetWorldSpeed(int ticksPerFrame) {
  if (ticksPerFrame < 1) ticksPerFrame = 1;
  if (ticksPerFrame > 16) ticksPerFrame = 16;
  if (ticksPerFrame == worldTicksPerFrame) return;
  worldTicksPerFrame = ticksPerFrame;
}

void TForm1::NoteSpeedChange() {
  if (!levels->replays->Recording()) return;
  // The speed the recording last noted: x1 until a speed command says more.
  int recorded = 1;
  const auto& commands = levels->replays->replay.commands;
  for (auto c = commands.rbegin(); c != commands.rend(); ++c)
    if (c->verb == TReplayVerb::Speed) {
      recorded = c->args[0];
      break;
    }
  if (recorded != worldTicksPerFrame) levels->Command(TReplayVerb::Speed, worldTicksPerFrame);
}

void TForm1::NotePauseChange() {
  const std::uint8_t halted = Halted() ? 1 : 0;
  if (halted == pauseSeen_) return;
  pauseSeen_ = halted;
  if (levels->replays->Recording()) levels->Command(halted ? TReplayVerb::Pause : TReplayVerb::Continue);
}
