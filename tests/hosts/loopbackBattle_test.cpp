// A network battle over ENet on the loopback, as the real window plays it:
// the test's server in its own thread and its first player (a bare client
// that keeps up and reports the end the window's world came to), the window
// joining from its pages and leading side 2 in the player view. The
// battle's tick limit ends it on the window's result card; every wait is
// bounded in time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "common/GameVersion.h"
#include "controller/DLevels.h"
#include "hosts/enet/NetServerThread.h"
#include "hosts/null/NullHost.h"
#include "net/NetClient.h"
#include "net/NetServer.h"
#include "platform/runtime/Clock.h"
#include "shell/cardClick.h"
#include "shell/netPlay.h"
#include "shell/startup.h"
#include "shell/window1.h"

namespace {

// Far beyond what the battle takes (about a second); only a fault reaches it.
constexpr long long kDeadlineMs = 60000;

TEST(LoopbackBattle, TheWindowPlaysABattleOverENetToItsResultCard) {
  TScratchDir scratch;
  InitGameUnits();
  TNullHost host;
  TENetProvider enet;
  auto form = std::make_unique<TForm1>(&host);
  form->network = &enet;
  form->FormCreate();
  form->settings.view = TGameView::Player;
  form->ApplyView();

  TNetServerConfig config;
  config.gameVersion = kGameVersion;
  config.setup.planets = 12;
  config.setup.seatSides = {1, 2};
  config.setup.computerMode = 3;
  config.setup.tickMs = 10;
  config.setup.tickLimit = 100;
  config.setup.unlocked = NetDefaultUnlocked();
  config.seed = 4242;
  config.clockMs = 3976430400000LL;
  config.tokenSeed = 9;
  std::string error;
  std::unique_ptr<TNetServerThread> server = TNetServerThread::Start(config, 0, error);
  ASSERT_TRUE(server) << error;
  std::unique_ptr<INetTransport> transport = enet.Connect("127.0.0.1", server->Port(), error);
  ASSERT_TRUE(transport) << error;
  TNetClientConfig cc;
  cc.name = "Ана";
  cc.gameVersion = kGameVersion;
  TNetClient first(*transport, cc, SteadyMs());
  const long long deadline = SteadyMs() + kDeadlineMs;
  while (first.State() != TNetClient::TState::Lobby && SteadyMs() < deadline) {
    first.Service(SteadyMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(first.State(), TNetClient::TState::Lobby) << first.Reason();

  // The window joins the second seat; the battle starts when both are in.
  form->OpenNetworkMenu();
  form->netPlay->port = std::to_string(server->Port());
  form->JoinNetworkBattle();
  std::uint32_t told = 0;
  bool endTold = false;
  while (!form->resultOpen && SteadyMs() < deadline) {
    first.Service(SteadyMs());
    if (first.Started() && first.ReceivedUntil() > told) first.SendProgress(told = first.ReceivedUntil());
    const TDLevels& levels = *form->levels;
    if (!endTold && form->InNetworkBattle() && levels.netEnd.ended) {
      first.SendEnded(static_cast<std::uint32_t>(levels.netEnd.tick),
                      levels.netEnd.winner == 0 ? kNetNone : static_cast<std::uint8_t>(levels.netEnd.winner),
                      levels.field->StateHash());
      endTold = true;
    }
    form->Timer1Timer();
  }
  ASSERT_EQ(form->resultOpen, 1) << "the battle did not end on its card in time (tick " << form->levels->worldTick
                                 << ")";
  EXPECT_EQ(form->levels->LocalSide(), 2);
  EXPECT_EQ(form->levels->netEnd.tick, 100);
  const TCard card = form->ResultCard();
  EXPECT_EQ(card.title, "Ничья") << "two untouched homes";
  EXPECT_EQ(card.lines[0], "Сетевая битва: вы играли за сторону 2");
  ClickCardButton(*form, "Звёздная карта");
  EXPECT_FALSE(form->InBattle());
  EXPECT_EQ(form->netPlay, nullptr);
  form.reset();
  ShutdownGameUnits();
}

}  // namespace
