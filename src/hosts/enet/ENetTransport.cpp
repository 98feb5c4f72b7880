/*
 * Carries messages over an ENet host, with each connection known to callers by a number instead of
 * a pointer. Listen and Connect create the host; after that Poll has to be called regularly, since
 * it runs ENet's sending and receiving and hands out at most one event per call. The number is
 * kept in two places: peers_ finds the peer for an id, and ENet's peer->data finds the id for an
 * event. Send only queues a packet, which leaves with the next Poll or Flush.
 */
#include "ENetTransport.h"

#include <enet/enet.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "net/NetMessages.h"

namespace {

// ENet is set up once for the process, by whichever transport comes first.
bool InitialiseOnce(std::string& error) {
  static std::once_flag once;
  static bool ok = false;
  // Callers on other threads wait here until the first has finished. A failure is kept in `ok` and
  // not tried again.
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  if (!ok) error = "ENet could not be initialised";
  return ok;
}

void Bound(ENetHost* host) {
  // A packet larger than any message, or more waiting than one, is a fault
  // of the sender: ENet drops the peer instead of storing it.
  host->maximumPacketSize = kNetMaxMessageBytes;
  host->maximumWaitingData = 4 * kNetMaxMessageBytes;
}

TNetPeerId IdOf(const ENetPeer* peer) {
  // The id itself is stored in the pointer field. Null reads as 0, meaning no id given yet, which
  // is why ids start at 1.
  return static_cast<TNetPeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

}  // namespace

TENetTransport::~TENetTransport() {
  if (!host_) return;
  // Tell the peers at once rather than letting them time out.
  for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

std::unique_ptr<TENetTransport> TENetTransport::Listen(int port, int maxPeers, std::string& error) {
  if (!InitialiseOnce(error)) return nullptr;
  if (port < 0 || port > 65535) {
    error = "port " + std::to_string(port) + " is not 0..65535";
    return nullptr;
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = static_cast<enet_uint16>(port);
  ENetHost* host = enet_host_create(&address, static_cast<size_t>(maxPeers), 1, 0, 0);
  if (!host) {
    error = "port " + std::to_string(port) + " cannot be opened (is it in use?)";
    return nullptr;
  }
  Bound(host);
  std::unique_ptr<TENetTransport> t(new TENetTransport);
  t->host_ = host;
  ENetAddress bound{};
  // For port 0 the system picks the port, so the socket is asked which one it got; if that fails,
  // the requested number stands.
  t->port_ = enet_socket_get_address(host->socket, &bound) == 0 ? bound.port : port;
  return t;
}

std::unique_ptr<TENetTransport> TENetTransport::Connect(const std::string& hostName, int port, std::string& error) {
  if (!InitialiseOnce(error)) return nullptr;
  if (port < 1 || port > 65535) {
    error = "port " + std::to_string(port) + " is not 1..65535";
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    error = "the address '" + hostName + "' is not known";
    return nullptr;
  }
  address.port = static_cast<enet_uint16>(port);
  ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
  if (!host) {
    error = "no socket for the connection";
    return nullptr;
  }
  Bound(host);
  // This only begins the handshake. Its outcome arrives later through Poll, as a Connected or a
  // Disconnected event.
  ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
  if (!peer) {
    enet_host_destroy(host);
    error = "the connection could not be started";
    return nullptr;
  }
  std::unique_ptr<TENetTransport> t(new TENetTransport);
  t->host_ = host;
  t->port_ = port;
  // The id is given before the server answers, so that Poll finds it on the connect event and does
  // not number the peer as a newcomer.
  const TNetPeerId id = t->nextId_++;
  peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  t->peers_[id] = peer;
  return t;
}

bool TENetTransport::Poll(TNetEvent& event, int waitMs) {
  event = TNetEvent{};
  ENetEvent e{};
  // A negative wait counts as 0: cast to unsigned, -1 would become a wait of about 49 days.
  const int got = enet_host_service(host_, &e, static_cast<enet_uint32>(waitMs < 0 ? 0 : waitMs));
  TakeCounts();
  if (got <= 0) return false;
  switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      TNetPeerId id = IdOf(e.peer);
      if (id == 0) {  // a peer that came to the server
        id = nextId_++;
        e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        peers_[id] = e.peer;
      }
      // The server notices silence itself; ENet gives up a little later.
      enet_peer_timeout(e.peer, 0, 8000, 12000);
      event.kind = TNetEvent::TKind::Connected;
      event.peer = id;
      return true;
    }
    case ENET_EVENT_TYPE_RECEIVE:
      event.kind = TNetEvent::TKind::Received;
      event.peer = IdOf(e.peer);
      event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
      enet_packet_destroy(e.packet);
      return true;
    case ENET_EVENT_TYPE_DISCONNECT:
      event.kind = TNetEvent::TKind::Disconnected;
      event.peer = IdOf(e.peer);
      // The id must be read before the data is cleared. ENet reuses the peer's slot, and a
      // leftover id would pass to the next connection there.
      peers_.erase(event.peer);
      e.peer->data = nullptr;
      return true;
    case ENET_EVENT_TYPE_NONE: break;
  }
  return false;
}

bool TENetTransport::Send(TNetPeerId id, const std::vector<std::uint8_t>& bytes) {
  const auto found = peers_.find(id);
  if (found == peers_.end() || bytes.size() > kNetMaxMessageBytes) return false;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  if (enet_peer_send(found->second, 0, packet) != 0) {
    // ENet takes ownership of the packet only when the send succeeds.
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void TENetTransport::Flush() {
  enet_host_flush(host_);
  TakeCounts();
}

void TENetTransport::Disconnect(TNetPeerId id) {
  const auto found = peers_.find(id);
  // Packets already queued are still delivered first. The peer stays in peers_ until its
  // disconnect event comes through Poll.
  if (found != peers_.end()) enet_peer_disconnect_later(found->second, 0);
}

std::string TENetTransport::PeerAddress(TNetPeerId id) const {
  const auto found = peers_.find(id);
  if (found == peers_.end()) return "?";
  char ip[64] = "?";
  enet_address_get_host_ip(&found->second->address, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(found->second->address.port);
}

TNetTraffic TENetTransport::Traffic() const { return traffic_; }

void TENetTransport::TakeCounts() {
  // Zeroing after each reading means only new bytes are added: 300 and then 120 give 420.
  traffic_.sent += host_->totalSentData;
  traffic_.received += host_->totalReceivedData;
  host_->totalSentData = 0;
  host_->totalReceivedData = 0;
}
