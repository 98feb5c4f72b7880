/*
 * Runs the server side of a lockstep battle: it seats players, assigns their commands to ticks and
 * gives the ticks out at a steady pace. Service is the heartbeat: it passes transport events to
 * Handle and OnMessage, drops mute or silent connections and calls CloseTicks. Accepted commands
 * wait in queue_, sorted by tick, until CloseTick moves them to the outgoing tick and to history_,
 * from which a returning game rebuilds the battle. No world is stepped here; the server compares
 * the hashes and ends that the games report. phase_ goes from Lobby to Battle, then to Finished or
 * Desynced.
 */
#include "NetServer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/i18n/Words.h"
#include "text/DInformer.h"

namespace {

constexpr long long kPingEveryMs = 500;
constexpr long long kLobbyEveryMs = 1000;
// Ticks a stalled server gives out at once when it can go on; more are
// skipped rather than sent in a burst.
constexpr int kMaxTicksAtOnce = 5;
// A game that has come back takes its seat when it is this close to the
// present tick.
constexpr long long kCaughtUpTicks = 3;
// Connections that have not yet said who they are, at most.
constexpr std::size_t kMaxPendingPeers = 8;
// Agreed hashes kept for games that come back and check theirs.
constexpr std::size_t kMaxAgreed = 100000;

// Fills 16 places from the lowest four bits backwards, so leading zeros stay and hashes line up:
// 0x2a gives 000000000000002a.
std::string HashHex(std::uint64_t h) {
  static const char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4u) s[static_cast<std::size_t>(i)] = digits[h & 15u];
  return s;
}

// SplitMix64: the seats' tokens.
std::uint64_t Next(std::uint64_t& state) {
  // The state moves by a fixed step with unsigned wraparound and the lines below mix only a copy,
  // so one seed gives the same row of values each time.
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31u);
}

// kAway is left out on purpose: a returning player has a connection while still catching up, but
// must not count as the leader yet.
bool Seated(std::uint8_t state) {
  return state == TNetSeatInfo::kJoined || state == TNetSeatInfo::kReady || state == TNetSeatInfo::kPlaying;
}

}  // namespace

// The default for config_.check. It lets through two verbs and then leaves their values to
// ReplayArgsInRange; on false, `why` becomes the reason the player is sent.
bool NetCommandAllowed(const TReplayCommand& c, std::string& why) {
  if (c.verb != TReplayVerb::Send && c.verb != TReplayVerb::Buy) {
    why = Format(Tr("'{1}' не приказ игрока сетевой битвы"), ReplayVerbName(c.verb));
    return false;
  }
  return ReplayArgsInRange(c, why);
}

std::vector<std::uint8_t> NetDefaultUnlocked() {
  // Level-wide repair of side 1's ships, and the plague whose carriers
  // are side 1's: they would work for one player only.
  constexpr int kOnePlayerKinds[] = {36, 45};
  std::vector<std::uint8_t> kinds;
  for (int slot = 0; slot < 30; ++slot) {
    const int kind = UnlockableKinds()[static_cast<std::size_t>(slot)];
    // Slots without a kind (below 1) are skipped, and the search below takes a kind that fills
    // several slots once, at its first place.
    if (kind < 1 || std::find(std::begin(kOnePlayerKinds), std::end(kOnePlayerKinds), kind) != std::end(kOnePlayerKinds))
      continue;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(static_cast<std::uint8_t>(kind));
  }
  return kinds;
}

// tokenState_ is read from config_ after the parameter has been moved from, so config_ must stay
// declared before tokenState_ in the class.
TNetServer::TNetServer(INetTransport& transport, TNetServerConfig config)
    : transport_(transport), config_(std::move(config)), tokenState_(config_.tokenSeed) {
  for (const std::uint8_t side : config_.setup.seatSides) {
    TSeat seat;
    seat.side = side;
    seats_.push_back(seat);
  }
  // CloseTicks divides by tickMs, so zero must not get through.
  if (config_.setup.tickMs < 1) config_.setup.tickMs = 1;
  if (!config_.check) config_.check = NetCommandAllowed;
}

// Zero stands for "no token" in a hello and in an empty seat, so it is drawn again.
std::uint64_t TNetServer::NewToken() {
  std::uint64_t t = 0;
  while (t == 0) t = Next(tokenState_);
  return t;
}

void TNetServer::Log(const std::string& line) const {
  if (config_.log) config_.log(line);
}

// Seats count from 0 inside and from 1 in the text. An index out of range gives "?", which OnHash
// relies on when it lists the agreed hash under kNetNone.
std::string TNetServer::SeatName(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(seats_.size())) return "?";
  const TSeat& s = seats_[static_cast<std::size_t>(seat)];
  return (s.name.empty() ? "seat " + std::to_string(seat + 1) : s.name) + " (side " + std::to_string(s.side) + ")";
}

