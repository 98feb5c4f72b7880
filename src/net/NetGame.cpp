/*
 * Plays one player's side of a lockstep battle: the local world moves on only when the client
 * holds the server's orders for its next tick. Advance first turns a started client into a running
 * world through Begin, then steps the ticks at hand through StepOne. The player's own commands go
 * out through SendCommand and come back inside a tick, so they act on the same tick here as in the
 * other games.
 */
#include "NetGame.h"

#include <algorithm>

#include "NetServer.h"
#include "battle/field.h"
#include "common/GameVersion.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "text/DInformer.h"

namespace {
// The game tells its progress every so many ticks.
constexpr long long kProgressEvery = 5;
// Waits shorter than this are not shown.
constexpr long long kWaitShownMs = 1000;
// Commands of the player remembered on their way, at most.
constexpr std::size_t kMaxSent = 64;
}  // namespace

TNetGame::TNetGame(TDLevels& levels, TNetClient& client) : levels_(levels), client_(client) {}

TNetGame::~TNetGame() {
  // The sink that Begin installs captures this, so it must not outlive the object; a game that
  // never started has installed none.
  if (started_) levels_.commandSink = nullptr;
}

bool TNetGame::Ended() const { return started_ && levels_.netEnd.ended; }

long long TNetGame::Backlog() const {
  if (!started_) return 0;
  return static_cast<long long>(client_.ReceivedUntil()) - levels_.worldTick;
}

void TNetGame::Begin() {
  const TNetSetup& setup = client_.Setup();
  const TNetStart& start = client_.Start();
  TReplay header;
  header.gameVersion = kGameVersion;
  header.level = setup.level;
  header.planets = setup.planets;
  header.seed = start.seed;
  header.clockMs = start.clockMs;
  header.levelFileHash = setup.levelFileHash;
  for (const std::uint8_t kind : setup.unlocked) header.unlocked.push_back(kind);
  for (const std::uint8_t side : setup.seatSides) header.seatSides.push_back(side);
  for (const TNetComputer& c : start.computers) header.computers.emplace_back(c.side, c.mode);
  header.tickLimit = setup.tickLimit;
  header.viewer = client_.Side();
  std::string error;
  if (!levels_.StartNetworkBattle(header, true, error)) {
    // A non-empty problem_ also keeps Advance from calling Begin again on the next frame.
    problem_ = Format(Tr("битва не началась: {1}"), error);
    client_.Leave();
    return;
  }
  started_ = true;
  levels_.commandSink = [this](const TReplayCommand& c) { return SendCommand(c.tick, static_cast<int>(c.verb), c.args); };
  if (informer) informer->AddInfo(Say("Сетевая битва началась: вы играете за сторону {1}", header.viewer));
}

bool TNetGame::SendCommand(long long tick, int verb, const std::array<int, 3>& args) {
  if (client_.State() != TNetClient::TState::Battle) return false;
  const std::array<std::int32_t, 3> a{args[0], args[1], args[2]};
  client_.SendCommand(static_cast<std::uint32_t>(tick), static_cast<std::uint8_t>(verb), a);
  // An entry normally leaves when its command acts in StepOne. One that never comes back would
  // stay, so the oldest makes room once 64 are held.
  if (sent_.size() >= kMaxSent) sent_.pop_front();
  sent_.push_back({static_cast<std::uint8_t>(verb), a, tick});
  return true;
}

