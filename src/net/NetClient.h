#pragma once
// A player's side of a network battle's connection: it says who it is,
// takes a seat, follows the lobby, keeps the ticks' commands the server
// gives out until the game steps them, and sends the player's commands
// stamped a few ticks ahead (how many, from the measured round trip), the
// world's hashes and the game's progress. It knows nothing of the world:
// TNetGame drives the battle with it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "NetMessages.h"
#include "NetTransport.h"

struct TNetClientConfig {
  std::string name;
  std::string gameVersion;
  // The creator's game: the token the server was made with.
  std::uint64_t ownerToken = 0;
  // A seat's token from an earlier connection: the player comes back.
  std::uint64_t rejoinToken = 0;
  int connectTimeoutMs = 5000;
  // The server silent this long: the connection is lost.
  int silentMs = 5000;
  // The hash of this game's file of a star-map level (1..111).
  std::function<std::uint64_t(int level)> levelHash;
};

class TNetClient {
 public:
  enum class TState { Connecting, Joining, Lobby, Battle, Finished, Refused, Lost, Desynced };

  TNetClient(INetTransport& transport, TNetClientConfig config, long long nowMs);

  // Handles what has arrived and what is due at `nowMs`.
  void Service(long long nowMs);
  void Handle(const TNetEvent& event, long long nowMs);

  TState State() const { return state_; }
  // Why it was refused, lost or stopped (for the player).
  const std::string& Reason() const { return reason_; }
  bool InBattle() const { return started_; }
  int Seat() const { return seat_; }
  int Side() const;
  std::uint64_t Token() const { return token_; }
  const TNetSetup& Setup() const { return setup_; }
  const TNetLobby& Lobby() const { return lobby_; }
  const TNetStart& Start() const { return start_; }
  bool Started() const { return started_; }
  const TNetFinished& Finished() const { return finished_; }
  int RttMs() const { return rttMs_; }
  // The seat the battle waits for (-1 none), and its name.
  int WaitingSeat() const { return waitingSeat_; }
  std::string SeatName(int seat) const;

  // The lockstep: every tick before ReceivedUntil() has its commands here.
  std::uint32_t ReceivedUntil() const { return receivedUntil_; }
  bool HasTick(std::uint32_t tick) const { return tick < receivedUntil_; }
  // The commands of a tick that has arrived, in the server's order; the
  // tick is forgotten after.
  std::vector<TNetOrder> TakeTick(std::uint32_t tick);
  // Ticks ahead of the present one (or of the newest tick received, when
  // the game is behind) that a command is stamped with: the round trip in
  // ticks and one more, so that it reaches the server before the server
  // gives that tick out.
  int LeadTicks() const;

  void SendCommand(std::uint32_t presentTick, std::uint8_t verb, const std::array<std::int32_t, 3>& args);
  void SendHash(std::uint32_t tick, std::uint64_t hash);
  void SendProgress(std::uint32_t tick);
  void SendEnded(std::uint32_t tick, std::uint8_t winner, std::uint64_t hash);
  void RequestStart();
  void Leave();

  // What the player should be told since the last call (dropped commands,
  // notices of the server).
  std::vector<std::string> TakeNotices();
  const TNetDesync& Desync() const { return desync_; }

 private:
  void Send(const TNetMessage& message);
  void Lose(const std::string& why);
  void OnMessage(const TNetMessage& message, long long nowMs);

  INetTransport& transport_;
  TNetClientConfig config_;
  TState state_ = TState::Connecting;
  std::string reason_;
  bool connected_ = false;
  TNetPeerId server_ = 0;
  long long startedMs_ = 0;
  long long lastHeardMs_ = 0;
  long long nextPingMs_ = 0;
  int seat_ = -1;
  std::uint64_t token_ = 0;
  TNetSetup setup_;
  TNetLobby lobby_;
  TNetStart start_;
  bool started_ = false;
  TNetFinished finished_;
  TNetDesync desync_;
  int rttMs_ = -1;
  int waitingSeat_ = -1;
  std::uint32_t receivedUntil_ = 0;
  std::map<std::uint32_t, std::vector<TNetOrder>> ticks_;
  // A history being received after coming back.
  bool inHistory_ = false;
  std::deque<std::string> notices_;
};
