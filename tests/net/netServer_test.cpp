// The network battle's server, driven through an in-memory network on the
// test's own clock: the lobby, the lockstep order and pace, the hash checks,
// a silent or leaving player handed to the computer and coming back, and
// what it does with strangers' damaged or hostile messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "memoryNet.h"
#include "net/NetServer.h"

namespace {

constexpr int kTickMs = 50;

template <class T>
std::vector<T> OfKind(const std::vector<TNetMessage>& messages) {
  std::vector<T> out;
  for (const auto& m : messages)
    if (const auto* x = std::get_if<T>(&m)) out.push_back(*x);
  return out;
}

struct TPlayer {
  TMemoryNet::TEnd* end = nullptr;
  int id = 0;
  TNetWelcome welcome;
  std::vector<TNetMessage> heard;
};

class TServerRig {
 public:
  explicit TServerRig(int seats = 2, std::uint8_t level = 0) {
    config.gameVersion = "1.0";
    config.setup.level = level;
    config.setup.planets = level ? 0 : 12;
    config.setup.levelFileHash = level ? 0xabcdef : 0;
    for (int s = 1; s <= seats; ++s) config.setup.seatSides.push_back(static_cast<std::uint8_t>(s));
    config.setup.computerMode = 3;
    config.setup.tickMs = kTickMs;
    config.seed = 77;
    config.clockMs = 3976430400000LL;
    config.tokenSeed = 5;
    config.log = [this](const std::string& line) { log.push_back(line); };
  }
  void Make() { server = std::make_unique<TNetServer>(net.Server(), config); }

  // Runs the server for `ms` of the test's clock, a millisecond at a time,
  // and gathers what every player hears.
  void Run(long long ms) {
    for (long long i = 0; i < ms; ++i) {
      net.now += 1;
      server->Service(net.now);
      for (TPlayer* p : players) Hear(*p);
    }
  }
  void Hear(TPlayer& p) {
    TNetEvent e;
    while (p.end->Poll(e, 0))
      if (e.kind == TNetEvent::TKind::Received) p.heard.push_back(DecodeNetMessage(e.data).message);
  }
  void Say(TPlayer& p, const TNetMessage& m) { p.end->Send(1, EncodeNetMessage(m)); }

  // A player who connects and says hello; with `check`, also its level.
  TPlayer& Join(const std::string& name, bool check = true, std::uint64_t token = 0, std::uint64_t levelHash = 0xabcdef) {
    auto p = std::make_unique<TPlayer>();
    p->end = &net.Connect(&p->id);
    players.push_back(p.get());
    owned.push_back(std::move(p));
    TPlayer& player = *players.back();
    Run(1);
    Say(player, TNetHello{"1.0", name, token, 0});
    Run(1);
    const auto welcomes = OfKind<TNetWelcome>(player.heard);
    if (!welcomes.empty()) player.welcome = welcomes.back();
    if (check && !welcomes.empty()) {
      Say(player, TNetLevelCheck{levelHash});
      Run(1);
    }
    return player;
  }
  // Every tick the player has heard, in order.
  static std::vector<TNetTick> Ticks(const TPlayer& p) { return OfKind<TNetTick>(p.heard); }
  bool Logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Keeps a player's progress at the last tick it heard, as a game would.
  void KeepUp(TPlayer& p) {
    const auto ticks = Ticks(p);
    if (!ticks.empty()) Say(p, TNetProgress{ticks.back().tick + 1});
  }
  void RunPlaying(long long ms) {
    for (long long i = 0; i < ms; i += 10) {
      for (TPlayer* p : players)
        if (p->end) KeepUp(*p);
      Run(std::min<long long>(10, ms - i));
    }
  }

