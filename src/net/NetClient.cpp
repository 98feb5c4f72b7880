/*
 * Runs the client end of a battle's connection as a state machine fed by transport events. Service
 * drains the transport into Handle, which tracks the connection and decodes messages for
 * OnMessage; that moves the state from joining through lobby to battle and files orders by tick.
 * The game then collects each tick's orders with TakeTick, while its own commands go out stamped
 * some ticks ahead. The state, the connected flag and receivedUntil_ tie these paths together:
 * ticks must arrive in unbroken sequence, and Finished, Refused, Lost and Desynced stop the pings
 * and timeouts.
 */
#include "NetClient.h"

#include "platform/i18n/Words.h"

#include <algorithm>


namespace {
constexpr long long kPingEveryMs = 500;
// Notices kept for the player at most.
constexpr std::size_t kMaxNotices = 32;
// Ticks kept waiting for the game at most (a battle of many hours).
constexpr std::size_t kMaxWaitingTicks = 2000000;
// Caps the lead when the round trip is very long: with 50 ms ticks, 3000 ms would give 61 ticks
// and is cut to 40.
constexpr int kMaxLeadTicks = 40;
}  // namespace

TNetClient::TNetClient(INetTransport& transport, TNetClientConfig config, long long nowMs)
    : transport_(transport), config_(std::move(config)), startedMs_(nowMs), lastHeardMs_(nowMs) {
  // Token() thus returns the earlier seat's token until a welcome replaces it.
  token_ = config_.rejoinToken;
}

// Gives 0 until a welcome has brought both the seat and the setup that lists the sides.
int TNetClient::Side() const {
  if (seat_ < 0 || seat_ >= static_cast<int>(setup_.seatSides.size())) return 0;
  return setup_.seatSides[static_cast<std::size_t>(seat_)];
}

std::string TNetClient::SeatName(int seat) const {
  if (seat >= 0 && seat < static_cast<int>(lobby_.seats.size()) && !lobby_.seats[static_cast<std::size_t>(seat)].name.empty())
    return lobby_.seats[static_cast<std::size_t>(seat)].name;
  // Seats count from 0 but are shown from 1, so an unnamed seat 0 appears as number 1.
  return Format(Tr("игрок {1}"), seat + 1);
}

void TNetClient::Send(const TNetMessage& message) {
  if (connected_) transport_.Send(server_, EncodeNetMessage(message));
}

void TNetClient::Lose(const std::string& why) {
  // An outcome already reached keeps its reason: an error after Finished cannot replace the
  // battle's result.
  if (state_ == TState::Lost || state_ == TState::Refused || state_ == TState::Finished || state_ == TState::Desynced)
    return;
  state_ = TState::Lost;
  reason_ = why;
  if (connected_) transport_.Disconnect(server_);
  connected_ = false;
}

void TNetClient::Service(long long nowMs) {
  TNetEvent event;
  // The bound lets a flood of events end the call; what remains waits for the next one. Draining
  // comes before the timeouts so that a message already delivered counts as a sign of life.
  for (int n = 0; n < 10000 && transport_.Poll(event, 0); ++n) Handle(event, nowMs);
  const bool over = state_ == TState::Lost || state_ == TState::Refused || state_ == TState::Finished ||
                    state_ == TState::Desynced;
  if (!over) {
    if (!connected_ && nowMs - startedMs_ > config_.connectTimeoutMs) {
      Lose(Tr("сервер не отвечает"));
    } else if (connected_ && nowMs - lastHeardMs_ > config_.silentMs) {
      Lose(Format(Tr("связь с сервером потеряна: он молчит {1} с"), (nowMs - lastHeardMs_) / 1000));
    } else if (connected_ && nowMs >= nextPingMs_) {
      nextPingMs_ = nowMs + kPingEveryMs;
      Send(TNetPing{static_cast<std::uint32_t>(nowMs)});
    }
  }
  // Runs in the ended states too, so messages queued before the end still go out.
  transport_.Flush();
}

