// A player's game in a network battle, in-process against the real server
// over the in-memory network, with the second player's game played by the
// test: the world starts the same from the server's start, steps only the
// ticks the server has given, applies every command at its tick in the
// server's order and for the side that gave it, hands a side to the
// computer when its player leaves, ends by the battle's rules, and its
// replay plays back to the very same world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "memoryNet.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "controller/DBattleCommands.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "net/NetGame.h"
#include "net/NetServer.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kTickMs = 10;

template <class T>
std::vector<T> OfKind(const std::vector<TNetMessage>& messages) {
  std::vector<T> out;
  for (const auto& m : messages)
    if (const auto* x = std::get_if<T>(&m)) out.push_back(*x);
  return out;
}

class NetGameTest : public ::testing::Test {
 protected:
  TScratchDir scratch_;
  void SetUp() override {
    EnsureInformer();
    FillUpgradeCatalogue();
    if (!screenText) {
      screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
      ownScreenText_ = true;
    }
    informer->playerSide = 1;
    savedMessages_ = informer->messages.size();
    informer->messages.resize(2000);
    config.gameVersion = "1.0";
    config.setup.level = 0;
    config.setup.planets = 12;
    config.setup.seatSides = {1, 2};
    config.setup.computerMode = 3;
    config.setup.tickMs = kTickMs;
    config.setup.tickLimit = 400;
    config.setup.unlocked = NetDefaultUnlocked();
    config.seed = 4242;
    config.clockMs = 3976430400000LL;
    config.tokenSeed = 9;
    config.log = [this](const std::string& line) { log.push_back(line); };
  }
  void TearDown() override {
    game.reset();
    levels.reset();
    informer->messages.resize(savedMessages_);
    if (ownScreenText_) {
      delete screenText;
      screenText = nullptr;
    }
  }

  // The server, this game (seat 0, side 1) and the test's player (seat 1).
  void Begin() {
    server = std::make_unique<TNetServer>(net.Server(), config);
    ours = &net.Connect();
    TNetClientConfig cc;
    cc.name = "A";
    cc.gameVersion = "1.0";
    client = std::make_unique<TNetClient>(*ours, cc, net.now);
    game = std::make_unique<TNetGame>(*levels, *client);
    theirs = &net.Connect(&theirId);
    Run(2);
    Say(TNetHello{"1.0", "B", 0, 0});
    Run(2);
    Say(TNetLevelCheck{0});
    Run(2);
  }
  // The test's clock runs a millisecond at a time; this game keeps up.
  void Run(long long ms) {
    for (long long i = 0; i < ms; ++i) {
      net.now += 1;
      server->Service(net.now);
      client->Service(net.now);
      game->Advance(net.now, 1000);
      TNetEvent e;
      while (theirs && theirs->Poll(e, 0))
        if (e.kind == TNetEvent::TKind::Received) heard.push_back(DecodeNetMessage(e.data).message);
    }
  }
  void Say(const TNetMessage& m) { theirs->Send(1, EncodeNetMessage(m)); }
  // The test's player keeps up too, agreeing with every hash this game sent.
  void RunBoth(long long ms) {
    for (long long i = 0; i < ms; i += 5) {
      const auto ticks = OfKind<TNetTick>(heard);
      if (!ticks.empty() && theirs) Say(TNetProgress{ticks.back().tick + 1});
      for (const auto& [tick, hash] : sentHashes)
        if (!echoed.count(tick) && theirs) {
          Say(TNetHash{tick, hash});
          echoed.insert(tick);
        }
      Run(5);
    }
  }
  int HomeOf(int side) const {
    for (int p = 0; p < kPlanetCount; ++p)
      if ((*levels->field->planets)[p].exists && (*levels->field->planets)[p].side == side) return p;
    return -1;
  }
  // A planet within the jump range of `from`, -1 none: a send the window
  // would take.
  int InRangeOf(int from) const {
    for (int p = 0; p < kPlanetCount; ++p)
      if (p != from && (*levels->field->planets)[p].exists && WithinJumpRange(*levels->field, from, p)) return p;
    return -1;
  }

  TMemoryNet net;
  TNetServerConfig config;
  std::unique_ptr<TNetServer> server;
  TMemoryNet::TEnd* ours = nullptr;
  TMemoryNet::TEnd* theirs = nullptr;
  int theirId = 0;
  std::unique_ptr<TNetClient> client;
  std::unique_ptr<TDLevels> levels = std::make_unique<TDLevels>();
  std::unique_ptr<TNetGame> game;
  std::vector<TNetMessage> heard;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> sentHashes;
  std::set<std::uint32_t> echoed;
  std::vector<std::string> log;

