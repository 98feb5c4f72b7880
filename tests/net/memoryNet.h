#pragma once
// An in-memory network for the network tests: a server end and any number
// of client ends, packets delivered in order after a delay on the test's
// own clock, and nothing lost unless a test cuts a connection.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/NetMessages.h"
#include "net/NetTransport.h"

class TMemoryNet {
 public:
  // The test's clock: packets sent at t arrive at t + delayMs.
  long long now = 0;
  int delayMs = 0;

  class TEnd : public INetTransport {
   public:
    TEnd(TMemoryNet& net, int id) : net_(net), id_(id) {}
    bool Poll(TNetEvent& event, int) override {
      if (inbox_.empty() || inbox_.front().first > net_.now) return false;
      event = std::move(inbox_.front().second);
      inbox_.pop_front();
      return true;
    }
    bool Send(TNetPeerId peer, const std::vector<std::uint8_t>& bytes) override {
      if (!Linked(peer)) return false;
      sent_ += bytes.size();
      TEnd& to = net_.EndOf(id_ == 0 ? static_cast<int>(peer) : 0);
      to.received_ += bytes.size();
      to.inbox_.push_back({net_.now + net_.delayMs, {TNetEvent::TKind::Received, id_ == 0 ? 1u : static_cast<TNetPeerId>(id_), bytes}});
      // The server's peers are the client ends' ids; a client's peer is 1.
      if (id_ == 0) to.inbox_.back().second.peer = 1;
      return true;
    }
    void Flush() override {}
    void Disconnect(TNetPeerId peer) override {
      const int client = id_ == 0 ? static_cast<int>(peer) : id_;
      net_.Cut(client);
    }
    std::string PeerAddress(TNetPeerId peer) const override { return "memory:" + std::to_string(peer); }
    TNetTraffic Traffic() const override { return {sent_, received_}; }

    // What this end has been sent and not yet polled, decoded.
    std::vector<TNetMessage> Pending() const {
      std::vector<TNetMessage> out;
      for (const auto& [at, e] : inbox_)
        if (e.kind == TNetEvent::TKind::Received) out.push_back(DecodeNetMessage(e.data).message);
      return out;
    }

   private:
    friend class TMemoryNet;
    bool Linked(TNetPeerId peer) const {
      const int client = id_ == 0 ? static_cast<int>(peer) : id_;
      return net_.linked_.count(client) && net_.linked_.at(client);
    }
    TMemoryNet& net_;
    int id_;
    std::deque<std::pair<long long, TNetEvent>> inbox_;
    std::uint64_t sent_ = 0, received_ = 0;
  };

  TMemoryNet() { ends_.push_back(std::make_unique<TEnd>(*this, 0)); }

  TEnd& Server() { return *ends_[0]; }
  // A new client end, connected: both ends get their Connected event.
  // The server knows it as peer `id`.
  TEnd& Connect(int* id = nullptr) {
    const int n = static_cast<int>(ends_.size());
    ends_.push_back(std::make_unique<TEnd>(*this, n));
    linked_[n] = true;
    Server().inbox_.push_back({now + delayMs, {TNetEvent::TKind::Connected, static_cast<TNetPeerId>(n), {}}});
    ends_[static_cast<size_t>(n)]->inbox_.push_back({now + delayMs, {TNetEvent::TKind::Connected, 1, {}}});
    if (id) *id = n;
    return *ends_[static_cast<size_t>(n)];
  }
  // The connection of client `id` breaks: both ends get Disconnected.
  void Cut(int id) {
    if (!linked_[id]) return;
    linked_[id] = false;
    Server().inbox_.push_back({now + delayMs, {TNetEvent::TKind::Disconnected, static_cast<TNetPeerId>(id), {}}});
    ends_[static_cast<size_t>(id)]->inbox_.push_back({now + delayMs, {TNetEvent::TKind::Disconnected, 1, {}}});
  }
  // The client end falls silent: what it sends is lost, nothing is told.
  void Mute(int id) { linked_[id] = false; }
  TEnd& EndOf(int id) { return *ends_[static_cast<size_t>(id)]; }

 private:
  std::vector<std::unique_ptr<TEnd>> ends_;
  std::map<int, bool> linked_;
};
