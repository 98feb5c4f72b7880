// zemtar-netgame: a player's game in a network battle with no window, for
// tests and measurements. It joins a server, plays its side with the
// scripted player (or gives no orders), prints the world's hash at every
// check and how the battle ended, and can leave, vanish or come back on
// purpose. Exit: 0 when the server ended the battle, 3 when the worlds
// parted, 1 when refused or the connection was lost, 2 for a bad option.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scriptedPlayer.h"
#include "battle/field.h"
#include "common/GameVersion.h"
#include "common/ReplayFile.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/enet/ENetTransport.h"
#include "hosts/null/HeadlessGame.h"
#include "net/NetClient.h"
#include "net/NetGame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/ParseNumber.h"

namespace {

// Parses the command line into TOptions, opens a headless game and plays one network battle,
// possibly over several connections. Each pass of the outer loop makes a transport, a client on it
// and a game on that client; the inner loop then services the client, steps the world, checks the
// planned exits and handles network events. The levels, the scripted player and the rejoin token
// live outside both loops, so a battle continues after a planned drop. The end report and the
// replay come after the last connection, so every exit that should reach them must break out, not
// return.
const char* kUsage =
    "Usage: zemtar-netgame [options]\n"
    "A player's game in a network battle, with no window.\n\n"
    "  --connect HOST:PORT  the server (default 127.0.0.1:5130)\n"
    "  --name NAME          the player's name (default \"robot\")\n"
    "  --script             the scripted player plays this game's side (else it gives no orders)\n"
    "  --record FILE        write the battle's replay to FILE when it ends\n"
    "  --start              ask the server to start the battle once in its lobby\n"
    "  --vanish-at TICK     end the program at that world tick without a word, as if killed\n"
    "  --leave-at TICK      leave the battle at that world tick, saying so\n"
    "  --drop-at TICK       drop the connection at that world tick ...\n"
    "  --back-after MS      ... and come back after MS milliseconds to take the seat again\n"
    "  --quiet              print only how it ended\n"
    "  --game-version V     claim another version of the game (to test the refusal)\n"
    "  --garbage            send a damaged message once seated (to test the server)\n"
    "  --help               this text\n";

// Returns 2 so that main can pass it straight on as the exit status for a bad option.
int Fail(const std::string& what) {
  std::fprintf(stderr, "zemtar-netgame: %s\n\n%s", what.c_str(), kUsage);
  return 2;
}

struct TOptions {
  std::string host = "127.0.0.1";
  int port = 5130;
  std::string name = "robot";
  bool script = false;
  bool start = false;
  bool quiet = false;
  bool garbage = false;
  std::string gameVersion = kGameVersion;
  std::string record;
  // -1 means the option was not given. The parser accepts 0 and up, so 0 is a real tick or delay
  // and the tests must be >= 0.
  long long vanishAt = -1, leaveAt = -1, dropAt = -1, backAfter = -1;
};

}  // namespace