void TNetGame::StepOne() {
  if (beforeTick) beforeTick();
  const long long tick = levels_.worldTick;
  const int mine = levels_.LocalSide();
  for (const TNetOrder& o : client_.TakeTick(static_cast<std::uint32_t>(tick))) {
    TReplayCommand c;
    c.tick = tick;
    c.side = o.side;
    c.args = {o.args[0], o.args[1], o.args[2]};
    std::string why;
    // An order that fails does not stop the loop: the rest of the tick must still act, in the same
    // sequence as in the other games.
    if (!ReplayVerbOf(o.verb, c.verb)) {
      why = "unknown command " + std::to_string(o.verb);
    } else if (levels_.ApplyNetworkCommand(c, why)) {
      why.clear();
    }
    if (o.side == mine) {
      // The oldest command on its way with these values is this one.
      for (auto it = sent_.begin(); it != sent_.end(); ++it)
        if (it->verb == o.verb && it->args == o.args) {
          // A command given at tick 100 that comes back in tick 104 counts as a delay of 4.
          lastDelay_ = static_cast<int>(tick - it->givenAt);
          ++delays_;
          delaySum_ += lastDelay_;
          delayMax_ = std::max(delayMax_, lastDelay_);
          sent_.erase(it);
          break;
        }
      if (!why.empty() && informer) informer->AddWarning(Say("Приказ не выполнен: {1}", why));
    }
  }
  levels_.StepWorld();
  ++stepped_;
  const long long now = levels_.worldTick;
  std::uint64_t hash = 0;
  // The world has already stepped, so the hash for `now` describes the state after tick now - 1
  // and all its orders.
  if (now % kNetHashEvery == 0 && levels_.field) {
    hash = levels_.field->StateHash();
    client_.SendHash(static_cast<std::uint32_t>(now), hash);
  }
  if (now % kProgressEvery == 0) client_.SendProgress(static_cast<std::uint32_t>(now));
  if (afterTick) afterTick(now, hash);
}

int TNetGame::Advance(long long nowMs, int maxTicks) {
  for (const std::string& notice : client_.TakeNotices())
    if (informer) informer->AddWarning(notice);
  if (!started_) {
    if (client_.Started() && problem_.empty()) Begin();
    if (!started_) return 0;
  }
  const auto state = client_.State();
  // Checked before the loop, so ticks already received are no longer stepped once the battle has
  // broken off; stopped_ keeps the error to one report.
  if (state == TNetClient::TState::Desynced || state == TNetClient::TState::Lost) {
    if (!stopped_) {
      stopped_ = true;
      problem_ = client_.Reason();
      if (informer) informer->AddError("ERROR " + problem_);
      StopRecording();
    }
    return 0;
  }
  int n = 0;
  while (n < maxTicks && !levels_.netEnd.ended && levels_.battleActive &&
         client_.HasTick(static_cast<std::uint32_t>(levels_.worldTick))) {
    StepOne();
    ++n;
  }
  if (levels_.netEnd.ended && !endSent_ && levels_.field) {
    endSent_ = true;
    client_.SendEnded(static_cast<std::uint32_t>(levels_.netEnd.tick),
                      levels_.netEnd.winner == 0 ? kNetNone : static_cast<std::uint8_t>(levels_.netEnd.winner),
                      levels_.field->StateHash());
    // The end rarely falls on a multiple of kProgressEvery: for an end at 1203 the last regular
    // report was 1200.
    client_.SendProgress(static_cast<std::uint32_t>(levels_.worldTick));
  }
  // Waiting since the last tick stepped, for the next one.
  const bool waiting = !levels_.netEnd.ended && !client_.HasTick(static_cast<std::uint32_t>(levels_.worldTick));
  // -1 means not waiting. Any step restarts the clock, so a slow but moving battle does not add up
  // to a long wait.
  if (!waiting)
    waitingSinceMs_ = -1;
  else if (waitingSinceMs_ < 0 || n > 0)
    waitingSinceMs_ = nowMs;
  return n;
}

std::string TNetGame::WaitText(long long nowMs) const {
  // With waiting begun at 5000 ms, the text appears from 6000 ms on.
  if (waitingSinceMs_ < 0 || nowMs - waitingSinceMs_ < kWaitShownMs) return "";
  const int seat = client_.WaitingSeat();
  return Format(Tr("ожидание: {1}"), seat >= 0 ? client_.SeatName(seat) : std::string(Tr("сервер")));
}

void TNetGame::StopRecording() {
  // Finish is called only while a recording runs, so calling this twice does no harm.
  if (levels_.replays->Recording()) levels_.replays->Finish(levels_, TReplayOutcome::Left);
}