int TNetServer::Leader() const {
  int first = -1;
  for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
    const TSeat& s = seats_[static_cast<std::size_t>(i)];
    if (!s.hasPeer || !Seated(s.state)) continue;
    if (first < 0) first = i;
    // The creator's own game leads while it is there.
    if (config_.ownerToken != 0 && s.token == config_.ownerToken) return i;
  }
  // With an owner token set, nobody leads while the creator is absent, and so nobody can start the
  // battle by request; without one, the first seated player leads.
  return config_.ownerToken != 0 ? -1 : first;
}

void TNetServer::Send(TNetPeerId peer, const TNetMessage& message) {
  transport_.Send(peer, EncodeNetMessage(message));
}

// Encodes once for all receivers. Seats whose level check is still open are left out, so a message
// they need must be sent to them directly.
void TNetServer::SendSeats(const TNetMessage& message) {
  const auto bytes = EncodeNetMessage(message);
  for (const TSeat& s : seats_)
    if (s.hasPeer && s.levelOk) transport_.Send(s.peer, bytes);
}

// Sends the reason before disconnecting. It forgets the connection but does not touch a seat, so a
// caller whose peer holds one must release it as well.
void TNetServer::Refuse(TNetPeerId peer, const std::string& reason) {
  Log("refused " + transport_.PeerAddress(peer) + ": " + reason);
  Send(peer, TNetRefused{reason});
  transport_.Disconnect(peer);
  peers_.erase(peer);
}

// Unlike Refuse, this also gives up the seat. The seat number is read before the entry is erased,
// and an unknown peer is ignored, so a second call is harmless.
void TNetServer::DropPeer(TNetPeerId peer, const std::string& why) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  const int seat = found->second.seat;
  Log("dropped " + transport_.PeerAddress(peer) + (seat >= 0 ? " of " + SeatName(seat) : std::string()) + ": " + why);
  transport_.Disconnect(peer);
  peers_.erase(found);
  if (seat >= 0) SeatLost(seat, why);
}

// Settles what becomes of a seat whose connection is gone. In the lobby it is emptied; in battle
// its side goes to the computer; after the end nothing more happens than letting go of the peer.
void TNetServer::SeatLost(int index, const std::string& why) {
  TSeat& seat = seats_[static_cast<std::size_t>(index)];
  if (seat.hasPeer) peers_.erase(seat.peer);
  seat.hasPeer = false;
  lobbyChanged_ = true;
  if (phase_ == TPhase::Lobby) {
    Log(SeatName(index) + " left the lobby: " + why);
    // The reset also clears the token, so a player who left the lobby can only join as a new one.
    // The side belongs to the seat, not the player, and is put back.
    seat = TSeat{};
    seat.side = config_.setup.seatSides[static_cast<std::size_t>(index)];
    return;
  }
  if (phase_ != TPhase::Battle) return;
  // A seat lost while still catching up is already the computer's, so it needs no second handover
  // order.
  const bool leading = seat.state == TNetSeatInfo::kPlaying;
  seat.levelOk = false;
  seat.catchingUp = false;
  if (leading) {
    seat.state = TNetSeatInfo::kAway;
    seat.computerMode = config_.setup.computerMode;
    TNetOrder order;
    order.side = seat.side;
    order.verb = static_cast<std::uint8_t>(TReplayVerb::Computer);
    order.args = {seat.computerMode, 0, 0};
    // The handover travels as an order inside the next tick, so that all games switch the side to
    // the computer at the same point.
    serverOrders_.push_back(order);
    // Its commands not yet given out go with it.
    std::erase_if(queue_, [&](const TQueued& q) { return q.order.side == seat.side; });
    const std::string text = Format(Tr("{1} покинул битву; его сторону {2} ведёт компьютер с хода {3}"),
                                    seat.name.empty() ? std::string(Tr("Игрок")) : seat.name, seat.side, nextTick_);
    Log(SeatName(index) + " left: " + why + "; the computer (mode " + std::to_string(seat.computerMode) +
        ") plays side " + std::to_string(seat.side) + " from tick " + std::to_string(nextTick_));
    SendSeats(TNetNotice{text});
  } else {
    Log(SeatName(index) + " left again while coming back: " + why);
  }
  bool anyone = false;
  for (const TSeat& s : seats_) anyone = anyone || s.hasPeer;
  // With no connection left nobody can step the battle on, so it ends without a winner.
  if (!anyone) Finish(Tr("все игроки покинули битву"), kNetNone);
}