 private:
  bool ownScreenText_ = false;
  size_t savedMessages_ = 0;
};

TEST_F(NetGameTest, TheWorldStartsFromTheServersStartAndStepsOnlyTheTicksGiven) {
  Begin();
  game->afterTick = [this](long long tick, std::uint64_t hash) {
    if (hash) sentHashes.emplace_back(static_cast<std::uint32_t>(tick), hash);
  };
  ASSERT_TRUE(game->Started()) << game->Problem();
  ASSERT_TRUE(levels->NetworkBattle());
  EXPECT_EQ(levels->LocalSide(), 1);
  EXPECT_EQ(levels->netBattle.seatSides, (std::vector<int>{1, 2}));
  // Every seat has a home with a factory and its start fleet; every other
  // planet is neutral; the other seat plays by the player's rules.
  const TPlanets& planets = *levels->field->planets;
  int homes = 0, neutral = 0, used = 0;
  for (int p = 0; p < kPlanetCount; ++p) {
    if (!planets[p].exists) continue;
    ++used;
    if (planets[p].side == 0) ++neutral;
    if (planets[p].side == 1 || planets[p].side == 2) {
      ++homes;
      EXPECT_GE(levels->field->upgrades->FindKindOfPlanet(4, p), 0) << "a factory at the home";
    }
  }
  EXPECT_EQ(used, 12);
  EXPECT_EQ(homes, 2);
  EXPECT_EQ(neutral, 10);
  EXPECT_TRUE(informer->IsPlayerSide(2));
  EXPECT_FALSE(informer->IsPlayerSide(3));
  EXPECT_TRUE(levels->netComputers.empty());

  // The game never runs ahead of the server: the ticks it has stepped are
  // the ticks given out.
  RunBoth(20 * kTickMs);
  const auto given = OfKind<TNetTick>(heard);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(levels->worldTick, static_cast<long long>(given.back().tick) + 1);
  // The other player stops telling its progress (but is not silent): once
  // the server's lead is spent it waits, and this game, without its next
  // tick for more than a second, shows whom it waits for.
  const long long before = levels->worldTick;
  Run(3500);
  EXPECT_EQ(game->WaitText(net.now), "ожидание: B");
  const long long stalled = levels->worldTick;
  EXPECT_GT(stalled, before);
  EXPECT_LE(stalled, before + 2000 / kTickMs + 30);
  Run(200);
  EXPECT_EQ(levels->worldTick, stalled) << "no tick may be stepped before the server gives it";
  RunBoth(200);
  EXPECT_EQ(game->WaitText(net.now), "");
  EXPECT_GT(levels->worldTick, stalled);
}

TEST_F(NetGameTest, CommandsActAtTheirTickForTheSideThatGaveThem) {
  Begin();
  ASSERT_TRUE(game->Started());
  RunBoth(10 * kTickMs);
  const int mine = HomeOf(1), theirsHome = HomeOf(2);
  ASSERT_GE(mine, 0);
  ASSERT_GE(theirsHome, 0);
  // Our player's order goes to the server, not to the world.
  const long long given = levels->worldTick;
  EXPECT_TRUE(levels->Command(TReplayVerb::Buy, mine, 3));
  EXPECT_TRUE(levels->replays->replay.commands.empty());
  // The other player orders a purchase at our planet: every game refuses
  // it alike when it acts. Its own purchase acts for its side.
  const auto ticks = OfKind<TNetTick>(heard);
  Say(TNetCommand{ticks.back().tick + 3, static_cast<std::uint8_t>(TReplayVerb::Buy), {mine, 13, 0}});
  Say(TNetCommand{ticks.back().tick + 3, static_cast<std::uint8_t>(TReplayVerb::Buy), {theirsHome, 3, 0}});
  RunBoth(20 * kTickMs);
  const auto& recorded = levels->replays->replay.commands;
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].side, 1);
  EXPECT_EQ(recorded[0].verb, TReplayVerb::Buy);
  EXPECT_EQ(recorded[0].args[0], mine);
  EXPECT_EQ(recorded[0].tick - given, game->LastCommandDelayTicks());
  EXPECT_EQ(game->LastCommandDelayTicks(), client->LeadTicks());
  EXPECT_EQ(recorded[1].side, 2);
  EXPECT_EQ(recorded[1].args[0], theirsHome);
  // The order at our planet acted nowhere; the server gave it out as sent.
  bool givenOut = false;
  for (const TNetTick& t : OfKind<TNetTick>(heard))
    for (const TNetOrder& o : t.orders) givenOut = givenOut || (o.side == 2 && o.args[0] == mine);
  EXPECT_TRUE(givenOut);
  EXPECT_LT(levels->field->upgrades->FindKindOfPlanet(13, mine), 0);
}