void TNetClient::Handle(const TNetEvent& event, long long nowMs) {
  switch (event.kind) {
    case TNetEvent::TKind::Connected:
      // Set before the hello, because Send drops everything while this is false.
      connected_ = true;
      server_ = event.peer;
      lastHeardMs_ = nowMs;
      state_ = TState::Joining;
      Send(TNetHello{config_.gameVersion, config_.name, config_.rejoinToken, config_.ownerToken});
      return;
    case TNetEvent::TKind::Disconnected:
      connected_ = false;
      if (state_ != TState::Finished && state_ != TState::Refused && state_ != TState::Desynced) {
        state_ = TState::Connecting;  // so that Lose tells it
        Lose(Tr("сервер закрыл соединение"));
      }
      return;
    case TNetEvent::TKind::Received: break;
    case TNetEvent::TKind::None: return;
  }
  if (!connected_ || event.peer != server_) return;
  const TNetDecoded d = DecodeNetMessage(event.data);
  if (!d.Ok()) {
    Lose(d.error == TNetDecodeError::Version
             ? Format(Tr("другая версия игры у сервера (протокол {1}, у вас {2})"), d.version, kNetProtocolVersion)
             : Format(Tr("повреждённое сообщение сервера: {1}"), d.what));
    return;
  }
  // Only a message that decodes resets the silence timer.
  lastHeardMs_ = nowMs;
  OnMessage(d.message, nowMs);
}

void TNetClient::OnMessage(const TNetMessage& message, long long nowMs) {
  if (const auto* welcome = std::get_if<TNetWelcome>(&message)) {
    seat_ = welcome->seat;
    token_ = welcome->rejoinToken;
    setup_ = welcome->setup;
    state_ = TState::Lobby;
    // A level above 0 is hashed through the configured function, or answered with the setup's own
    // hash when there is none; otherwise 0 is sent.
    const std::uint64_t hash =
        setup_.level > 0 && config_.levelHash ? config_.levelHash(setup_.level) : setup_.levelFileHash;
    Send(TNetLevelCheck{setup_.level > 0 ? hash : 0});
    return;
  }
  if (const auto* refused = std::get_if<TNetRefused>(&message)) {
    state_ = TState::Refused;
    reason_ = refused->reason;
    return;
  }
  if (const auto* lobby = std::get_if<TNetLobby>(&message)) {
    lobby_ = *lobby;
    return;
  }
  if (const auto* start = std::get_if<TNetStart>(&message)) {
    if (seat_ < 0) return Lose("the server started a battle before it gave a seat");
    start_ = *start;
    started_ = true;
    state_ = TState::Battle;
    receivedUntil_ = 0;
    ticks_.clear();
    return;
  }
  if (const auto* tick = std::get_if<TNetTick>(&message)) {
    if (!started_ || inHistory_ || tick->tick != receivedUntil_)
      return Lose("the server gave tick " + std::to_string(tick->tick) + " out of turn");
    if (ticks_.size() >= kMaxWaitingTicks) return Lose("too many ticks waiting");
    // Ticks without orders are not stored; receivedUntil_ alone records that they came. With 7
    // expected, tick 7 moves it to 8, and tick 9 would then end the connection.
    if (!tick->orders.empty()) ticks_[tick->tick] = tick->orders;
    receivedUntil_ = tick->tick + 1;
    return;
  }
  if (const auto* part = std::get_if<TNetHistory>(&message)) {
    // A history must precede the first live tick. receivedUntil_ stays 0 between parts, so further
    // parts pass this check and HasTick stays false until the last one.
    if (!started_ || receivedUntil_ != 0) return Lose("a history of the battle out of turn");
    inHistory_ = true;
    std::size_t kept = 0;
    for (const auto& [tick, orders] : ticks_) kept += orders.size();
    if (kept + part->orders.size() > kMaxWaitingTicks) return Lose("too long a history");
    for (const TNetTimedOrder& o : part->orders) ticks_[o.tick].push_back(o.order);
    if (part->last) {
      inHistory_ = false;
      // Live ticks must continue exactly from here.
      receivedUntil_ = part->untilTick;
    }
    return;
  }
  // Only dropped orders and notices reach the trimming loop at the end, which discards the oldest;
  // the other branches return.
  if (const auto* dropped = std::get_if<TNetDropped>(&message)) {
    notices_.push_back(Format(Tr("Приказ не принят сервером: {1}"), dropped->reason));
  } else if (const auto* waiting = std::get_if<TNetWaiting>(&message)) {
    waitingSeat_ = waiting->seat == kNetNone ? -1 : waiting->seat;
    return;
  } else if (const auto* desync = std::get_if<TNetDesync>(&message)) {
    desync_ = *desync;
    state_ = TState::Desynced;
    reason_ = Format(Tr("битва остановлена: миры игр разошлись на ходе {1}"), desync->tick);
    return;
  } else if (const auto* finished = std::get_if<TNetFinished>(&message)) {
    finished_ = *finished;
    state_ = TState::Finished;
    reason_ = finished->text;
    return;
  } else if (const auto* notice = std::get_if<TNetNotice>(&message)) {
    notices_.push_back(notice->text);
  } else if (const auto* ping = std::get_if<TNetPing>(&message)) {
    Send(TNetPong{ping->stamp});
    return;
  } else if (const auto* pong = std::get_if<TNetPong>(&message)) {
    // Both stamps are the clock's low 32 bits, so the unsigned difference survives a wrap: sent at
    // 4294967290 and answered at 4 gives 10 ms.
    const auto rtt = static_cast<int>(static_cast<std::uint32_t>(nowMs) - pong->stamp);
    // Smooths the measurement, a quarter weight to the new one: 100 then 140 gives 110. The first
    // is taken whole.
    if (rtt >= 0 && rtt < 60000) rttMs_ = rttMs_ < 0 ? rtt : (3 * rttMs_ + rtt) / 4;
    return;
  } else {
    return Lose(std::string("the server sent a ") + NetKindName(static_cast<std::uint8_t>(NetKindOf(message))));
  }
  while (notices_.size() > kMaxNotices) notices_.pop_front();
}