void TNetServer::Handle(const TNetEvent& event, long long nowMs) {
  switch (event.kind) {
    case TNetEvent::TKind::Connected: {
      // Seated players do not count here; the limit holds for connections that have not yet been
      // given a seat.
      std::size_t pending = 0;
      for (const auto& [id, p] : peers_) pending += p.seat < 0 ? 1 : 0;
      if (pending >= kMaxPendingPeers || phase_ == TPhase::Finished || phase_ == TPhase::Desynced) {
        Log("turned away " + transport_.PeerAddress(event.peer) + ": too many connections at once");
        transport_.Disconnect(event.peer);
        return;
      }
      peers_[event.peer] = TPeer{-1, nowMs};
      return;
    }
    case TNetEvent::TKind::Disconnected: {
      const auto found = peers_.find(event.peer);
      if (found == peers_.end()) return;
      const int seat = found->second.seat;
      peers_.erase(found);
      if (seat >= 0) SeatLost(seat, "the connection closed");
      return;
    }
    case TNetEvent::TKind::Received: break;
    case TNetEvent::TKind::None: return;
  }
  const auto found = peers_.find(event.peer);
  // Events may still arrive for a connection that has already been dropped; without an entry in
  // peers_ they are passed over.
  if (found == peers_.end()) return;
  const TNetDecoded d = DecodeNetMessage(event.data);
  if (!d.Ok()) {
    if (d.error == TNetDecodeError::Version && d.kind == static_cast<std::uint8_t>(TNetKind::Hello)) {
      const auto* hello = std::get_if<TNetHello>(&d.message);
      const std::string theirs = hello && !hello->gameVersion.empty() ? hello->gameVersion : "?";
      Refuse(event.peer, Format(Tr("другая версия игры: у сервера {1} (протокол {2}), у вас {3} (протокол {4})"),
                                config_.gameVersion, kNetProtocolVersion, theirs, d.version));
      return;
    }
    DropPeer(event.peer, "damaged message: " + d.what);
    return;
  }
  // Any message that decodes counts as a sign of life, so the answers to the regular pings are
  // enough to keep an idle player seated.
  if (found->second.seat >= 0) seats_[static_cast<std::size_t>(found->second.seat)].lastHeardMs = nowMs;
  OnMessage(event.peer, d.message, nowMs);
}

