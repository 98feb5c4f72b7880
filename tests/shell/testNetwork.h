#pragma once
// The network a window test gives the window: an in-memory network with at
// most one server, which the test runs (Pump) between the window's frames.
#include <memory>
#include <string>
#include <vector>

#include "net/NetServer.h"
#include "net/NetTransport.h"
#include "net/memoryNet.h"

// A transport that hands everything to an end of the test's network.
class TForward : public INetTransport {
 public:
  explicit TForward(INetTransport& to) : to_(to) {}
  bool Poll(TNetEvent& e, int w) override { return to_.Poll(e, w); }
  bool Send(TNetPeerId p, const std::vector<std::uint8_t>& b) override { return to_.Send(p, b); }
  void Flush() override {}
  void Disconnect(TNetPeerId p) override { to_.Disconnect(p); }
  std::string PeerAddress(TNetPeerId p) const override { return to_.PeerAddress(p); }
  TNetTraffic Traffic() const override { return to_.Traffic(); }

 private:
  INetTransport& to_;
};

// The network the test gives the window: one server at most, run by Pump.
class TTestNetwork : public INetworkProvider {
 public:
  class TRunner : public INetServerRunner {
   public:
    TRunner(TTestNetwork& owner, int port) : owner_(owner), port_(port) {}
    ~TRunner() override { owner_.server.reset(); }
    int Port() const override { return port_; }
    bool Done() const override { return owner_.server && owner_.server->Done(); }
    std::vector<std::string> TakeLog() override { return {}; }

   private:
    TTestNetwork& owner_;
    int port_;
  };

  std::unique_ptr<INetTransport> Connect(const std::string& host, int port, std::string& error) override {
    connectedTo = host + ":" + std::to_string(port);
    if (!server) {
      error = "nobody listens";
      return nullptr;
    }
    return std::make_unique<TForward>(net.Connect());
  }
  std::unique_ptr<INetServerRunner> StartServer(const TNetServerConfig& c, int port, std::string&) override {
    config = c;
    server = std::make_unique<TNetServer>(net.Server(), c);
    return std::make_unique<TRunner>(*this, port);
  }
  void Pump(int ms) {
    for (int i = 0; i < ms; ++i) {
      net.now += 1;
      if (server) server->Service(net.now);
    }
  }

  TMemoryNet net;
  std::unique_ptr<TNetServer> server;
  TNetServerConfig config;
  std::string connectedTo;
};