  TMemoryNet net;
  TNetServerConfig config;
  std::unique_ptr<TNetServer> server;
  std::vector<std::string> log;
  std::vector<TPlayer*> players;
  std::vector<std::unique_ptr<TPlayer>> owned;
};

TEST(NetServer, TheLobbySeatsPlayersAndStartsWhenFull) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("Алиса");
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Lobby);
  TPlayer& b = rig.Join("Боб");
  rig.Run(5);
  ASSERT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle);
  EXPECT_EQ(a.welcome.seat, 0);
  EXPECT_EQ(b.welcome.seat, 1);
  EXPECT_NE(a.welcome.rejoinToken, b.welcome.rejoinToken);
  EXPECT_EQ(a.welcome.setup, rig.config.setup);
  const auto startA = OfKind<TNetStart>(a.heard), startB = OfKind<TNetStart>(b.heard);
  ASSERT_EQ(startA.size(), 1u);
  ASSERT_EQ(startB.size(), 1u);
  EXPECT_EQ(startA[0], startB[0]);
  EXPECT_EQ(startA[0].seed, 77u);
  // The lobby named both, with their sides.
  const auto lobby = OfKind<TNetLobby>(a.heard).back();
  ASSERT_EQ(lobby.seats.size(), 2u);
  EXPECT_EQ(lobby.seats[0].name, "Алиса");
  EXPECT_EQ(lobby.seats[1].name, "Боб");
  EXPECT_EQ(lobby.leader, 0);
  EXPECT_TRUE(rig.Logged("Алиса (side 1) joins"));
  // A third player finds the battle running.
  TPlayer& c = rig.Join("Ева", false);
  const auto refused = OfKind<TNetRefused>(c.heard);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "битва уже идёт");
}

TEST(NetServer, TheLeaderStartsWithEmptySeatsForTheComputer) {
  TServerRig rig(4);
  rig.config.startWhenFull = true;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.Say(b, TNetStartRequest{});
  rig.Run(2);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Lobby) << "only the leader starts";
  EXPECT_EQ(OfKind<TNetNotice>(b.heard).back().text, "начать битву может только создатель");
  rig.Say(a, TNetStartRequest{});
  rig.Run(2);
  ASSERT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle);
  const auto start = OfKind<TNetStart>(a.heard).back();
  EXPECT_EQ(start.computers, (std::vector<TNetComputer>{{3, 3}, {4, 3}}));
}

TEST(NetServer, TicksComeAtThePaceWithTheCommandsInTheOrderTheyCame) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.Run(1);
  // Tick 0 at the start (a millisecond ago), then one every 50 ms, whatever
  // the loop's rate.
  EXPECT_EQ(TServerRig::Ticks(a).size(), 1u);
  rig.RunPlaying(48);
  EXPECT_EQ(TServerRig::Ticks(a).size(), 1u);
  rig.RunPlaying(10);
  EXPECT_EQ(TServerRig::Ticks(a).size(), 2u);
  // B's command for tick 6 comes first, then A's; a command stamped for a
  // tick already given out acts at the next one.
  rig.Say(b, TNetCommand{6, 0, {3, 4, 0}});
  rig.Say(a, TNetCommand{6, 2, {1, 4, 0}});
  rig.Say(a, TNetCommand{0, 0, {1, 2, 0}});
  rig.RunPlaying(400);
  const auto ticks = TServerRig::Ticks(b);
  ASSERT_GE(ticks.size(), 8u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].tick, i);
  EXPECT_EQ(ticks[2].orders, (std::vector<TNetOrder>{{1, 0, {1, 2, 0}}}));
  EXPECT_EQ(ticks[6].orders, (std::vector<TNetOrder>{{2, 0, {3, 4, 0}}, {1, 2, {1, 4, 0}}}));
  for (size_t i : {0u, 1u, 3u, 4u, 5u, 7u}) EXPECT_TRUE(ticks[i].orders.empty()) << i;
  // Both players hear the same ticks.
  EXPECT_EQ(TServerRig::Ticks(a), TServerRig::Ticks(b));
}