void TNetServer::OnMessage(TNetPeerId peer, const TNetMessage& message, long long nowMs) {
  const int seat = peers_[peer].seat;
  if (const auto* hello = std::get_if<TNetHello>(&message)) {
    if (seat >= 0) return DropPeer(peer, "a second hello");
    return OnHello(peer, *hello, nowMs);
  }
  // Everything below may index seats_, because from here on the sender is known to hold a seat.
  if (seat < 0) return DropPeer(peer, std::string("a ") + NetKindName(static_cast<std::uint8_t>(NetKindOf(message))) + " before its hello");
  TSeat& s = seats_[static_cast<std::size_t>(seat)];
  if (const auto* check = std::get_if<TNetLevelCheck>(&message)) {
    // Level 0 is a generated map with no file to compare, so any hash passes.
    if (config_.setup.level > 0 && check->levelFileHash != config_.setup.levelFileHash) {
      // Refuse forgets the connection but leaves the seat alone, so the seat lets go of it here
      // and SeatLost does the rest.
      s.hasPeer = false;
      const std::string level = std::to_string(config_.setup.level);
      Refuse(peer, Format(Tr("другой файл уровня {1}: у сервера {2}, у вас {3}"), level,
                          HashHex(config_.setup.levelFileHash), HashHex(check->levelFileHash)));
      SeatLost(seat, "another level file");
      return;
    }
    s.levelOk = true;
    lobbyChanged_ = true;
    if (phase_ == TPhase::Lobby) {
      s.state = TNetSeatInfo::kReady;
      return;
    }
    // Back in the battle: its start, then every command so far; the seat is
    // the computer's until the game has caught up.
    Send(peer, TNetStart{config_.seed, config_.clockMs, startComputers_});
    // The history covers the ticks before nextTick_. As levelOk is now set, CloseTick sends this
    // seat each tick from nextTick_ on, so there is no gap between the two.
    SendHistory(seat);
    s.catchingUp = true;
    // Progress from before the loss must not count, or the seat would seem caught up before its
    // new world has made a step.
    s.progress = -1;
    Log(SeatName(seat) + " is back and catches up from tick 0 to " + std::to_string(nextTick_));
    return;
  }
  if (std::holds_alternative<TNetStartRequest>(message)) {
    if (phase_ != TPhase::Lobby) return;
    if (seat != Leader()) {
      Send(peer, TNetNotice{Tr("начать битву может только создатель")});
      return;
    }
    StartBattle(nowMs);
    return;
  }
  if (const auto* command = std::get_if<TNetCommand>(&message)) {
    if (phase_ != TPhase::Battle) return;
    return OnCommand(seat, *command);
  }
  if (const auto* hash = std::get_if<TNetHash>(&message)) return OnHash(seat, hash->tick, hash->hash);
  if (const auto* progress = std::get_if<TNetProgress>(&message)) {
    // Progress is the number of ticks stepped, so it may equal nextTick_ but not pass it.
    if (progress->tick > nextTick_) return DropPeer(peer, "progress beyond the ticks given out");
    s.progress = std::max<long long>(s.progress, progress->tick);
    // With nextTick_ at 200, a report of 197 is enough (197 + 3 >= 200), while 196 is not. Waiting
    // for an exact match could take long, since new ticks keep coming.
    if (phase_ == TPhase::Battle && s.catchingUp && s.progress + kCaughtUpTicks >= nextTick_) {
      s.catchingUp = false;
      s.state = TNetSeatInfo::kPlaying;
      s.computerMode = -1;
      TNetOrder order;
      order.side = s.side;
      order.verb = static_cast<std::uint8_t>(TReplayVerb::Human);
      // The side returns to the player through an order too, so the computer stops on the same
      // tick in all games.
      serverOrders_.push_back(order);
      lobbyChanged_ = true;
      Log(SeatName(seat) + " has caught up and leads side " + std::to_string(s.side) + " again from tick " +
          std::to_string(nextTick_));
      SendSeats(TNetNotice{Format(Tr("{1} вернулся в битву с хода {2}"), s.name.empty() ? std::string(Tr("Игрок")) : s.name,
                                  nextTick_)});
    }
    return;
  }
  if (const auto* ended = std::get_if<TNetEnded>(&message)) return OnEnded(seat, *ended);
  if (std::holds_alternative<TNetLeave>(message)) {
    Log(SeatName(seat) + " leaves");
    transport_.Disconnect(peer);
    peers_.erase(peer);
    SeatLost(seat, "left the battle");
    return;
  }
  if (const auto* ping = std::get_if<TNetPing>(&message)) {
    Send(peer, TNetPong{ping->stamp});
    return;
  }
  if (const auto* pong = std::get_if<TNetPong>(&message)) {
    // The unsigned difference stays right when the 32-bit stamp wraps: a stamp of 4294967290
    // answered at 14 gives 20 ms.
    const auto rtt = static_cast<int>(static_cast<std::uint32_t>(nowMs) - pong->stamp);
    // The first sample is taken whole, later ones by a quarter: 80 ms followed by a sample of 120
    // gives (240 + 120) / 4 = 90. Values outside 0 to 59999 are ignored.
    if (rtt >= 0 && rtt < 60000) s.rttMs = s.rttMs == 0 ? rtt : (3 * s.rttMs + rtt) / 4;
    return;
  }
  // Anything else is the server's own to send.
  DropPeer(peer, std::string("a ") + NetKindName(static_cast<std::uint8_t>(NetKindOf(message))) + " from a player");
}

void TNetServer::OnHello(TNetPeerId peer, const TNetHello& hello, long long nowMs) {
  if (hello.gameVersion != config_.gameVersion)
    return Refuse(peer, Format(Tr("другая версия игры: у сервера {1}, у вас {2}"), config_.gameVersion,
                               hello.gameVersion.empty() ? std::string("?") : hello.gameVersion));
  int index = -1;
  // A token leads back to its own seat in any phase that still takes connections; without one, a
  // player gets the first empty seat and only in the lobby. Empty seats hold token 0 and therefore
  // never match.
  if (hello.rejoinToken != 0) {
    for (int i = 0; i < static_cast<int>(seats_.size()); ++i)
      if (seats_[static_cast<std::size_t>(i)].token == hello.rejoinToken) index = i;
    if (index < 0) return Refuse(peer, Tr("в этой битве нет такого места"));
    TSeat& s = seats_[static_cast<std::size_t>(index)];
    if (phase_ != TPhase::Lobby && historyFull_) return Refuse(peer, Tr("битва слишком длинная, чтобы вернуться"));
    // An old connection of the same seat that has not yet timed out.
    if (s.hasPeer) {
      const TNetPeerId old = s.peer;
      s.hasPeer = false;
      transport_.Disconnect(old);
      peers_.erase(old);
      if (phase_ == TPhase::Battle && s.state == TNetSeatInfo::kPlaying) SeatLost(index, "came back on another connection");
    }
  } else {
    if (phase_ != TPhase::Lobby) return Refuse(peer, Tr("битва уже идёт"));
    for (int i = 0; i < static_cast<int>(seats_.size()) && index < 0; ++i)
      if (seats_[static_cast<std::size_t>(i)].state == TNetSeatInfo::kEmpty) index = i;
    if (index < 0) return Refuse(peer, Tr("все места заняты"));
    TSeat& s = seats_[static_cast<std::size_t>(index)];
    // The creator's seat carries the owner token itself, which is how Leader recognises it and
    // which then also serves for coming back.
    s.token = hello.ownerToken != 0 && hello.ownerToken == config_.ownerToken ? config_.ownerToken : NewToken();
    s.state = TNetSeatInfo::kJoined;
  }
  TSeat& s = seats_[static_cast<std::size_t>(index)];
  s.name = NetTextClean(hello.name, kNetMaxNameBytes);
  if (s.name.empty()) s.name = Format(Tr("Игрок {1}"), index + 1);
  s.hasPeer = true;
  s.peer = peer;
  s.levelOk = false;
  s.lastHeardMs = nowMs;
  s.rttMs = 0;
  peers_[peer].seat = index;
  lobbyChanged_ = true;
  Log(SeatName(index) + (hello.rejoinToken != 0 ? " comes back" : " joins") + " from " + transport_.PeerAddress(peer));
  // Sent straight to the peer, because SendSeats passes over a seat until its level check, and
  // that check needs the setup carried here.
  Send(peer, TNetWelcome{static_cast<std::uint8_t>(index), s.token, config_.setup});
}

