/*
 * Runs a network battle's server on its own thread. Start sets up the transport, the port and the
 * server before the thread, and from then on only Run uses the server and transport. Other threads
 * see its state through the atomic flags and the log under its mutex.
 */
#include "NetServerThread.h"

#include "ENetTransport.h"
#include "platform/runtime/Clock.h"

std::unique_ptr<TNetServerThread> TNetServerThread::Start(const TNetServerConfig& config, int port, std::string& error) {
  std::unique_ptr<TNetServerThread> t(new TNetServerThread);
  // The seats, a few connections still saying who they are, and the ones
  // turned away.
  t->transport_ = TENetTransport::Listen(port, static_cast<int>(config.setup.seatSides.size()) + 12, error);
  if (!t->transport_) return nullptr;
  t->port_ = t->transport_->Port();
  TNetServerConfig own = config;
  // The object stays at this address when the unique_ptr is returned, so the log callback and the
  // thread can keep the pointer.
  TNetServerThread* self = t.get();
  own.log = [self](const std::string& line) {
    std::lock_guard<std::mutex> lock(self->logMutex_);
    // Once 1000 lines wait, further ones are dropped until TakeLog empties the list.
    if (self->log_.size() < 1000) self->log_.push_back(line);
  };
  t->server_ = std::make_unique<TNetServer>(*t->transport_, own);
  t->thread_ = std::thread([self] { self->Run(); });
  return t;
}

TNetServerThread::~TNetServerThread() {
  stop_ = true;
  // The thread must end before the members it uses are destroyed. It is not joinable when Listen
  // failed.
  if (thread_.joinable()) thread_.join();
}

void TNetServerThread::Run() {
  long long doneAt = -1;
  while (!stop_) {
    const int wait = server_->Service(SteadyMs());
    // Done once the last messages have arrived, or 5 s after the end.
    if (server_->Done() && doneAt < 0) doneAt = SteadyMs();
    // The loop still serves after this, until stop_ is set.
    if (doneAt >= 0 && (server_->PeersKnown() == 0 || SteadyMs() - doneAt > 5000)) done_ = true;
    TNetEvent event;
    // Short waits, so that stopping is quick.
    if (transport_->Poll(event, wait < 20 ? wait : 20)) server_->Handle(event, SteadyMs());
  }
}

std::vector<std::string> TNetServerThread::TakeLog() {
  std::lock_guard<std::mutex> lock(logMutex_);
  std::vector<std::string> out;
  out.swap(log_);
  return out;
}

std::unique_ptr<INetTransport> TENetProvider::Connect(const std::string& host, int port, std::string& error) {
  return TENetTransport::Connect(host, port, error);
}

std::unique_ptr<INetServerRunner> TENetProvider::StartServer(const TNetServerConfig& config, int port,
                                                            std::string& error) {
  return TNetServerThread::Start(config, port, error);
}