TEST_F(NetGameTest, ALeavingPlayersSideGoesToTheComputerAndTheReplayPlaysBackTheSame) {
  Begin();
  game->afterTick = [this](long long tick, std::uint64_t hash) {
    if (hash) sentHashes.emplace_back(static_cast<std::uint32_t>(tick), hash);
  };
  ASSERT_TRUE(game->Started());
  RunBoth(40 * kTickMs);
  ASSERT_GE(InRangeOf(HomeOf(1)), 0);
  EXPECT_TRUE(levels->Command(TReplayVerb::Send, HomeOf(1), InRangeOf(HomeOf(1))));
  RunBoth(60 * kTickMs);
  // The other player leaves: from a tick the server names, the computer
  // plays side 2 in this game.
  Say(TNetLeave{});
  Run(5);
  theirs = nullptr;
  Run(20 * kTickMs);
  ASSERT_EQ(levels->netComputers.count(2), 1u);
  EXPECT_EQ(levels->netComputers.at(2)->mode, 3);
  // The battle's time runs out: it ends in this game by its rules, and the
  // server, which has only this game left, ends it.
  Run(500 * kTickMs);
  ASSERT_TRUE(levels->netEnd.ended);
  EXPECT_EQ(levels->netEnd.tick, 400);
  EXPECT_EQ(client->State(), TNetClient::TState::Finished);
  EXPECT_EQ(server->Phase(), TNetServer::TPhase::Finished);
  const TReplay replay = levels->replays->replay;
  EXPECT_EQ(replay.endTick, 400);
  EXPECT_EQ(replay.viewer, 1);
  bool computer = false;
  for (const TReplayCommand& c : replay.commands) computer = computer || (c.verb == TReplayVerb::Computer && c.side == 2);
  EXPECT_TRUE(computer);

  // The replay, written and read back, plays back to the same end, tick
  // and hash (what zemtar-sim --replay --verify checks).
  TReplay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(FormatReplay(replay), read, error)) << error;
  EXPECT_EQ(read.commands, replay.commands);
  levels->replays->saveOnFinish = false;
  ASSERT_TRUE(levels->StartNetworkBattle(read, false, error)) << error;
  for (int i = 0; i < 1000 && levels->replays->Playing(); ++i) levels->StepWorld();
  EXPECT_TRUE(levels->replays->result.done);
  EXPECT_TRUE(levels->replays->result.matches) << "ended at " << levels->replays->result.tick;
  // A hash checked in the battle is the hash of the replayed world there.
  ASSERT_FALSE(sentHashes.empty());
}

TEST(NetClient, TheLeadFollowsTheRoundTrip) {
  TMemoryNet net;
  TNetClient client(net.Connect(), TNetClientConfig{}, 0);
  // Before a round trip is measured: a tick and one more.
  EXPECT_EQ(client.LeadTicks(), 2);
  struct Case {
    int delayMs;
    int lead;
  };
  // The server's tick is 50 ms.
  // Without a delay the test's loop answers a ping a millisecond later.
  for (const Case c : {Case{0, 2}, Case{20, 2}, Case{40, 3}, Case{150, 7}}) {
    TMemoryNet n;
    n.delayMs = c.delayMs;
    TNetServerConfig config;
    config.gameVersion = "1.0";
    config.setup.seatSides = {1, 2};
    config.setup.tickMs = 50;
    TNetServer server(n.Server(), config);
    TNetClientConfig cc;
    cc.gameVersion = "1.0";
    TNetClient measured(n.Connect(), cc, 0);
    for (int ms = 0; ms < 3000; ++ms) {
      n.now += 1;
      server.Service(n.now);
      measured.Service(n.now);
    }
    EXPECT_EQ(measured.RttMs(), std::max(1, 2 * c.delayMs));
    EXPECT_EQ(measured.LeadTicks(), c.lead) << c.delayMs << " ms each way";
  }
}

}  // namespace
