// The two views: the setting in the file, the choice on the options page,
// on the first-start card and on the command line, and what a choice turns
// on and off.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "campaign/campaignFixture.h"
#include "common/gameSettings.h"
#include "common/sharedState.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell/window1Keys.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {

TEST(GameSettingsView, TheViewAndTheWindowPlaceAreReadWrittenAndCheckedLikeTheRest) {
  TGameSettings s;
  s.view = TGameView::Player;
  s.window = TWindowPlace{-1200, 40, 1280, 720};
  const TSettingsRead back = ParseSettings(SettingsText(s));
  EXPECT_EQ(back.settings, s);
  EXPECT_TRUE(back.notices.empty());
  EXPECT_EQ(back.settings.View(), TGameView::Player);

  // No view line: none chosen, and the developer view is in force.
  const TSettingsRead none = ParseSettings("zemtar-settings 1\nmute = yes\n");
  EXPECT_FALSE(none.settings.view.has_value());
  EXPECT_EQ(none.settings.View(), TGameView::Developer);
  EXPECT_EQ(SettingsText(TGameSettings{}).find("view"), std::string::npos) << "an unchosen view is not written";

  struct Case {
    const char* text;
    bool notice;
  };
  for (const Case& c : {Case{"view = spectator", true}, Case{"view = Player", true}, Case{"window_width = 50", true},
                        Case{"window_x = -", true}, Case{"window_x = --5", true}, Case{"window_y = 999999", true},
                        Case{"window_x = -300", false}}) {
    const TSettingsRead read = ParseSettings(std::string("zemtar-settings 1\n") + c.text + "\n");
    EXPECT_EQ(!read.notices.empty(), c.notice) << c.text;
    if (c.notice) {
      EXPECT_EQ(read.settings, TGameSettings{}) << c.text << ": a bad value keeps the default";
    }
  }
  EXPECT_EQ(ParseSettings("zemtar-settings 1\nwindow_x = -300\n").settings.window.x, -300);
}

// A window in a scratch working directory, as the real one runs it.
class Views : public ::testing::Test {
 protected:
  void SetUp() override { InitGameUnits(); }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }
  void Open(bool realWindow = true) {
    form.reset();
    host = TNullHost{};
    form = std::make_unique<TForm1>(&host);
    form->keepsPlayerFiles = realWindow;
    form->offersViewChoice = realWindow;
    form->FormCreate();
    informer->cameraMoving = 0;
  }
  // A click at a screen point: the frame is drawn first, as the player sees it.
  void ClickAt(int x, int y) {
    form->Timer1Timer();
    form->pb1MouseMove(0, x, y);
    form->pb1MouseDown(mbLeft, 0, x, y);
    form->pb1MouseUp(mbLeft, 0, x, y);
  }
  // The middle of a button of the first-start card.
  std::pair<int, int> CardButton(int i) {
    const TCard card = TForm1::ViewChoiceCard();
    const TCardLayout l = LayOutCard(card, form->backBuffer->Canvas(), screenWidth, screenHeight, form->CardScale());
    const TRect& r = l.buttons.at(static_cast<std::size_t>(i));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  TScratchDir scratch;
  TNullHost host;
  std::unique_ptr<TForm1> form;
};

TEST_F(Views, HeadlessRunsUseTheDeveloperViewAndOfferNoCard) {
  Open(false);
  EXPECT_EQ(form->View(), TGameView::Developer);
  EXPECT_EQ(form->viewChoiceOpen, 0);
  EXPECT_FALSE(form->Style().planetDiscs);
}

TEST_F(Views, TheFirstStartOffersBothViewsAndTheChoiceIsKept) {
  Open();
  ASSERT_EQ(form->viewChoiceOpen, 1);
  // Keys and clicks beside the buttons do nothing while it waits.
  int space = vkSpace;
  form->FormKeyDown(space, 0);
  EXPECT_EQ(form->paused, 0);
  ClickAt(2, 2);
  EXPECT_EQ(form->viewChoiceOpen, 1);
  // The window's own key still works.
  int f11 = vkF11;
  form->FormKeyDown(f11, 0);
  EXPECT_TRUE(host.fullscreen);
  EXPECT_EQ(form->viewChoiceOpen, 1);

  const auto [x, y] = CardButton(0);  // "Вид игрока"
  ClickAt(x, y);
  EXPECT_EQ(form->viewChoiceOpen, 0);
  EXPECT_EQ(form->View(), TGameView::Player);
  EXPECT_FALSE(form->settings.diagnostics) << "the player view starts without the diagnostics";
  EXPECT_FALSE(form->settings.designerKeys);
  EXPECT_EQ(LoadSettings(kSettingsPath).settings.view, TGameView::Player);

  // The next start takes the choice up and asks nothing.
  Open();
  EXPECT_EQ(form->viewChoiceOpen, 0);
  EXPECT_EQ(form->View(), TGameView::Player);

  // A settings file from before the choice existed asks again.
  std::ofstream(kSettingsPath) << "zemtar-settings 1\nmute = yes\n";
  Open();
  EXPECT_EQ(form->viewChoiceOpen, 1);
  const auto [dx, dy] = CardButton(1);  // "Вид разработчика"
  ClickAt(dx, dy);
  EXPECT_EQ(form->View(), TGameView::Developer);
  EXPECT_TRUE(form->settings.mute) << "the other options stay";
  EXPECT_TRUE(form->settings.diagnostics);
  EXPECT_EQ(LoadSettings(kSettingsPath).settings.view, TGameView::Developer);
}

TEST_F(Views, TheOptionsRowSwitchesTheViewAndEachOptionCanStillBeTurnedOn) {
  Open(false);
  form->paused = 1;
  informer->menuPage = kPageOptions;
  // The row's place: the player view centres the menu.
  const auto clickRow = [&](int y) {
    const TForm1::TMenuPlace at = form->PlaceOf(TForm1::TMenuSlot::Main);
    ClickAt(at.x + static_cast<int>(20 * at.scale), at.y + static_cast<int>(y * at.scale));
  };
  clickRow(177);  // "Вид: разработчика"
  EXPECT_EQ(form->View(), TGameView::Player);
  EXPECT_FALSE(form->settings.diagnostics);
  EXPECT_FALSE(form->settings.designerKeys);
  bool shown = false;
  for (const auto& item : mainMenu->items)
    if (item && item->id == kCmdView) shown = item->caption == "Вид: игрока";
  EXPECT_TRUE(shown) << "the row says the view in force";
  form->OptionsCommand(kCmdDiagnostics);
  form->OptionsCommand(kCmdDesignerKeys);
  EXPECT_TRUE(form->settings.diagnostics);
  EXPECT_TRUE(form->settings.designerKeys);
  EXPECT_EQ(form->View(), TGameView::Player) << "the options are independent of the view";
  clickRow(177);
  EXPECT_EQ(form->View(), TGameView::Developer);
}

TEST_F(Views, TheCommandLineChoosesTheViewAsTheOptionsDo) {
  form = std::make_unique<TForm1>(&host);
  form->keepsPlayerFiles = true;
  form->offersViewChoice = true;
  form->launchView = TGameView::Player;
  form->FormCreate();
  EXPECT_EQ(form->viewChoiceOpen, 0) << "the choice was made";
  EXPECT_EQ(form->View(), TGameView::Player);
  EXPECT_EQ(LoadSettings(kSettingsPath).settings.view, TGameView::Player);
}

}  // namespace