// Puts a player's command in the queue or answers with the reason it was dropped. The side is
// taken from the seat, never from the message, so a player can command no other side.
void TNetServer::OnCommand(int index, const TNetCommand& command) {
  TSeat& s = seats_[static_cast<std::size_t>(index)];
  auto drop = [&](const std::string& why) {
    Log("dropped a command of " + SeatName(index) + ": " + why);
    Send(s.peer, TNetDropped{command.tick, command.verb, command.args, why});
  };
  // A player who is still catching up sees an old state of the battle; until the Human order is
  // given, the computer decides for the side.
  if (s.state != TNetSeatInfo::kPlaying) return drop(Tr("сторону ведёт компьютер"));
  TReplayCommand c;
  if (!ReplayVerbOf(command.verb, c.verb)) return drop(Format(Tr("неизвестный приказ {1}"), command.verb));
  c.tick = command.tick;
  c.args = {command.args[0], command.args[1], command.args[2]};
  c.side = s.side;
  std::string why;
  if (ReplayServerVerb(c.verb)) return drop(Tr("этот приказ даёт только сервер"));
  if (config_.check && !config_.check(c, why)) return drop(why);
  if (command.tick > nextTick_ + kNetMaxStampAhead) return drop(Format(Tr("приказ на слишком далёкий ход {1}"), command.tick));
  // Ticks already given out cannot change. A command stamped 98 that arrives when nextTick_ is 100
  // is moved to 100.
  const std::uint32_t tick = std::max(command.tick, nextTick_);
  int sameTick = 0;
  // Counted after the move, so late commands with different stamps share the limit of the tick
  // they will really act on.
  for (const TQueued& q : queue_) sameTick += q.order.side == s.side && q.tick == tick ? 1 : 0;
  if (sameTick >= kNetMaxOrdersPerSeatTick) return drop(Tr("слишком много приказов за один ход"));
  // Waiting commands count along with those given out, as they are to become history entries too.
  if (history_.size() + queue_.size() >= kNetMaxBattleOrders) return drop(Tr("в битве слишком много приказов"));
  TQueued q;
  q.tick = tick;
  q.order.side = s.side;
  q.order.verb = command.verb;
  q.order.args = command.args;
  // In tick order; within a tick, in the order they came.
  const auto at = std::upper_bound(queue_.begin(), queue_.end(), tick,
                                   [](std::uint32_t t, const TQueued& e) { return t < e.tick; });
  // With ticks 100, 100 and 101 queued, a new command for 100 goes in third. CloseTick depends on
  // this order, since it takes from the front and stops at the first later tick.
  queue_.insert(at, q);
}

