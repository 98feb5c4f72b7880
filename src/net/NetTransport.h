#pragma once
// The seam between a network battle and the network itself: reliable,
// ordered packets to and from peers. The server listens on one and talks to
// every player's game; a game has one, connected to the server. ENet stands
// behind it in the game (hosts/enet); tests put their own in its place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using TNetPeerId = std::uint32_t;

struct TNetEvent {
  enum class TKind { None, Connected, Received, Disconnected };
  TKind kind = TKind::None;
  TNetPeerId peer = 0;
  std::vector<std::uint8_t> data;
};

// Bytes sent and received so far, transport overhead included.
struct TNetTraffic {
  std::uint64_t sent = 0;
  std::uint64_t received = 0;
};

class INetTransport {
 public:
  virtual ~INetTransport() = default;
  // Called by its owner whenever it looks for news: the next event, waiting
  // at most `waitMs` for one (0: only what has arrived). Answers false when
  // there was none. There is no default: every transport delivers events.
  virtual bool Poll(TNetEvent& event, int waitMs) = 0;
  // Called to send one packet, reliable and in order, to a connected peer;
  // false when the peer is unknown or the packet cannot be queued. Nothing
  // leaves before the next Poll or Flush.
  virtual bool Send(TNetPeerId peer, const std::vector<std::uint8_t>& bytes) = 0;
  // Called after a burst of Sends that must leave now.
  virtual void Flush() = 0;
  // Called to part from a peer: what was queued for it still leaves, then
  // the peer's Disconnected event follows.
  virtual void Disconnect(TNetPeerId peer) = 0;
  // The peer's address for log lines ("127.0.0.1:5000").
  virtual std::string PeerAddress(TNetPeerId peer) const = 0;
  // Called by measurements: what has crossed the wire so far.
  virtual TNetTraffic Traffic() const = 0;
};

// A network battle's server running beside the game (the creator's game
// runs the same server as zemtar-server, in a thread of its own).
class INetServerRunner {
 public:
  virtual ~INetServerRunner() = default;
  // The port it listens on.
  virtual int Port() const = 0;
  // The battle has ended (or stopped); the server goes on answering until
  // the runner is destroyed.
  virtual bool Done() const = 0;
  // The server's log lines since the last call.
  virtual std::vector<std::string> TakeLog() = 0;
};

struct TNetServerConfig;

// What the game needs of the network: a connection to a server, and a
// server of its own. The window's host gives one; headless runs have none
// unless a test gives its own.
class INetworkProvider {
 public:
  virtual ~INetworkProvider() = default;
  // Called when the player joins a battle: a connection to host:port (its
  // Connected event follows); null with a message when it cannot be made.
  virtual std::unique_ptr<INetTransport> Connect(const std::string& host, int port, std::string& error) = 0;
  // Called when the player creates a battle: its server, listening on
  // `port`; null with a message when the port cannot be had.
  virtual std::unique_ptr<INetServerRunner> StartServer(const TNetServerConfig& config, int port,
                                                        std::string& error) = 0;
};