int main(int argc, char** argv) {
  // Line by line, so that what it printed is there however it ends.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::vector<std::string> args(argv + 1, argv + argc);
  TOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--script") {
      o.script = true;
      continue;
    }
    if (a == "--start") {
      o.start = true;
      continue;
    }
    if (a == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (a == "--garbage") {
      o.garbage = true;
      continue;
    }
    const bool known = a == "--connect" || a == "--name" || a == "--record" || a == "--vanish-at" || a == "--leave-at" ||
                       a == "--drop-at" || a == "--back-after" || a == "--game-version";
    // Checked before the value is fetched, so a mistyped option at the end of the line is reported
    // as unknown, not as lacking a value.
    if (!known) return Fail("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    // Moves i past the value, so the loop does not read it as an option. The value is taken as it
    // stands, even when it begins with dashes.
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--connect") {
      // The last colon splits host from port, so a host may contain colons itself: "::1:5130"
      // gives host "::1" and port 5130. A colon in first place would leave the host empty and is
      // refused.
      const auto colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 || !ParseLong(v.substr(colon + 1), 1, 65535, n))
        return Fail("--connect wants HOST:PORT, not '" + v + "'");
      o.host = v.substr(0, colon);
      o.port = static_cast<int>(n);
    } else if (a == "--name") {
      o.name = v;
    } else if (a == "--record") {
      o.record = v;
    } else if (a == "--game-version") {
      o.gameVersion = v;
    } else {
      if (!ParseLong(v, 0, 100000000, n)) return Fail(a + " wants a whole number, not '" + v + "'");
      if (a == "--vanish-at") o.vanishAt = n;
      if (a == "--leave-at") o.leaveAt = n;
      if (a == "--drop-at") o.dropAt = n;
      if (a == "--back-after") o.backAfter = n;
    }
  }
  if ((o.dropAt >= 0) != (o.backAfter >= 0)) return Fail("--drop-at and --back-after go together");

  // A headless game in the working directory (the campaign in ../_levels),
  // which never touches the player's files; the wall clock is simulated,
  // the battle's own clock comes from the server.
  THeadlessGame headless;
  std::string openError;
  if (!headless.Open(THeadlessOptions{}, openError)) {
    std::fprintf(stderr, "zemtar-netgame: %s\n", openError.c_str());
    return 1;
  }
  // Stands as the result until a battle ends otherwise, so a failed connection, the first or a
  // later one, exits with 1.
  int status = 1;
  {
    TDLevels& levels = headless.Levels();
    levels.replays->saveOnFinish = false;
    TScriptedPlayer player;
    // 0 on the first connection; a planned drop fills it in, and the next pass hands it to the new
    // client to claim the same seat.
    std::uint64_t token = 0;
    // Kept across connections: after the return the world tick is still at or past dropAt, and
    // without this flag the game would drop again.
    bool dropped = false;
    long long backAtMs = -1;
    std::string lastEnd;

    for (;;) {
      // Waits out only what is left of the pause: with backAtMs 8000 and the clock at 5010 it
      // sleeps 2990 ms. A moment already past gives 0.
      if (backAtMs >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0LL, backAtMs - SteadyMs())));
      std::string error;
      // The transport, client and game are declared in this order so that they are destroyed in
      // reverse, each before the one it was built on.
      auto transport = TENetTransport::Connect(o.host, o.port, error);
      if (!transport) {
        std::fprintf(stderr, "zemtar-netgame: %s\n", error.c_str());
        break;
      }
      TNetClientConfig cc;
      cc.name = o.name;
      cc.gameVersion = o.gameVersion;
      cc.rejoinToken = token;
      // The client's level numbers start at 1 and those of LevelFileName at 0, so level 1 asks for
      // file index 0.
      cc.levelHash = [](int level) { return HashFileBytes(LevelFileName(level - 1)); };
      TNetClient client(*transport, cc, SteadyMs());
      TNetGame game(levels, client);
      if (o.script) game.beforeTick = [&] { player.Act(levels); };
      // A zero hash marks a tick without one to print.
      game.afterTick = [&](long long tick, std::uint64_t hash) {
        if (hash != 0 && !o.quiet) std::printf("hash %lld %s\n", tick, HashText(hash).c_str());
      };
      // These start afresh with each connection. Whether this is a return is settled here from the
      // token, before a later drop can change it.
      bool askedStart = false, rejoined = token != 0, caughtUp = false, vandalised = false;
      const long long connectedAt = SteadyMs();
      long long battleFrom = -1;
      bool again = false;
      for (;;) {
        const long long now = SteadyMs();
        client.Service(now);
        if (o.garbage && !vandalised && client.State() == TNetClient::TState::Lobby) {
          // A message of a kind nobody knows, as a broken or hostile game
          // might send; the server is the only peer of this connection.
          vandalised = true;
          transport->Send(1, {'Z', 'N', 1, 0, 250, 0, 3, 0, 1, 2, 3});
          std::printf("sent a damaged message\n");
        }
        // The lobby state lasts over many passes of this loop; the flag keeps the request to one
        // per connection.
        if (o.start && !askedStart && client.State() == TNetClient::TState::Lobby) {
          askedStart = true;
          client.RequestStart();
        }
        const int stepped = game.Advance(now, 1000000);
        if (battleFrom < 0 && game.Started()) battleFrom = SteadyMs();
        // An empty backlog alone could also mean that nothing has arrived yet, so a pass that
        // really stepped the world is required too.
        if (rejoined && !caughtUp && game.Started() && game.Backlog() == 0 && stepped > 0) {
          caughtUp = true;
          std::printf("caught up at tick %lld, %lld ms after coming back\n", levels.worldTick, SteadyMs() - connectedAt);
        }
        // Read after Advance, which may run several ticks in one call. The planned ticks are
        // therefore compared with >=, since an exact match could be jumped over.
        const long long tick = levels.worldTick;
        if (o.vanishAt >= 0 && tick >= o.vanishAt) {
          std::printf("vanishing at tick %lld\n", tick);
          // _Exit runs no destructors and need not flush the streams, so the line above is pushed
          // out first. Nothing after the loops runs either: no end report and no replay.
          std::fflush(stdout);
          std::_Exit(9);
        }
        if (o.leaveAt >= 0 && tick >= o.leaveAt && client.State() == TNetClient::TState::Battle) {
          std::printf("leaving at tick %lld\n", tick);
          // Recording stops before the client leaves. The break leaves `again` false, so the outer
          // loop ends too and the replay can still be written.
          game.StopRecording();
          client.Leave();
          status = 0;
          break;
        }
        if (o.dropAt >= 0 && !dropped && tick >= o.dropAt) {
          dropped = true;
          // The token must be copied now, because the client goes out of scope at the break below.
          // No Leave is called, unlike in the branch above.
          token = client.Token();
          std::printf("dropping the connection at tick %lld\n", tick);
          backAtMs = SteadyMs() + o.backAfter;
          again = true;
          break;
        }
        const auto state = client.State();
        if (state == TNetClient::TState::Finished || state == TNetClient::TState::Desynced ||
            state == TNetClient::TState::Lost || state == TNetClient::TState::Refused) {
          // The last ticks may still wait to be stepped when the server ends.
          game.Advance(SteadyMs(), 1000000);
          lastEnd = client.Reason();
          status = state == TNetClient::TState::Finished ? 0 : state == TNetClient::TState::Desynced ? 3 : 1;
          if (state != TNetClient::TState::Finished) game.StopRecording();
          const TNetTraffic traffic = transport->Traffic();
          // Counts from the battle's start on this connection, and stays 0 when it never started
          // here, as after a refusal.
          const double seconds = battleFrom >= 0 ? (SteadyMs() - battleFrom) / 1000.0 : 0;
          std::printf("traffic: %llu bytes sent, %llu received, battle of %.1f s on this connection\n",
                      static_cast<unsigned long long>(traffic.sent), static_cast<unsigned long long>(traffic.received),
                      seconds);
          // Guards the division below. For example, 12 commands with 30 ticks of delay in all
          // print an average of 2.50.
          if (game.CommandsActed() > 0)
            std::printf("commands: %lld acted, %.2f ticks from giving to acting on average, %d at most\n",
                        game.CommandsActed(), static_cast<double>(game.CommandDelayTicks()) / game.CommandsActed(),
                        game.LongestCommandDelayTicks());
          std::printf("%s: %s\n",
                      state == TNetClient::TState::Finished   ? "finished"
                      : state == TNetClient::TState::Desynced ? "desynced"
                      : state == TNetClient::TState::Refused  ? "refused"
                                                               : "lost",
                      lastEnd.c_str());
          break;
        }
        // Events are polled here only in a pass that stepped nothing, one at a time, so ticks that
        // are ready run first.
        if (stepped == 0) {
          TNetEvent event;
          if (transport->Poll(event, 2)) client.Handle(event, SteadyMs());
        }
      }
      // Only the planned drop sets `again`; a battle that ended, was left or was lost is not tried
      // anew.
      if (!again) break;
    }
    if (levels.netEnd.ended)
      std::printf("end at tick %lld, winner %d, side %d, hash %s\n", levels.netEnd.tick, levels.netEnd.winner,
                  levels.netBattle.viewer, levels.field ? HashText(levels.field->StateHash()).c_str() : "-");
    if (!o.record.empty()) {
      std::string error;
      // A replay that cannot be written turns the exit status into 1, whatever the battle's own
      // result was.
      if (!WriteFileDurably(o.record, FormatReplay(levels.replays->replay), error)) {
        std::fprintf(stderr, "zemtar-netgame: %s\n", error.c_str());
        status = 1;
      }
    }
  }
  // Comes after the block above, so the scripted player and the reference to the levels are gone
  // before the game closes.
  headless.Close();
  return status;
}