void TNetServer::OnHash(int index, std::uint32_t tick, std::uint64_t hash) {
  if (phase_ != TPhase::Battle) return;
  // A game reports after stepping, so its count may equal nextTick_ once it has stepped tick
  // nextTick_ - 1.
  if (tick % kNetHashEvery != 0 || tick > nextTick_) {
    Log("ignored a hash of " + SeatName(index) + " for tick " + std::to_string(tick));
    return;
  }
  auto desync = [&](const std::vector<TNetDesyncEntry>& entries) {
    phase_ = TPhase::Desynced;
    std::string list;
    for (const TNetDesyncEntry& e : entries) {
      list += ' ';
      list += SeatName(e.seat);
      list += ' ';
      list += HashHex(e.hash);
    }
    endText_ = Format(Tr("миры игр разошлись на ходе {1}:{2}"), tick, list);
    Log("the games' worlds differ at tick " + std::to_string(tick) + ":" + list);
    SendSeats(TNetDesync{tick, entries});
    PartFromEveryone();
  };
  const auto agreed = agreed_.find(tick);
  if (agreed != agreed_.end()) {
    // The other games settled this tick earlier, as happens when a returning game replays the
    // battle. The agreed value is listed under kNetNone because it belongs to no single seat.
    if (agreed->second != hash) desync({{static_cast<std::uint8_t>(index), hash}, {kNetNone, agreed->second}});
    return;
  }
  auto& reports = checks_[tick];
  reports[index] = hash;
  // Complete when every seat in the battle's lead has told its hash.
  for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
    const TSeat& s = seats_[static_cast<std::size_t>(i)];
    // Players who are away or catching up are not waited for; they may be far behind, and their
    // hashes are compared with agreed_ when they come.
    if (s.hasPeer && s.state == TNetSeatInfo::kPlaying && !s.catchingUp && !reports.count(i)) return;
  }
  std::vector<TNetDesyncEntry> entries;
  bool same = true;
  for (const auto& [seat, h] : reports) {
    entries.push_back({static_cast<std::uint8_t>(seat), h});
    // Reports from players who have since left are still in the map and are compared as well.
    same = same && h == reports.begin()->second;
  }
  if (!same) return desync(entries);
  agreed_[tick] = hash;
  if (agreed_.size() > kMaxAgreed) agreed_.erase(agreed_.begin());
  checks_.erase(tick);
}

void TNetServer::OnEnded(int index, const TNetEnded& ended) {
  if (phase_ != TPhase::Battle) return;
  TSeat& s = seats_[static_cast<std::size_t>(index)];
  // Checked before the report is stored, so an impossible end cannot set the games at odds with
  // each other.
  if (ended.tick > nextTick_) return DropPeer(s.peer, "an end beyond the ticks given out");
  s.ended = true;
  endReports_[index] = ended;
  // Tick, winner and hash must all match the earlier reports; one difference means the worlds have
  // parted, even if the same side won.
  for (const auto& [other, report] : endReports_)
    if (report.tick != ended.tick || report.hash != ended.hash || report.winner != ended.winner) {
      phase_ = TPhase::Desynced;
      endText_ = Format(Tr("игры по-разному закончили битву: {1} на ходе {2}, {3} на ходе {4}"), SeatName(other),
                        report.tick, SeatName(index), ended.tick);
      Log(endText_);
      SendSeats(TNetDesync{ended.tick, {{static_cast<std::uint8_t>(other), report.hash},
                                        {static_cast<std::uint8_t>(index), ended.hash}}});
      PartFromEveryone();
      return;
    }
  for (const TSeat& other : seats_)
    if (other.hasPeer && other.levelOk && !other.ended) return;
  Finish(ended.winner == kNetNone || ended.winner == 0 ? std::string(Tr("битва окончена: ничья"))
                                                       : Format(Tr("битва окончена: победила сторона {1}"), ended.winner),
         ended.winner);
}

void TNetServer::Finish(const std::string& text, std::uint8_t winner) {
  // The first ending stands: a later cause neither replaces its text nor announces a second
  // result.
  if (Done()) return;
  phase_ = TPhase::Finished;
  endText_ = text;
  Log(text);
  // Clamped before the cast, as a negative number would turn into a huge unsigned tick.
  SendSeats(TNetFinished{static_cast<std::uint32_t>(std::max<long long>(0, LastTick() + 1)), winner, text});
  PartFromEveryone();
}

void TNetServer::PartFromEveryone() {
  transport_.Flush();
  // Each connection closes once what was sent to it has arrived; the
  // owner keeps polling until then (PeersKnown).
  for (const auto& [peer, p] : peers_) transport_.Disconnect(peer);
}

// Starts at the leader's request, even with seats left empty, as long as someone is ready. A
// player who has joined but not passed the level check holds it back and is told so.
bool TNetServer::StartBattle(long long nowMs) {
  if (phase_ != TPhase::Lobby) return false;
  bool someone = false;
  for (const TSeat& s : seats_) {
    if (s.state == TNetSeatInfo::kJoined) {
      if (s.hasPeer) Send(s.peer, TNetNotice{Tr("битва ждёт, пока все будут готовы")});
      return false;
    }
    someone = someone || s.state == TNetSeatInfo::kReady;
  }
  if (!someone) return false;
  Begin(nowMs);
  return true;
}