TEST(NetServer, CommandsAPlayerMayNotGiveAreDroppedAndTheSenderIsTold) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.Run(1);
  struct Case {
    TNetCommand command;
    const char* says;
  };
  const Case cases[] = {
      {{5, static_cast<std::uint8_t>(TReplayVerb::Side), {3, 1, 0}}, "не приказ игрока"},
      {{5, static_cast<std::uint8_t>(TReplayVerb::SendAll), {3, 1, 0}}, "не приказ игрока"},
      {{5, static_cast<std::uint8_t>(TReplayVerb::Computer), {3, 0, 0}}, "только сервер"},
      {{5, static_cast<std::uint8_t>(TReplayVerb::Send), {3, 51, 0}}, "out of range"},
      {{5, static_cast<std::uint8_t>(TReplayVerb::Buy), {3, 101, 0}}, "out of range"},
      {{5, 200, {0, 0, 0}}, "неизвестный приказ"},
      {{100000, static_cast<std::uint8_t>(TReplayVerb::Send), {3, 4, 0}}, "слишком далёкий"},
  };
  for (const Case& c : cases) rig.Say(a, c.command);
  rig.RunPlaying(300);
  const auto dropped = OfKind<TNetDropped>(a.heard);
  ASSERT_EQ(dropped.size(), std::size(cases));
  for (size_t i = 0; i < dropped.size(); ++i)
    EXPECT_NE(dropped[i].reason.find(cases[i].says), std::string::npos) << dropped[i].reason;
  EXPECT_TRUE(OfKind<TNetDropped>(b.heard).empty());
  for (const TNetTick& t : TServerRig::Ticks(b)) EXPECT_TRUE(t.orders.empty()) << t.tick;
}

TEST(NetServer, ACommandFloodIsBoundedPerTick) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  rig.Join("B");
  rig.Run(1);
  for (int i = 0; i < 50; ++i) rig.Say(a, TNetCommand{10, 0, {1, 2, 0}});
  rig.RunPlaying(700);
  const auto ticks = TServerRig::Ticks(a);
  ASSERT_GT(ticks.size(), 11u);
  EXPECT_EQ(ticks[10].orders.size(), static_cast<size_t>(kNetMaxOrdersPerSeatTick));
  EXPECT_EQ(OfKind<TNetDropped>(a.heard).size(), 50u - kNetMaxOrdersPerSeatTick);
}

TEST(NetServer, EqualHashesPassAndADifferentOneStopsTheBattleForEveryone) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.RunPlaying(45 * kTickMs);
  rig.Say(a, TNetHash{20, 111});
  rig.Say(b, TNetHash{20, 111});
  rig.Say(a, TNetHash{40, 222});
  rig.RunPlaying(5);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle);
  rig.Say(b, TNetHash{40, 223});
  rig.Run(3);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Desynced);
  for (TPlayer* p : {&a, &b}) {
    const auto desync = OfKind<TNetDesync>(p->heard);
    ASSERT_EQ(desync.size(), 1u);
    EXPECT_EQ(desync[0].tick, 40u);
    EXPECT_EQ(desync[0].hashes, (std::vector<TNetDesyncEntry>{{0, 222}, {1, 223}}));
  }
  EXPECT_TRUE(rig.Logged("worlds differ at tick 40"));
  EXPECT_TRUE(rig.server->Done());
}

