// Network battles in the window, on an in-memory network the test gives it:
// the main menu offers "Сетевая игра" only where there is a network, the
// pages create a battle with the chosen map, seats and port, the lobby
// shows the seats and the second player (played by the test), and the
// creator's start begins the battle in the window from this player's side,
// which the world then steps as the server's ticks come.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "shell/testNetwork.h"
#include "common/GameVersion.h"
#include "controller/DReplays.h"
#include "platform/runtime/Clock.h"
#include "shell/cardClick.h"
#include "world/flyers.h"
#include "world/planets.h"
#include "battle/field.h"
#include "campaign/campaignFixture.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "net/NetServer.h"
#include "shell/netPlay.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {

class NetworkWindow : public ::testing::Test {
 protected:
  TScratchDir scratch_;
  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->network = &network;
    form->FormCreate();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }
  // A click at a point of the menu laid at (270, 160).
  void Click(int x, int y) {
    form->Timer1Timer();
    form->pb1MouseMove(0, 270 + x, 160 + y);
    form->pb1MouseDown(mbLeft, 0, 270 + x, 160 + y);
    form->pb1MouseUp(mbLeft, 0, 270 + x, 160 + y);
  }
  // Frames of the window with the test's network running in between.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      network.Pump(50);
      form->Timer1Timer();
    }
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& item : form->netPlay->menu.items)
      if (item) out.push_back(item->caption);
    return out;
  }
  bool Shows(const std::string& caption) const {
    for (const std::string& c : Captions())
      if (c.find(caption) != std::string::npos) return true;
    return false;
  }

  TNullHost host;
  TTestNetwork network;
  std::unique_ptr<TForm1> form;
};

TEST(NetworkMenu, TheStarMapPageOffersNetworkBattlesOnlyWithANetwork) {
  TMenuMain menu;
  EXPECT_EQ(menu.Click(20, 157), 0) << "nothing below the options row";
  menu.SetNetworkOffered(true);
  EXPECT_EQ(menu.Click(20, 157), kCmdNetwork);
  menu.SetPage(kPageBattle);
  EXPECT_EQ(menu.Click(20, 157), 0) << "not on the battle's page";
}