void TNetServer::Begin(long long nowMs) {
  phase_ = TPhase::Battle;
  // Kept for the whole battle, because a returning game must be sent the same starting list as the
  // others got.
  startComputers_ = config_.setup.computers;
  for (TSeat& s : seats_) {
    if (s.state == TNetSeatInfo::kReady) {
      s.state = TNetSeatInfo::kPlaying;
      s.progress = -1;
      continue;
    }
    // A seat nobody took: the computer plays it from the start.
    s.state = TNetSeatInfo::kComputer;
    s.computerMode = config_.setup.computerMode;
    startComputers_.push_back({s.side, static_cast<std::uint8_t>(s.computerMode)});
  }
  // Sorted by side, so the list does not depend on which seats happened to stay empty.
  std::sort(startComputers_.begin(), startComputers_.end(),
            [](const TNetComputer& a, const TNetComputer& b) { return a.side < b.side; });
  nextTick_ = 0;
  // Due at once: the first tick can go out in the same Service call if it reaches CloseTicks after
  // this.
  nextDueMs_ = nowMs;
  lobbyChanged_ = true;
  std::string who;
  for (std::size_t i = 0; i < seats_.size(); ++i)
    if (seats_[i].state == TNetSeatInfo::kPlaying) {
      who += ' ';
      who += SeatName(static_cast<int>(i));
    }
  Log("the battle starts:" + who);
  SendSeats(TNetStart{config_.seed, config_.clockMs, startComputers_});
}