TEST(NetServer, ASilentPlayerIsReplacedByTheComputerAndComesBack) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.Say(a, TNetCommand{3, 0, {1, 2, 0}});
  rig.RunPlaying(1000);
  const std::uint64_t token = b.welcome.rejoinToken;
  // B falls silent: the battle waits for it once the lead (2 s) is spent,
  // and after 5 s its side is the computer's from the next tick, announced
  // in that tick's commands and told to A.
  rig.net.Mute(b.id);
  b.end = nullptr;
  rig.players.erase(std::find(rig.players.begin(), rig.players.end(), &b));
  rig.RunPlaying(5600);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle);
  const auto ticks = TServerRig::Ticks(a);
  const TNetOrder computer{2, static_cast<std::uint8_t>(TReplayVerb::Computer), {3, 0, 0}};
  std::uint32_t takenAt = 0;
  for (const TNetTick& t : ticks)
    if (std::find(t.orders.begin(), t.orders.end(), computer) != t.orders.end()) takenAt = t.tick;
  ASSERT_GT(takenAt, 40u);
  ASSERT_FALSE(OfKind<TNetWaiting>(a.heard).empty());
  EXPECT_EQ(OfKind<TNetWaiting>(a.heard).front().seat, 1);
  EXPECT_NE(OfKind<TNetNotice>(a.heard).back().text.find("ведёт компьютер с хода " + std::to_string(takenAt)),
            std::string::npos);
  EXPECT_TRUE(rig.Logged("silent for 5 s"));
  // The battle went on without waiting for B.
  EXPECT_GT(ticks.back().tick, takenAt + 5);

  // B comes back with its token: the same seat, the start, and every
  // command so far (A's and the computer's), then the ticks that follow.
  TPlayer& back = rig.Join("B", true, token);
  EXPECT_EQ(back.welcome.seat, 1);
  rig.Run(1);
  ASSERT_EQ(OfKind<TNetStart>(back.heard).size(), 1u);
  const auto history = OfKind<TNetHistory>(back.heard);
  ASSERT_FALSE(history.empty());
  EXPECT_TRUE(history.back().last);
  std::vector<TNetTimedOrder> all;
  for (const auto& part : history) all.insert(all.end(), part.orders.begin(), part.orders.end());
  const std::vector<TNetTimedOrder> expected = {{3, {1, 0, {1, 2, 0}}}, {takenAt, computer}};
  EXPECT_EQ(all, expected);
  const std::uint32_t until = history.back().untilTick;
  EXPECT_GT(until, takenAt);
  // Once it has caught up, the seat is the player's again from a tick the
  // server names in that tick's commands.
  rig.Say(back, TNetProgress{until});
  rig.RunPlaying(200);
  const TNetOrder human{2, static_cast<std::uint8_t>(TReplayVerb::Human), {0, 0, 0}};
  bool handed = false;
  for (const TNetTick& t : TServerRig::Ticks(back))
    handed = handed || std::find(t.orders.begin(), t.orders.end(), human) != t.orders.end();
  EXPECT_TRUE(handed);
  EXPECT_EQ(TServerRig::Ticks(back).front().tick, until) << "the ticks after the history follow it";
}

TEST(NetServer, ALeavingPlayerIsReplacedAtOnceAndTheLastOneEndsIt) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.RunPlaying(200);
  rig.Say(b, TNetLeave{});
  rig.RunPlaying(100);
  bool replaced = false;
  for (const TNetTick& t : TServerRig::Ticks(a))
    for (const TNetOrder& o : t.orders) replaced = replaced || (o.side == 2 && o.verb == static_cast<std::uint8_t>(TReplayVerb::Computer));
  EXPECT_TRUE(replaced);
  rig.net.Cut(a.id);
  rig.Run(5);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Finished);
  EXPECT_EQ(rig.server->EndText(), "все игроки покинули битву");
}

TEST(NetServer, TheBattleEndsWhenEveryGameHasReportedTheSameEnd) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.RunPlaying(30 * kTickMs);
  rig.Say(a, TNetEnded{25, 1, 99});
  rig.RunPlaying(5);
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle) << "B has not reached the end yet";
  rig.Say(b, TNetEnded{25, 1, 99});
  rig.Run(2);
  ASSERT_EQ(rig.server->Phase(), TNetServer::TPhase::Finished);
  const auto finished = OfKind<TNetFinished>(b.heard);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].winner, 1);
  EXPECT_EQ(finished[0].text, "битва окончена: победила сторона 1");

  TServerRig other;
  other.Make();
  TPlayer& c = other.Join("C");
  TPlayer& d = other.Join("D");
  other.RunPlaying(30 * kTickMs);
  other.Say(c, TNetEnded{25, 1, 99});
  other.Say(d, TNetEnded{25, 2, 98});
  other.Run(2);
  EXPECT_EQ(other.server->Phase(), TNetServer::TPhase::Desynced);
}

TEST(NetServer, ItWaitsForASlowPlayerAndSaysSo) {
  TServerRig rig;
  rig.Make();
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  // A keeps up; B reports nothing beyond tick 0 (but is not silent).
  for (int i = 0; i < 400; ++i) {
    rig.KeepUp(a);
    rig.Say(b, TNetProgress{0});
    rig.Run(10);
  }
  const auto ticks = TServerRig::Ticks(a);
  // The lead is 2 s of battle: 40 ticks, and then the server waits.
  EXPECT_LE(ticks.back().tick, 42u);
  EXPECT_GE(ticks.back().tick, 40u);
  const auto waiting = OfKind<TNetWaiting>(a.heard);
  ASSERT_FALSE(waiting.empty());
  EXPECT_EQ(waiting.front().seat, 1);
  // B catches up: the ticks come again and the wait is over.
  rig.Say(b, TNetProgress{ticks.back().tick + 1});
  rig.RunPlaying(200);
  EXPECT_GT(TServerRig::Ticks(a).back().tick, ticks.back().tick);
  EXPECT_EQ(OfKind<TNetWaiting>(a.heard).back().seat, kNetNone);
}

