// zemtar-relay: a UDP relay between network battle games and their server
// that makes the network worse on purpose, for tests and measurements: it
// holds every packet back for a time and loses a share of them. Games
// connect to the relay's port as if it were the server.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/ParseNumber.h"

namespace {

// The handler does nothing but set this flag, and main's loop tests it once per pass, so the
// closing totals are printed from ordinary code and not inside a signal handler, where printf is
// not allowed.
volatile std::sig_atomic_t stopAsked = 0;
void OnSignal(int) { stopAsked = 1; }

const char* kUsage =
    "Usage: zemtar-relay --to HOST:PORT [options]\n"
    "Relays UDP packets between games and a server, late and some of them lost.\n\n"
    "  --listen PORT    the port games connect to (default 0: any free port, printed)\n"
    "  --to HOST:PORT   the server\n"
    "  --delay MS       each packet is held this long, each way (default 50)\n"
    "  --drop PERCENT   this share of packets is lost, each way (default 0)\n"
    "  --seed N         the losses' random seed (default 1)\n";

// The steady clock never jumps when the system time is set, so a release time computed on arrival
// stays comparable later. Its values mean something only relative to each other.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A small generator of its own, so that a run's losses repeat from its seed.
std::uint64_t state = 1;
// A linear congruential step modulo 2^64. The top 31 bits are returned because the low bits of
// such a generator repeat after short periods, and main takes the result modulo 100.
std::uint32_t Draw() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<std::uint32_t>(state >> 33u);
}

// A datagram waiting for release at the NowMs time in at. It carries its own outgoing socket and
// destination, so one queue serves both directions.
struct TPacket {
  long long at = 0;
  int socket = -1;
  sockaddr_in to{};
  std::vector<char> bytes;
};

// Both sides are in network byte order, which is enough for equality. The port counts too: two
// games on one machine differ only in it.
bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  long long listen = 0, delay = 50, drop = 0, seed = 1;
  std::string host;
  long long port = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "zemtar-relay: %s needs a value\n\n%s", a.c_str(), kUsage);
      return 2;
    }
    const std::string& v = args[++i];
    bool ok = true;
    if (a == "--listen") {
      ok = ParseLong(v, 0, 65535, listen);
    } else if (a == "--delay") {
      ok = ParseLong(v, 0, 10000, delay);
    } else if (a == "--drop") {
      ok = ParseLong(v, 0, 100, drop);
    } else if (a == "--seed") {
      ok = ParseLong(v, 0, 1000000000, seed);
    } else if (a == "--to") {
      // The last colon splits the value: "localhost:4000" gives host "localhost" and port 4000,
      // while ":4000" is refused. The host is set only on success, so an empty one after the loop
      // means that --to was not given.
      const auto colon = v.rfind(':');
      ok = colon != std::string::npos && colon > 0 && ParseLong(v.substr(colon + 1), 1, 65535, port);
      if (ok) host = v.substr(0, colon);
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "zemtar-relay: bad option %s %s\n\n%s", a.c_str(), v.c_str(), kUsage);
      return 2;
    }
  }
  if (host.empty()) {
    std::fprintf(stderr, "zemtar-relay: --to is needed\n\n%s", kUsage);
    return 2;
  }
  state = static_cast<std::uint64_t>(seed) + 1;

  addrinfo hints{};
  // IPv4 only, because the result is read as a sockaddr_in below.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
    std::fprintf(stderr, "zemtar-relay: the address '%s' is not known\n", host.c_str());
    return 1;
  }
  // Copied before freeaddrinfo releases the list. No service name was looked up, so the port is
  // filled in by hand.
  sockaddr_in server = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  freeaddrinfo(found);

  const int front = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<std::uint16_t>(listen));
  if (front < 0 || bind(front, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    std::fprintf(stderr, "zemtar-relay: port %lld cannot be opened: %s\n", listen, std::strerror(errno));
    return 1;
  }
  // With --listen 0 the system picks the port during bind, and this reads it back for the message.
  socklen_t length = sizeof local;
  getsockname(front, reinterpret_cast<sockaddr*>(&local), &length);
  std::printf("zemtar-relay: listening on port %d, to %s:%lld, %lld ms each way, %lld%% lost\n", ntohs(local.sin_port),
              host.c_str(), port, delay, drop);
  // Output to a pipe is buffered, so without the flush a script waiting for the port number would
  // not see it.
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // One socket toward the server for each game, so that the server tells
  // the games apart.
  std::vector<std::pair<sockaddr_in, int>> games;
  // Each packet gets the same delay on a clock that never goes back, so arrival order is also
  // release order and the front is due first. Delays that varied by packet would need a sorted
  // queue.
  std::deque<TPacket> held;
  std::map<std::string, long long> counts;
  char buffer[65536];
  while (!stopAsked) {
    // Rebuilt each pass because games may have grown. Entry 0 is the front socket and entry i
    // belongs to games[i - 1], which the reply branch relies on.
    std::vector<pollfd> fds;
    fds.push_back({front, POLLIN, 0});
    for (const auto& [address, s] : games) fds.push_back({s, POLLIN, 0});
    const long long now = NowMs();
    int wait = 10;
    // Sleeps until the oldest packet is due, within 0 to 10 ms: due in 4 ms waits 4, overdue waits
    // 0. The upper bound also limits how long a stop request can go unnoticed.
    if (!held.empty()) wait = static_cast<int>(std::max(0LL, std::min<long long>(10, held.front().at - now)));
    poll(fds.data(), fds.size(), wait);
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t n = recvfrom(fds[i].fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
      // Zero is a valid empty datagram and is relayed like the others.
      if (n < 0) continue;
      TPacket p;
      p.at = NowMs() + delay;
      p.bytes.assign(buffer, buffer + n);
      if (i == 0) {
        int up = -1;
        for (const auto& [address, s] : games)
          if (SameAddress(address, from)) up = s;
        // An unknown sender becomes a new game, even if this packet is then lost. Its socket is
        // polled from the next pass on; appending leaves the indexes of this pass valid.
        if (up < 0) {
          up = socket(AF_INET, SOCK_DGRAM, 0);
          if (up < 0) continue;
          games.emplace_back(from, up);
        }
        p.socket = up;
        p.to = server;
      } else {
        // Replies leave through the front socket, so the game sees them come from the port it sent
        // to.
        p.socket = front;
        p.to = games[i - 1].first;
      }
      counts["packets"] += 1;
      // The draw is 0 to 99, so a drop of 30 loses the values 0 to 29, 0 loses none and 100 loses
      // all.
      if (static_cast<long long>(Draw() % 100) < drop) {
        counts["lost"] += 1;
        continue;
      }
      held.push_back(std::move(p));
    }
    // Taken after the reads, so with a delay of 0 a packet goes out in the pass that received it.
    const long long t = NowMs();
    while (!held.empty() && held.front().at <= t) {
      const TPacket& p = held.front();
      sendto(p.socket, p.bytes.data(), p.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&p.to), sizeof p.to);
      held.pop_front();
    }
  }
  std::printf("zemtar-relay: %lld packets, %lld lost\n", counts["packets"], counts["lost"]);
  return 0;
}