TEST_F(NetworkWindow, CreateALevelBattleWaitInTheLobbyAndStartIt) {
  form->paused = 1;  // the main menu is open
  Click(20, 157);    // "Сетевая игра"
  ASSERT_TRUE(form->NetworkMenuOpen());
  EXPECT_TRUE(Shows("Создать битву"));
  Click(20, 37);  // "Создать битву"
  EXPECT_TRUE(Shows("Карта: случайная, 20 планет"));
  Click(245, 17);  // the map's "+": level 1
  EXPECT_TRUE(Shows("Карта: уровень 1"));
  Click(245, 57);  // a third seat
  EXPECT_TRUE(Shows("Мест игроков: 3"));
  // The port is typed: Backspace and digits.
  Click(20, 97);
  for (int i = 0; i < 4; ++i) {
    int key = 8;
    form->FormKeyDown(key, 0);
  }
  form->FormTextInput("56x1");
  EXPECT_TRUE(Shows("Порт: 561_")) << "only digits go into the port";
  int enter = 13;
  form->FormKeyDown(enter, 0);
  Click(20, 147);  // "Создать"
  ASSERT_NE(network.server, nullptr);
  EXPECT_EQ(network.config.setup.level, 1);
  EXPECT_EQ(network.config.setup.seatSides, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(network.connectedTo, "127.0.0.1:561");
  Frames(3);
  ASSERT_EQ(form->netPlay->page, TNetworkPlay::TPage::Lobby);
  EXPECT_TRUE(Shows("1. Игрок, сторона 1, готов"));
  EXPECT_TRUE(Shows("2. -, сторона 2, свободно"));

  // A second player joins through the test's network.
  TMemoryNet::TEnd& other = network.net.Connect();
  Frames(1);
  other.Send(1, EncodeNetMessage(TNetHello{"1.0", "Боб", 0, 0}));
  Frames(1);
  other.Send(1, EncodeNetMessage(TNetLevelCheck{network.config.setup.levelFileHash}));
  Frames(30);
  EXPECT_TRUE(Shows("2. Боб, сторона 2, готов"));
  EXPECT_TRUE(Shows("3. -, сторона 3, свободно"));
  EXPECT_TRUE(Shows("Начать битву")) << "the creator leads the lobby";

  // The creator starts: the third seat goes to the computer, and the window
  // shows the battle from side 1.
  Click(20, 50 + 18 * 3 + 10 + 7);
  Frames(2);
  ASSERT_TRUE(form->InNetworkBattle());
  EXPECT_EQ(form->paused, 0);
  EXPECT_EQ(form->levels->LocalSide(), 1);
  EXPECT_EQ(form->playerSide, 1);
  EXPECT_EQ(form->levels->netComputers.count(3), 1u);
  // The world steps as the ticks come: the other player keeps up.
  const long long before = form->levels->worldTick;
  for (int i = 0; i < 20; ++i) {
    other.Send(1, EncodeNetMessage(TNetProgress{static_cast<std::uint32_t>(form->levels->worldTick)}));
    Frames(1);
  }
  EXPECT_GE(form->levels->worldTick, before + 18);
  // A network battle cannot be restarted from the menu.
  form->MainMenuCommand(kCmdRestart);
  EXPECT_TRUE(form->InNetworkBattle());

  // The autosave made during a network battle (the window closed, a
  // signal) keeps the campaign, which loads again; the battle of several
  // players is not a save to load alone.
  ASSERT_TRUE(form->SaveProgress());
  form->LeaveNetworkBattle();
  const std::string autosave = mainMenu->SlotPath(kProgressSlot);
  EXPECT_TRUE(form->levels->LoadCampaign(autosave));
  form->levels->LoadGame(autosave, 1);
  EXPECT_FALSE(form->InBattle()) << "a battle of several players came back as a battle of one";
}

TEST_F(NetworkWindow, AJoinThatFindsNobodySaysSo) {
  form->paused = 1;
  Click(20, 157);
  Click(20, 57);  // "Присоединиться"
  EXPECT_TRUE(Shows("Адрес: 127.0.0.1"));
  Click(20, 87);  // "Присоединиться"
  Frames(1);
  EXPECT_EQ(form->netPlay->page, TNetworkPlay::TPage::Failed);
  EXPECT_TRUE(Shows("nobody listens"));
}

// ---------------------------------------------------------------- the end

// A battle of two seats made by the test, whose first seat (side 1) the
// test plays as a bare connection; the window joins it from the star map
// in the player view and leads side 2.
class NetworkResult : public NetworkWindow {
 protected:
  void SetUp() override {
    NetworkWindow::SetUp();
    form->settings.view = TGameView::Player;
    form->ApplyView();
    // The star map's camera as the player left it.
    informer->cameraMoving = 0;
    form->viewX = 640;
    form->viewY = 720;
    form->viewSpanX = form->viewSpanY = 520;
    form->zoomSteps = 12;
    form->UpdateScale();
  }
  void JoinAsSecond(std::uint32_t tickLimit) {
    TNetServerConfig config;
    config.gameVersion = kGameVersion;
    config.setup.planets = 12;
    config.setup.seatSides = {1, 2};
    config.setup.computerMode = 3;
    config.setup.tickMs = kWorldTickMs;
    config.setup.tickLimit = tickLimit;
    config.setup.unlocked = NetDefaultUnlocked();
    config.seed = 4242;
    config.clockMs = 3976430400000LL;
    config.tokenSeed = 9;
    std::string error;
    runner = network.StartServer(config, 5130, error);
    first = &network.net.Connect();
    Frames(1);
    first->Send(1, EncodeNetMessage(TNetHello{kGameVersion, "Ана", 0, 0}));
    Frames(1);
    first->Send(1, EncodeNetMessage(TNetLevelCheck{0}));
    Frames(1);
    form->paused = 1;
    ClickIn(TForm1::TMenuSlot::Main, 20, 157);     // "Сетевая игра"
    ClickIn(TForm1::TMenuSlot::Network, 20, 57);   // "Присоединиться"
    ClickIn(TForm1::TMenuSlot::Network, 20, 87);   // "Присоединиться": 127.0.0.1:5130
    for (int i = 0; i < 40 && !form->InNetworkBattle(); ++i) KeepUp();
  }
  // A click at a point of a menu where the view lays it.
  void ClickIn(TForm1::TMenuSlot slot, int x, int y) {
    form->Timer1Timer();
    const TForm1::TMenuPlace at = form->PlaceOf(slot);
    const int px = at.x + static_cast<int>(x * at.scale), py = at.y + static_cast<int>(y * at.scale);
    form->pb1MouseMove(0, px, py);
    form->pb1MouseDown(mbLeft, 0, px, py);
    form->pb1MouseUp(mbLeft, 0, px, py);
  }
  // A frame, the test's player keeping up with the ticks.
  void KeepUp() {
    if (form->InNetworkBattle())
      first->Send(1, EncodeNetMessage(TNetProgress{static_cast<std::uint32_t>(form->levels->worldTick)}));
    Frames(1);
  }
  // Plays to the end of the world (the tick limit) and has the test's
  // player report the same end, as its game would.
  void PlayToTheEnd() {
    for (int i = 0; i < 400 && !form->levels->netEnd.ended; ++i) KeepUp();
    ASSERT_TRUE(form->levels->netEnd.ended);
    const TDLevels::TNetEnd& end = form->levels->netEnd;
    first->Send(1, EncodeNetMessage(TNetEnded{static_cast<std::uint32_t>(end.tick),
                                              end.winner == 0 ? kNetNone : static_cast<std::uint8_t>(end.winner),
                                              form->levels->field->StateHash()}));
    for (int i = 0; i < 10 && !form->resultOpen; ++i) Frames(1);
  }
  TPlanets& planets() { return *form->levels->field->planets; }
  // Gives `n` neutral planets to `side`.
  void GivePlanets(int side, int n) {
    for (TPlanet& p : planets().items)
      if (n > 0 && p.exists && p.side == 0) {
        p.side = side;
        --n;
      }
    ASSERT_EQ(n, 0);
  }
  void DestroyShips(int side, int n) {
    for (TFlyer& f : form->levels->field->flyers->items)
      if (n > 0 && f.alive && f.side == side) {
        f.Destroyed();
        --n;
      }
    ASSERT_EQ(n, 0);
  }
  std::vector<std::string> CardButtons() const {
    std::vector<std::string> out;
    for (const TCardButton& b : form->ResultCard().buttons) out.push_back(b.caption);
    return out;
  }
  bool CardSays(const std::string& line) const {
    const TCard card = form->ResultCard();
    return std::find(card.lines.begin(), card.lines.end(), line) != card.lines.end();
  }

  std::unique_ptr<INetServerRunner> runner;
  TMemoryNet::TEnd* first = nullptr;
};

// The battle ends on the result card of this game's side (side 2 here, its
// figures, not side 1's), which stays, the world standing, until the player
// leaves; the star map then comes back with its own camera.
TEST_F(NetworkResult, TheEndShowsThisSidesCardAndTheStarMapComesBackAsItWas) {
  const double starMapScale = form->scale;
  JoinAsSecond(120);
  // The player zooms in the battle.
  form->FormMouseWheel(120);
  ASSERT_NE(form->viewSpanX, 520);
  ASSERT_TRUE(form->InNetworkBattle());
  ASSERT_EQ(form->levels->LocalSide(), 2);
  for (int i = 0; i < 3; ++i) KeepUp();
  GivePlanets(2, 2);
  GivePlanets(1, 1);
  DestroyShips(2, 1);
  DestroyShips(1, 2);
  PlayToTheEnd();
  ASSERT_EQ(form->resultOpen, 1);
  const TBattleResult r = form->levels->lastResult;
  EXPECT_TRUE(r.network);
  EXPECT_EQ(r.winner, 2) << "the most planets when the time ran out";
  EXPECT_EQ(form->ResultCard().title, "Победа");
  EXPECT_TRUE(CardSays("Сетевая битва: вы играли за сторону 2"));
  // 120 ticks: six seconds, as the battle's clock counts them.
  EXPECT_GE(r.seconds, 5);
  EXPECT_LE(r.seconds, 6);
  EXPECT_EQ(r.seconds, informer->battleTime);
  EXPECT_TRUE(CardSays("Время битвы: 0:0" + std::to_string(r.seconds)));
  EXPECT_TRUE(CardSays("Захвачено планет: 2"));
  EXPECT_TRUE(CardSays("Потеряно кораблей: 1"));
  EXPECT_GT(informer->sideShipsBuilt[2], 0);
  EXPECT_TRUE(CardSays("Построено кораблей: " + std::to_string(informer->sideShipsBuilt[2])));
  EXPECT_EQ(CardButtons(), (std::vector<std::string>{"Смотреть запись", "Сетевая игра", "Звёздная карта"}));

  // No timed return under the card, and the world stands.
  const long long tick = form->levels->worldTick;
  for (int i = 0; i < 120; ++i) Frames(1);
  EXPECT_TRUE(form->InNetworkBattle());
  EXPECT_EQ(form->resultOpen, 1);
  EXPECT_EQ(form->levels->worldTick, tick);

  ClickCardButton(*form, "Звёздная карта");
  EXPECT_FALSE(form->InBattle());
  EXPECT_EQ(form->resultOpen, 0);
  EXPECT_EQ(form->netPlay, nullptr);
  for (int i = 0; i < 80; ++i) Frames(1);
  EXPECT_EQ(form->viewX, 640);
  EXPECT_EQ(form->viewY, 720);
  EXPECT_EQ(form->viewSpanX, 520);
  EXPECT_EQ(form->zoomSteps, 12);
  EXPECT_EQ(form->scale, starMapScale);
}

// "Смотреть запись" plays the battle's replay back (a battle left alone by
// the test, so that its replay is the whole of it), which ends on a card of
// its own; "Сетевая игра" from a defeat goes to the network pages.
TEST_F(NetworkResult, TheCardPlaysTheReplayOrGoesBackToTheNetworkPages) {
  JoinAsSecond(60);
  ASSERT_TRUE(form->InNetworkBattle());
  PlayToTheEnd();
  ASSERT_EQ(form->resultOpen, 1);
  EXPECT_EQ(form->levels->lastResult.winner, 0) << "two untouched homes: the same when the time runs out";
  EXPECT_EQ(form->ResultCard().title, "Ничья");
  const std::string replay = form->levels->lastResult.replayPath;
  ASSERT_FALSE(replay.empty());

  ClickCardButton(*form, "Смотреть запись");
  EXPECT_EQ(form->netPlay, nullptr) << "the session is over";
  ASSERT_TRUE(form->InBattle());
  EXPECT_TRUE(form->levels->replays->Watching());
  for (int i = 0; i < 200 && !form->resultOpen; ++i) Frames(1);
  ASSERT_EQ(form->resultOpen, 1);
  EXPECT_TRUE(form->levels->replays->result.matches) << "the replay ends as the battle did";
  EXPECT_EQ(form->ResultCard().title, "Ничья");
  EXPECT_TRUE(CardSays("Запись битвы"));
  EXPECT_TRUE(CardSays("Сетевая битва: вы играли за сторону 2"));
  EXPECT_EQ(CardButtons(), (std::vector<std::string>{"Смотреть запись", "Звёздная карта"}));
  ClickCardButton(*form, "Звёздная карта");
  EXPECT_FALSE(form->InBattle());
  for (int i = 0; i < 80; ++i) Frames(1);
  EXPECT_EQ(form->viewX, 640) << "the star map's camera, kept through the replay";
  // The same replay from the star map, left from the menu.
  ASSERT_TRUE(form->PlayReplay(replay));
  for (int i = 0; i < 40; ++i) Frames(1);
  ASSERT_NE(form->viewX, 640);
  form->MainMenuCommand(kCmdLeaveBattle);
  for (int i = 0; i < 80; ++i) Frames(1);
  EXPECT_EQ(form->viewX, 640);
  EXPECT_EQ(form->viewY, 720);

  // Another battle, lost, left for the network pages.
  runner.reset();
  network.server.reset();
  JoinAsSecond(60);
  ASSERT_TRUE(form->InNetworkBattle());
  for (int i = 0; i < 3; ++i) KeepUp();
  GivePlanets(1, 2);
  PlayToTheEnd();
  ASSERT_EQ(form->resultOpen, 1);
  EXPECT_EQ(form->ResultCard().title, "Поражение");
  EXPECT_TRUE(CardSays("Победила сторона 1"));
  ClickCardButton(*form, "Сетевая игра");
  EXPECT_FALSE(form->InBattle());
  ASSERT_TRUE(form->NetworkMenuOpen());
  EXPECT_EQ(form->netPlay->page, TNetworkPlay::TPage::Choice);
  EXPECT_TRUE(Shows("Присоединиться"));
}

// The developer view keeps its timed return, with the camera back too.
TEST_F(NetworkResult, TheDeveloperViewReturnsToTheStarMapAfterAWhile) {
  form->settings.view = TGameView::Developer;
  form->ApplyView();
  JoinAsSecond(60);
  ASSERT_TRUE(form->InNetworkBattle());
  PlayToTheEnd();
  EXPECT_EQ(form->resultOpen, 0);
  for (int i = 0; i < 110 && form->InBattle(); ++i) Frames(1);
  EXPECT_FALSE(form->InBattle());
  for (int i = 0; i < 80; ++i) Frames(1);
  EXPECT_EQ(form->viewX, 640);
  EXPECT_EQ(form->viewSpanX, 520);
}

}  // namespace