TEST(NetServer, AnotherVersionOrLevelFileIsRefusedNamingBoth) {
  TServerRig rig(2, 7);
  rig.Make();
  int id = 0;
  TMemoryNet::TEnd& end = rig.net.Connect(&id);
  TPlayer other{&end, id, {}, {}};
  rig.players.push_back(&other);
  rig.Run(1);
  rig.Say(other, TNetHello{"1.1", "X", 0, 0});
  rig.Run(2);
  auto refused = OfKind<TNetRefused>(other.heard);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "другая версия игры: у сервера 1.0, у вас 1.1");

  // Another protocol: the hello is still read for its version.
  TMemoryNet::TEnd& end2 = rig.net.Connect(&id);
  TPlayer older{&end2, id, {}, {}};
  rig.players.push_back(&older);
  rig.Run(1);
  auto bytes = EncodeNetMessage(TNetHello{"0.9", "Y", 0, 0});
  bytes[2] = 9;
  end2.Send(1, bytes);
  rig.Run(2);
  refused = OfKind<TNetRefused>(older.heard);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "другая версия игры: у сервера 1.0 (протокол 1), у вас 0.9 (протокол 9)");

  TPlayer& wrongLevel = rig.Join("Z", true, 0, 0x1234);
  refused = OfKind<TNetRefused>(wrongLevel.heard);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "другой файл уровня 7: у сервера 0000000000abcdef, у вас 0000000000001234");
  EXPECT_EQ(rig.server->Lobby().seats[0].state, TNetSeatInfo::kEmpty) << "the seat is free again";
}

TEST(NetServer, DamagedOrHostileMessagesDropThePeerWithALogLine) {
  TServerRig rig;
  rig.Make();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* logged;
  };
  auto tooLong = EncodeNetMessage(TNetPing{1});
  tooLong.push_back(7);
  const Case cases[] = {
      {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "damaged message: not a message"},
      {"a cut message", {'Z', 'N', 1, 0, 1, 0, 40, 0, 3}, "damaged message"},
      {"bytes after the fields", tooLong, "damaged message"},
      {"a command before hello", EncodeNetMessage(TNetCommand{1, 0, {1, 2, 0}}), "before its hello"},
      {"a server's message", EncodeNetMessage(TNetTick{0, {}}), "before its hello"},
  };
  for (const Case& c : cases) {
    int id = 0;
    TMemoryNet::TEnd& end = rig.net.Connect(&id);
    rig.Run(1);
    end.Send(1, c.bytes);
    rig.Run(2);
    EXPECT_TRUE(rig.Logged(c.logged)) << c.what;
    EXPECT_EQ(rig.server->PeersKnown(), 0u) << c.what;
  }
  // A seated player in the battle who sends a damaged message is dropped and
  // its side goes to the computer; the battle goes on.
  TPlayer& a = rig.Join("A");
  TPlayer& b = rig.Join("B");
  rig.RunPlaying(100);
  b.end->Send(1, {'Z', 'N', 1, 0, 99, 0, 0, 0});
  rig.RunPlaying(100);
  EXPECT_TRUE(rig.Logged("unknown message kind 99"));
  EXPECT_EQ(rig.server->Phase(), TNetServer::TPhase::Battle);
  bool replaced = false;
  for (const TNetTick& t : TServerRig::Ticks(a))
    for (const TNetOrder& o : t.orders) replaced = replaced || (o.side == 2 && o.verb == static_cast<std::uint8_t>(TReplayVerb::Computer));
  EXPECT_TRUE(replaced);
  // A connection that never says hello goes after 5 s.
  int id = 0;
  rig.net.Connect(&id);
  rig.RunPlaying(5100);
  EXPECT_TRUE(rig.Logged("no hello"));
}

}  // namespace
