#pragma once
// The network battles' transport on ENet: reliable ordered packets over UDP
// on one channel. A server listens on a port; a player's game connects to
// one server. No packet larger than a message may be, and no peer may keep
// more than that waiting, so a stranger cannot make ENet hold more.
#include <map>
#include <memory>
#include <string>

#include "net/NetTransport.h"

struct _ENetHost;
struct _ENetPeer;

class TENetTransport : public INetTransport {
 public:
  ~TENetTransport() override;
  TENetTransport(const TENetTransport&) = delete;
  TENetTransport& operator=(const TENetTransport&) = delete;

  // A server on `port` (0: any free port; Port() tells which) of every
  // address, for at most `maxPeers` peers at once. Null with a message
  // when the port cannot be had.
  static std::unique_ptr<TENetTransport> Listen(int port, int maxPeers, std::string& error);
  // A game's connection to `host`:`port`; the Connected event follows when
  // the server answers. Null with a message when the name does not resolve.
  static std::unique_ptr<TENetTransport> Connect(const std::string& host, int port, std::string& error);

  int Port() const { return port_; }

  bool Poll(TNetEvent& event, int waitMs) override;
  bool Send(TNetPeerId peer, const std::vector<std::uint8_t>& bytes) override;
  void Flush() override;
  void Disconnect(TNetPeerId peer) override;
  std::string PeerAddress(TNetPeerId peer) const override;
  TNetTraffic Traffic() const override;

 private:
  TENetTransport() = default;
  // Adds ENet's running byte counts to ours and clears them before its
  // 32-bit counters could wrap.
  void TakeCounts();
  _ENetHost* host_ = nullptr;
  int port_ = 0;
  TNetPeerId nextId_ = 1;
  std::map<TNetPeerId, _ENetPeer*> peers_;
  TNetTraffic traffic_;
};