void TNetServer::SendHistory(int index) {
  const TSeat& s = seats_[static_cast<std::size_t>(index)];
  std::size_t at = 0;
  // The body runs at least once, so an empty history still sends one part marked last. 1300 orders
  // go out as parts of 600, 600 and 100.
  do {
    TNetHistory part;
    part.untilTick = nextTick_;
    const std::size_t n = std::min(kNetMaxHistoryOrders, history_.size() - at);
    part.orders.assign(history_.begin() + static_cast<std::ptrdiff_t>(at),
                       history_.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    part.last = at >= history_.size() ? 1 : 0;
    Send(s.peer, part);
  } while (at < history_.size());
}

// Fixes the content of tick nextTick_ for good and sends it, even when empty, because the games
// step only on ticks they have received. Server orders come first, so a change of who leads a side
// acts before the players' commands.
void TNetServer::CloseTick() {
  TNetTick tick;
  tick.tick = nextTick_;
  for (const TNetOrder& o : serverOrders_)
    if (tick.orders.size() < kNetMaxTickOrders) tick.orders.push_back(o);
  serverOrders_.clear();
  std::size_t taken = 0;
  // If 70 commands are due at tick 10 and no server orders are, 64 go out and 6 move to tick 11.
  // They stay at the front, ahead of commands stamped for 11.
  while (taken < queue_.size() && queue_[taken].tick <= nextTick_ && tick.orders.size() < kNetMaxTickOrders) {
    tick.orders.push_back(queue_[taken].order);
    ++taken;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
  // What did not fit acts a tick later.
  for (TQueued& q : queue_)
    if (q.tick <= nextTick_) q.tick = nextTick_ + 1;
  for (const TNetOrder& o : tick.orders) {
    if (history_.size() >= kNetMaxBattleOrders) {
      // The battle itself goes on and the tick is still sent, but the record now has a hole, so
      // OnHello refuses players who want to come back.
      historyFull_ = true;
      break;
    }
    history_.push_back({nextTick_, o});
  }
  // Games that are catching up get the tick as well; it continues the history they were sent.
  for (const TSeat& s : seats_)
    if (s.hasPeer && s.levelOk) transport_.Send(s.peer, EncodeNetMessage(tick));
  nextTick_ += 1;
}

void TNetServer::CloseTicks(long long nowMs) {
  const long long tickMs = config_.setup.tickMs;
  // A lead of 1000 ms at 50 ms a tick makes 20 ticks. A game at progress 100 is then given tick
  // 120 at the latest, as 100 + 20 < 121 holds back the next.
  const long long leadTicks = std::max<long long>(2, config_.leadMs / tickMs);
  for (int closed = 0; closed < kMaxTicksAtOnce && nowMs >= nextDueMs_ && phase_ == TPhase::Battle; ++closed) {
    // Lockstep: nobody may fall further behind than the lead.
    int slowest = -1;
    for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
      const TSeat& s = seats_[static_cast<std::size_t>(i)];
      if (!s.hasPeer || s.state != TNetSeatInfo::kPlaying || s.catchingUp) continue;
      if (s.progress + leadTicks < static_cast<long long>(nextTick_) &&
          (slowest < 0 || s.progress < seats_[static_cast<std::size_t>(slowest)].progress))
        slowest = i;
    }
    if (slowest >= 0) {
      // The clock for the notice runs per seat, so it starts afresh when another player becomes
      // the slowest.
      if (waitingFor_ != slowest) {
        waitingFor_ = slowest;
        waitingSinceMs_ = nowMs;
        waitTold_ = false;
      }
      if (!waitTold_ && nowMs - waitingSinceMs_ >= config_.waitNoticeMs) {
        waitTold_ = true;
        Log("waiting for " + SeatName(slowest));
        SendSeats(TNetWaiting{static_cast<std::uint8_t>(slowest)});
      }
      // The due time moves along with the pause, so the ticks not given out meanwhile are not owed
      // afterwards.
      nextDueMs_ = nowMs;
      return;
    }
    if (waitingFor_ >= 0) {
      if (waitTold_) SendSeats(TNetWaiting{kNetNone});
      waitingFor_ = -1;
    }
    CloseTick();
    nextDueMs_ += tickMs;
  }
  // A stall is not made up in a burst.
  if (nowMs - nextDueMs_ > kMaxTicksAtOnce * tickMs) nextDueMs_ = nowMs;
}

void TNetServer::BroadcastLobby() {
  lobby_ = TNetLobby{};
  const int leader = Leader();
  lobby_.leader = leader < 0 ? kNetNone : static_cast<std::uint8_t>(leader);
  for (const TSeat& s : seats_) {
    TNetSeatInfo info;
    info.side = s.side;
    info.state = s.state;
    if (phase_ == TPhase::Battle && s.state == TNetSeatInfo::kPlaying && s.catchingUp) info.state = TNetSeatInfo::kAway;
    // The field on the wire has 16 bits, so a longer time is capped instead of wrapping to a small
    // one.
    info.rttMs = static_cast<std::uint16_t>(std::min(s.rttMs, 65535));
    info.name = s.name;
    lobby_.seats.push_back(info);
  }
  SendSeats(lobby_);
  // The players still in the lobby before their level check see it too.
  for (const TSeat& s : seats_)
    if (s.hasPeer && !s.levelOk) Send(s.peer, lobby_);
}

// Does one round of work and answers how many milliseconds the caller may wait before the next.
// Messages are handled before ticks are closed, so commands that have just arrived can still make
// the coming tick.
int TNetServer::Service(long long nowMs) {
  TNetEvent event;
  // The bound keeps a flood of messages from holding up the ticks; the rest waits for the next
  // call.
  for (int n = 0; n < 1000 && transport_.Poll(event, 0); ++n) Handle(event, nowMs);
  if (Done()) {
    transport_.Flush();
    return 50;
  }
  // Connections that never say who they are.
  std::vector<TNetPeerId> mute;
  for (const auto& [id, p] : peers_)
    if (p.seat < 0 && nowMs - p.connectedMs > config_.helloMs) mute.push_back(id);
  for (const TNetPeerId id : mute) DropPeer(id, "no hello");
  // Players silent for too long have left.
  for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
    const TSeat& s = seats_[static_cast<std::size_t>(i)];
    if (s.hasPeer && nowMs - s.lastHeardMs > config_.silentMs)
      DropPeer(s.peer, "silent for " + std::to_string((nowMs - s.lastHeardMs) / 1000) + " s");
  }
  if (nowMs >= nextPingMs_) {
    nextPingMs_ = nowMs + kPingEveryMs;
    for (const TSeat& s : seats_)
      if (s.hasPeer) Send(s.peer, TNetPing{static_cast<std::uint32_t>(nowMs)});
  }
  if (lobbyChanged_ || nowMs >= nextLobbyMs_) {
    // Cleared before the state is sent, so a change noted later leads to another broadcast.
    lobbyChanged_ = false;
    nextLobbyMs_ = nowMs + kLobbyEveryMs;
    BroadcastLobby();
  }
  if (phase_ == TPhase::Lobby && config_.startWhenFull) {
    bool full = true;
    // Stricter than StartBattle: here an empty seat holds back the start, where the leader's
    // request would give it to the computer.
    for (const TSeat& s : seats_) full = full && s.state == TNetSeatInfo::kReady && s.hasPeer;
    if (full) Begin(nowMs);
  }
  if (phase_ == TPhase::Battle) CloseTicks(nowMs);
  transport_.Flush();
  if (phase_ != TPhase::Battle) return 50;
  // A tick due in 12 ms gives 12 and one overdue gives 0; the cap of 50 keeps messages from
  // waiting long when ticks are slow.
  return static_cast<int>(std::clamp<long long>(nextDueMs_ - nowMs, 0, 50));
}
