#pragma once
// A network battle's server in a thread of its own, on ENet: what the
// creator's game runs beside itself, and the network the window's host
// gives the game (connections and servers on ENet).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/NetServer.h"
#include "net/NetTransport.h"

class TENetTransport;

class TNetServerThread : public INetServerRunner {
 public:
  // Listens on `port` (0: a free one) and runs the server until destroyed.
  static std::unique_ptr<TNetServerThread> Start(const TNetServerConfig& config, int port, std::string& error);
  ~TNetServerThread() override;

  int Port() const override { return port_; }
  bool Done() const override { return done_; }
  std::vector<std::string> TakeLog() override;

 private:
  TNetServerThread() = default;
  void Run();
  std::unique_ptr<TENetTransport> transport_;
  std::unique_ptr<TNetServer> server_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::thread thread_;
};

class TENetProvider : public INetworkProvider {
 public:
  std::unique_ptr<INetTransport> Connect(const std::string& host, int port, std::string& error) override;
  std::unique_ptr<INetServerRunner> StartServer(const TNetServerConfig& config, int port, std::string& error) override;
};
