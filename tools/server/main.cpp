// zemtar-server: a network battle's lobby and lockstep for players on other
// machines, with no window. It prints who joins and leaves and how the
// battle ends, and exits 0 when it has ended (3 when the games' worlds
// parted, 1 when it cannot run, 2 for a bad option).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameVersion.h"
#include "common/ReplayFile.h"
#include "campaign/DLevelsState.h"
#include "hosts/enet/ENetTransport.h"
#include "net/NetServer.h"
#include "platform/i18n/Language.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/ParseNumber.h"

namespace {

// The signal handler does nothing but set this flag, since little else is allowed inside one. The
// battle loop tests it once per pass, so a stop takes effect after the current Poll has returned.
volatile std::sig_atomic_t stopAsked = 0;
void OnSignal(int) { stopAsked = 1; }

const char* kUsage =
    "Usage: zemtar-server [options]\n"
    "Runs a network battle's lobby and battle for players on other machines (no window).\n"
    "Players join from the game's \"Сетевая игра\" menu; the battle starts when every seat is\n"
    "taken, or when the first player to join starts it.\n\n"
    "  --port N         UDP port to listen on (default 5130; 0: any free port, printed)\n"
    "  --level N        the map of campaign level N (1..111), from ../_levels/lvlNNN.lvl\n"
    "  --planets N      a generated map of N planets (2..50) instead (default 20)\n"
    "  --seats N        player seats, 2..4 (default 2); they hold sides 1..N\n"
    "  --ai SIDE=MODE   a computer opponent of that mode (0..19) for that side (N+1..11); repeatable\n"
    "  --computer MODE  the mode of the computer that plays an empty seat or a player who left\n"
    "                   (default 3)\n"
    "  --limit TICKS    the battle ends after so many ticks (20 a second); the side with the\n"
    "                   most planets wins (default 0: until one side is left)\n"
    "  --tick-ms N      milliseconds per tick (default 50; smaller only for tests)\n"
    "  --seed N         the battle's random seed (default: a fresh one)\n"
    "  --unlock K,K..   upgrade kinds offered (default: the campaign's player upgrades)\n"
    "  --help           this text\n";

int Fail(const std::string& what) {
  std::fprintf(stderr, "zemtar-server: %s\n\n%s", what.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering sends each printed line out whole when stdout is a pipe or a log file, where
  // full buffering would hold the notices back.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The notices the players read (a player left, the battle's end) are in
  // the language the environment names, as the game's own server's are in
  // the game's.
  std::error_code ec;
  // With an error code passed, a failed read_symlink gives an empty path instead of throwing, so a
  // system without /proc does not stop the server here.
  SetCatalogueFolder(CatalogueFolder(std::filesystem::read_symlink("/proc/self/exe", ec).string(), ZEMTAR_LOCALE_FROM_PROGRAM));
  UseLanguage(ChooseLanguage(std::nullopt, std::nullopt, ReadLanguageEnvironment()));
  const std::vector<std::string> args(argv + 1, argv + argc);
  // These stay wide because ParseLong writes a long long; they are narrowed into the setup after
  // their ranges are checked. Level 0 means a generated map, and seed -1 means none was given,
  // which --seed itself cannot produce because it accepts nothing below 0.
  long long port = 5130, level = 0, planets = 20, seats = 2, computer = 3, limit = 0, tickMs = 50, seed = -1;
  std::vector<TNetComputer> ais;
  std::vector<std::uint8_t> unlocked = NetDefaultUnlocked();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The options below all take a value, so a missing one is caught here before the name is
    // looked up. As the last argument, "--seats" is told it needs a value, while "seats" is called
    // an unknown option.
    if (i + 1 >= args.size()) return Fail(a == "--port" || a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown option '" + a + "'");
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--port") {
      if (!ParseLong(v, 0, 65535, port)) return Fail("--port wants 0..65535, not '" + v + "'");
    } else if (a == "--level") {
      if (!ParseLong(v, 1, kLevelSlots, level)) return Fail("--level wants 1..111, not '" + v + "'");
    } else if (a == "--planets") {
      if (!ParseLong(v, 2, 50, planets)) return Fail("--planets wants 2..50, not '" + v + "'");
    } else if (a == "--seats") {
      if (!ParseLong(v, kNetMinSeats, kNetMaxSeats, seats)) return Fail("--seats wants 2..4, not '" + v + "'");
    } else if (a == "--computer") {
      if (!ParseLong(v, 0, kReplayMaxAiMode, computer)) return Fail("--computer wants a mode 0..19, not '" + v + "'");
    } else if (a == "--limit") {
      if (!ParseLong(v, 0, kReplayMaxTick, limit)) return Fail("--limit wants a number of ticks, not '" + v + "'");
    } else if (a == "--tick-ms") {
      if (!ParseLong(v, 1, 1000, tickMs)) return Fail("--tick-ms wants 1..1000, not '" + v + "'");
    } else if (a == "--seed") {
      if (!ParseLong(v, 0, 9223372036854775807LL, seed)) return Fail("--seed wants a whole number, not '" + v + "'");
    } else if (a == "--ai") {
      // "3=5" gives side 3 and mode 5. The test for a missing '=' comes first, so substr is never
      // given npos + 1. Whether the side is free cannot be judged yet, because --seats may still
      // follow.
      const auto eq = v.find('=');
      long long side = 0, mode = 0;
      if (eq == std::string::npos || !ParseLong(v.substr(0, eq), 1, kReplayMaxSide, side) ||
          !ParseLong(v.substr(eq + 1), 0, kReplayMaxAiMode, mode))
        return Fail("--ai wants SIDE=MODE with SIDE 1..11 and MODE 0..19, not '" + v + "'");
      ais.push_back({static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(mode)});
    } else if (a == "--unlock") {
      // The list given replaces the default one, and a second --unlock replaces the first. Empty
      // items are skipped, so "3,,7" offers kinds 3 and 7.
      unlocked.clear();
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ','))
        if (!item.empty()) {
          if (!ParseLong(item, 1, 100, n)) return Fail("--unlock wants kinds 1..100 split by commas, not '" + v + "'");
          unlocked.push_back(static_cast<std::uint8_t>(n));
        }
    } else {
      return Fail("unknown option '" + a + "'");
    }
  }
  TNetServerConfig config;
  config.gameVersion = kGameVersion;
  TNetSetup& setup = config.setup;
  setup.level = static_cast<std::uint8_t>(level);
  // A level brings its own map, so --level wins over --planets and the planet count goes out as 0.
  setup.planets = level > 0 ? 0 : static_cast<std::uint8_t>(planets);
  for (int s = 1; s <= seats; ++s) setup.seatSides.push_back(static_cast<std::uint8_t>(s));
  // Checked after the loop, so that the order of the options does not matter. With --seats 3,
  // "--ai 3=5" is refused because seats hold sides 1..3, while "--ai 4=5" is accepted once; a
  // second computer for side 4 is refused.
  for (const TNetComputer& c : ais) {
    if (c.side <= seats) return Fail("--ai " + std::to_string(c.side) + "=...: side " + std::to_string(c.side) + " is a seat's");
    for (const TNetComputer& other : setup.computers)
      if (other.side == c.side) return Fail("--ai names side " + std::to_string(c.side) + " twice");
    setup.computers.push_back(c);
  }
  setup.computerMode = static_cast<std::uint8_t>(computer);
  setup.tickMs = static_cast<std::uint16_t>(tickMs);
  setup.tickLimit = static_cast<std::uint32_t>(limit);
  setup.unlocked = unlocked;
  if (level > 0) {
    // LevelFileName counts from 0, so level 1 asks for slot 0. A hash of 0 is taken to mean that
    // the file is not there, and the status is 1 instead of 2 because the option itself was well
    // formed.
    const std::string path = LevelFileName(static_cast<int>(level) - 1);
    setup.levelFileHash = HashFileBytes(path);
    if (setup.levelFileHash == 0) {
      std::fprintf(stderr, "zemtar-server: no level file %s\n", path.c_str());
      return 1;
    }
  }
  // A given seed, 0 included, is used as it is. The token seed below is drawn fresh even then, so
  // that repeating a battle does not repeat the token seed with it.
  config.seed = seed >= 0 ? static_cast<std::uint64_t>(seed) : FreshSeed();
  config.clockMs = DateTimeToMs(Now());
  config.tokenSeed = FreshSeed();
  config.log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };

  std::string error;
  auto transport = TENetTransport::Listen(static_cast<int>(port), static_cast<int>(seats) + 12, error);
  if (!transport) {
    std::fprintf(stderr, "zemtar-server: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The port is asked of the transport, because with --port 0 the number is known only once it
  // listens. The temporary strings behind c_str() live until the whole printf call has ended.
  std::printf("zemtar-server %s: listening on port %d, %lld seats, %s\n", kGameVersion, transport->Port(), seats,
              level > 0 ? ("level " + std::to_string(level)).c_str() : (std::to_string(planets) + " planets").c_str());
  std::fflush(stdout);
  TNetServer server(*transport, config);
  // Service says how long the loop may wait, and Poll waits for an event no longer than that
  // before Service gets its turn again. The clock is read anew for Handle, since Poll may have
  // used up part of the wait.
  while (!server.Done() && !stopAsked) {
    const int wait = server.Service(SteadyMs());
    TNetEvent event;
    if (transport->Poll(event, wait)) server.Handle(event, SteadyMs());
  }
  // Let the last messages arrive before the port closes: the connections
  // close once they have, or after 5 s.
  const long long until = SteadyMs() + 5000;
  while (server.PeersKnown() > 0 && SteadyMs() < until) {
    TNetEvent event;
    if (transport->Poll(event, 20)) server.Handle(event, SteadyMs());
  }
  // A signal that comes after the battle is done changes nothing: the end is still reported below.
  // A battle that is done in a phase other than Finished exits with 3.
  if (stopAsked && !server.Done()) {
    std::printf("stopped before the battle ended\n");
    return 1;
  }
  std::printf("the battle is over: %s\n", server.EndText().c_str());
  return server.Phase() == TNetServer::TPhase::Finished ? 0 : 3;
}