std::vector<TNetOrder> TNetClient::TakeTick(std::uint32_t tick) {
  const auto found = ticks_.find(tick);
  // An empty result means no orders or a tick not yet here; HasTick tells them apart.
  if (found == ticks_.end()) return {};
  std::vector<TNetOrder> orders = std::move(found->second);
  ticks_.erase(found);
  return orders;
}

int TNetClient::LeadTicks() const {
  const int tickMs = std::max<int>(1, setup_.tickMs);
  const int rtt = rttMs_ < 0 ? tickMs : rttMs_;
  // Rounds the round trip up to whole ticks and adds one: 120 ms at 50 ms a tick gives 3 + 1 = 4.
  // Before any measurement the result is 2.
  return std::clamp((rtt + tickMs - 1) / tickMs + 1, 1, kMaxLeadTicks);
}

void TNetClient::SendCommand(std::uint32_t presentTick, std::uint8_t verb, const std::array<std::int32_t, 3>& args) {
  if (state_ != TState::Battle) return;
  // A game behind the ticks it has received counts from the newest: the
  // server is there already.
  const std::uint32_t from = std::max(presentTick, receivedUntil_);
  // At present tick 100 with ticks received up to 103 and a lead of 4, the stamp is 107.
  Send(TNetCommand{from + static_cast<std::uint32_t>(LeadTicks()), verb, args});
}

void TNetClient::SendHash(std::uint32_t tick, std::uint64_t hash) { Send(TNetHash{tick, hash}); }
void TNetClient::SendProgress(std::uint32_t tick) { Send(TNetProgress{tick}); }
void TNetClient::SendEnded(std::uint32_t tick, std::uint8_t winner, std::uint64_t hash) {
  Send(TNetEnded{tick, winner, hash});
}
void TNetClient::RequestStart() { Send(TNetStartRequest{}); }

void TNetClient::Leave() {
  if (!connected_) return;
  Send(TNetLeave{});
  // Pushes the farewell out before the connection is closed.
  transport_.Flush();
  transport_.Disconnect(server_);
  connected_ = false;
  // Leaving after the battle has ended keeps its result and reason.
  if (state_ != TState::Finished && state_ != TState::Desynced) {
    state_ = TState::Lost;
    reason_ = Tr("вы покинули битву");
  }
}

std::vector<std::string> TNetClient::TakeNotices() {
  std::vector<std::string> out(notices_.begin(), notices_.end());
  notices_.clear();
  return out;
}
