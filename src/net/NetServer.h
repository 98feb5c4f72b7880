#pragma once
// The server of a network battle: the lobby where players take seats, and
// the lockstep of the battle. It does not run the world. It fixes the order
// of the players' commands and gives every game each tick's commands, a
// tick at a time, at the battle's pace; it compares the world hashes the
// games send every kNetHashEvery ticks; it hands the side of a player who
// leaves or falls silent to the computer at a tick it announces (in that
// tick's commands), and gives a player who comes back the battle's commands
// so far. It is driven by its owner (zemtar-server, or a thread of the game
// that created the battle) through Service.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "NetMessages.h"
#include "NetTransport.h"
#include "common/ReplayFile.h"

// Every so many world ticks each game sends the world's hash.
constexpr int kNetHashEvery = 20;

struct TNetServerConfig {
  TNetSetup setup;
  // The battle's random seed and the game clock at its start.
  std::uint64_t seed = 0;
  long long clockMs = 0;
  // Seeds the seats' tokens (a player's key to come back).
  std::uint64_t tokenSeed = 0;
  // The token of the game that created the battle; it leads the lobby and
  // starts the battle. 0: the first player to join leads it.
  std::uint64_t ownerToken = 0;
  std::string gameVersion;
  // Starts by itself once every seat is taken and ready.
  bool startWhenFull = true;
  // A player silent this long has left; the waits are told after this.
  int silentMs = 5000;
  int waitNoticeMs = 1000;
  // How far, in ms of battle, the server may run ahead of the slowest
  // player before it waits for them.
  int leadMs = 2000;
  // How long a connection may take to say who it is.
  int helloMs = 5000;
  // Whether a player's command may be sent to the battle at all (the verb
  // is a player's, its values in their ranges). What the battle allows at
  // the tick the command acts is checked by every game alike then.
  std::function<bool(const TReplayCommand&, std::string& why)> check;
  // Log lines: who joins, leaves, what is dropped and why.
  std::function<void(const std::string&)> log;
};

// How many commands a battle keeps for players who come back; more are
// refused, so that the server's memory has a bound whatever players send.
constexpr std::size_t kNetMaxBattleOrders = 200000;
// Commands a player may have queued for one tick.
constexpr int kNetMaxOrdersPerSeatTick = 8;
// How far ahead of the battle a command may be stamped, in ticks.
constexpr std::uint32_t kNetMaxStampAhead = 200;

// The check the server makes of a player's command before it gives it
// out: a verb a player gives in a network battle (sends and purchases), its
// values in their ranges. Whether the planet is the player's, the ships
// there and what the arc offers are checked by every game when it acts.
bool NetCommandAllowed(const TReplayCommand& command, std::string& why);

// The upgrade kinds a network battle offers by default: those a campaign
// unlocks for the player's arc, but the ones whose rules know only one
// player (the repair of the player's ships, the plague).
std::vector<std::uint8_t> NetDefaultUnlocked();

class TNetServer {
 public:
  enum class TPhase { Lobby, Battle, Finished, Desynced };

  TNetServer(INetTransport& transport, TNetServerConfig config);

  // Handles what has arrived and what is due at `nowMs` (a steady clock in
  // milliseconds); answers how many ms until it is next due, at most 50.
  int Service(long long nowMs);
  // Handles one event of the transport (Service polls them itself).
  void Handle(const TNetEvent& event, long long nowMs);
  // The leader starts the battle now (the creator's "start" button).
  bool StartBattle(long long nowMs);

  TPhase Phase() const { return phase_; }
  bool Done() const { return phase_ == TPhase::Finished || phase_ == TPhase::Desynced; }
  // The last tick whose commands have been given out (-1: none yet).
  long long LastTick() const { return static_cast<long long>(nextTick_) - 1; }
  const TNetLobby& Lobby() const { return lobby_; }
  const std::string& EndText() const { return endText_; }
  std::size_t OrdersKept() const { return history_.size(); }
  // Connections still open (after the end, until the last messages have
  // arrived).
  std::size_t PeersKnown() const { return peers_.size(); }

 private:
  struct TSeat {
    std::uint8_t side = 0;
    std::uint8_t state = TNetSeatInfo::kEmpty;
    std::string name;
    std::uint64_t token = 0;
    bool hasPeer = false;
    TNetPeerId peer = 0;
    bool levelOk = false;
    long long lastHeardMs = 0;
    int rttMs = 0;
    // The last tick the game has stepped, and whether it is replaying the
    // battle after coming back.
    long long progress = -1;
    bool catchingUp = false;
    int computerMode = -1;
    // Commands queued for the coming tick, to bound them.
    int queuedForTick = 0;
    std::uint32_t queuedTick = 0;
    bool ended = false;
  };
  struct TPeer {
    int seat = -1;
    long long connectedMs = 0;
  };
  struct TQueued {
    std::uint32_t tick = 0;
    TNetOrder order;
  };

  void OnMessage(TNetPeerId peer, const TNetMessage& message, long long nowMs);
  void OnHello(TNetPeerId peer, const TNetHello& hello, long long nowMs);
  void OnCommand(int seat, const TNetCommand& command);
  void OnHash(int seat, std::uint32_t tick, std::uint64_t hash);
  void OnEnded(int seat, const TNetEnded& ended);
  void Refuse(TNetPeerId peer, const std::string& reason);
  void DropPeer(TNetPeerId peer, const std::string& why);
  // A seat's player is gone (left, silent, dropped): a free seat in the
  // lobby, a side for the computer in the battle.
  void SeatLost(int seat, const std::string& why);
  void Send(TNetPeerId peer, const TNetMessage& message);
  void SendSeats(const TNetMessage& message);
  void BroadcastLobby();
  void Begin(long long nowMs);
  void CloseTicks(long long nowMs);
  void CloseTick();
  void SendHistory(int seat);
  void Finish(const std::string& text, std::uint8_t winner);
  // The battle is over: every connection is closed after what it was sent.
  void PartFromEveryone();
  void Log(const std::string& line) const;
  std::string SeatName(int seat) const;
  int Leader() const;
  std::uint64_t NewToken();

  INetTransport& transport_;
  TNetServerConfig config_;
  TPhase phase_ = TPhase::Lobby;
  std::vector<TSeat> seats_;
  std::map<TNetPeerId, TPeer> peers_;
  TNetLobby lobby_;
  std::uint64_t tokenState_;
  // The lockstep: the next tick to give out, when it is due, the commands
  // waiting for their tick, and every command given out so far.
  std::uint32_t nextTick_ = 0;
  long long nextDueMs_ = 0;
  std::vector<TQueued> queue_;
  std::vector<TNetTimedOrder> history_;
  bool historyFull_ = false;
  // Seats the computer takes over, or gives back, at the next tick.
  std::vector<TNetOrder> serverOrders_;
  std::vector<TNetComputer> startComputers_;
  // Hash checks: per checked tick, each seat's hash; the agreed hashes.
  std::map<std::uint32_t, std::map<int, std::uint64_t>> checks_;
  std::map<std::uint32_t, std::uint64_t> agreed_;
  // Each seat's report of the battle's end.
  std::map<int, TNetEnded> endReports_;
  // The seat the battle waits for, since when, and whether it was told.
  int waitingFor_ = -1;
  long long waitingSinceMs_ = 0;
  bool waitTold_ = false;
  long long nextPingMs_ = 0;
  long long nextLobbyMs_ = 0;
  bool lobbyChanged_ = true;
  std::string endText_;
};
