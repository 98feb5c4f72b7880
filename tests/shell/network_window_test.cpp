// Network battles in the window, on an in-memory network the test gives it:
// the main menu offers "Сетевая игра" only where there is a network, the
// pages create a battle with the chosen map, seats and port, the lobby
// shows the seats and the second player (played by the test), and the
// creator's start begins the battle in the window from this player's side,
// which the world then steps as the server's ticks come.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/testNetwork.h"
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

}  // namespace
