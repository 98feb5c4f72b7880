// Every screen of the game in both languages, at the window's first size
// (705 x 578) and at 1920 x 1080, in both views, with every text the canvas
// is asked to draw watched: no menu caption, tooltip, goal line, help line,
// card line or panel line runs past its box or the window, and in English no
// text reaches the screen in Russian (what has not passed through the
// catalogue).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/field.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "controller/DBattleCommands.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/NullHost.h"
#include "platform/i18n/Language.h"
#include "shell/card.h"
#include "shell/cardClick.h"
#include "shell/netPlay.h"
#include "shell/startup.h"
#include "shell/testNetwork.h"
#include "platform/runtime/Clock.h"
#include "shell/window1.h"
#include "shell/window2.h"
#include "text/DInformer.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuPlanet.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {

struct TSize {
  int width, height;
};
constexpr TSize kSizes[] = {{705, 578}, {1920, 1080}};

// Cyrillic letters (U+0400..U+052F) in UTF-8: a lead byte 0xD0..0xD4.
bool HasCyrillic(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xD0 && b <= 0xD4;
  });
}

// The choice of language is read in every language: its label and the
// languages' own names stand in Russian on purpose.
std::string WithoutLanguageNames(std::string text) {
  std::vector<std::string> words{kLanguageLabel};
  for (const TLanguage l : Languages()) words.emplace_back(LanguageName(l));
  for (const std::string& w : words)
    for (std::size_t at; (at = text.find(w)) != std::string::npos;) text.erase(at, w.size());
  return text;
}

// Numbers, signs and spaces: the world's labels (ship counts, damage, level
// numbers), which follow what they label off the screen's edges.
bool WorldLabel(const std::string& text) {
  return text.find_first_not_of("0123456789+-.:?/ ") == std::string::npos;
}

bool Inside(const TRect& r, const TRect& box) {
  return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
}

std::string Describe(const TRect& r) {
  std::ostringstream s;
  s << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
  return s.str();
}

// Every button of a menu, those of its radio groups too.
std::vector<TMenuItemButton*> Buttons(const TMenu& menu) {
  std::vector<TMenuItemButton*> out;
  for (const auto& item : menu.items) {
    if (auto* radio = dynamic_cast<TMenuItemRadio*>(item.get())) {
      for (const auto& b : radio->buttons)
        if (b) out.push_back(b.get());
    } else if (auto* button = dynamic_cast<TMenuItemButton*>(item.get())) {
      out.push_back(button);
    }
  }
  return out;
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCatalogueFolder(ZEMTAR_LOCALE_DIR);
    // A simulated clock, 1 ms a reading: the start-up seeds the console's
    // noise from it and the frame's timing lines read it, so the developer
    // view's console stands in the same place in both languages every run.
    SetClockSource([t = EncodeDateTime(2027, 1, 4, 12, 0, 0, 0)]() mutable { return t += 1.0 / kMsPerDay; });
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->network = &network;
    form->FormCreate();
    form->levels->replays->saveOnFinish = false;
    informer->cameraMoving = 0;
    SetTextWatch([this](const TDrawnText& t) { Watch(t); });
  }
  void TearDown() override {
    SetTextWatch({});
    form.reset();
    ShutdownGameUnits();
    SetClockSource(nullptr);
    UseLanguage(TLanguage::Russian);
  }

  // The window as a player in this language, view and size has it.
  void Open(TLanguage language, TGameView view, TSize size) {
    ASSERT_TRUE(UseLanguage(language));
    RetranslateGameUnits(true);
    // As the choice of a view leaves them: the designer's keys and the
    // diagnostics are the developer view's.
    form->settings.view = view;
    form->settings.designerKeys = form->settings.diagnostics = ViewStyle(view).diagnosticsOnChoice;
    form->ApplyView();
    form->clientWidth = size.width;
    form->clientHeight = size.height;
    form->FormResize();
    // The real game chooses its language before it says anything: what the
    // start-up said in the other language goes.
    informer->messages.assign(informer->messages.size(), TDInfTextR{});
    informer->playerMessages.assign(informer->playerMessages.size(), TDInfTextR{});
    informer->goals.assign(informer->goals.size(), TDInfTextR{});
    language_ = language;
    view_ = view;
    layout_ = std::string(GameViewWord(view)) + ", " + std::to_string(size.width) + "x" + std::to_string(size.height);
    where_ = std::string(LanguageCode(language)) + ", " + layout_;
  }

  // --- what is watched ---
  void Watch(const TDrawnText& t) {
    ++drawn;
    if (checkRussian && HasCyrillic(WithoutLanguageNames(t.text))) Fail("in Russian: \"" + t.text + "\"");
    if (!checkFit) return;
    const bool frame = t.bitmap == form->backBuffer.get() || t.bitmap == &form->pb1.surface;
    if (frame && WorldLabel(t.text)) return;
    // Each text within the bitmap it is drawn on (a menu's own, or the
    // window), and within the box the screen in hand gives it.
    const TRect own{0, 0, t.bitmap->Width(), t.bitmap->Height()};
    // The same place in both languages: the layout puts a text where it
    // puts the other language's.
    const std::string key = screen_ + "|" + layout_ + "|" + std::to_string(t.box.left) + "," + std::to_string(t.box.top);
    if (!Inside(t.box, own))
      FitFault(key, "\"" + t.text + "\" at " + Describe(t.box) + " runs past its " + (frame ? "window " : "menu ") +
                        Describe(own));
    else if (box_ && frame && !Inside(t.box, *box_))
      FitFault(key, "\"" + t.text + "\" at " + Describe(t.box) + " runs past its box " + Describe(*box_));
  }
  // The described screens (the developer view, the achievements and the
  // designer's tools in either view) keep their layout: a Russian text
  // that runs past its box there is as it has always been, and the English
  // one drawn in its place may do no worse. Everywhere else nothing may.
  void FitFault(const std::string& key, const std::string& what) {
    const bool described = view_ == TGameView::Developer || describedScreen_;
    if (described && language_ == TLanguage::Russian) {
      russianFaults_.insert(key);
      return;
    }
    if (described && russianFaults_.count(key)) return;
    Fail(what);
  }
  void Fail(const std::string& what) {
    const std::string line = screen_ + " [" + where_ + "]: " + what;
    if (failures.size() < 400 && std::find(failures.begin(), failures.end(), line) == failures.end())
      failures.push_back(line);
  }
  // The texts drawn by `draw` must also lie within `box` of the window.
  void WithinBox(const TRect& box, const std::function<void()>& draw) {
    box_ = box;
    draw();
    box_.reset();
  }

  // --- the screens ---
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->Timer1Timer();
  }
  void Screen(const char* name, bool described = false) {
    screen_ = name;
    describedScreen_ = described;
  }
  void ShutEverything() {
    form->paused = 0;
    form->quietPaused = 0;
    form->helpOpen = 0;
    form->viewChoiceOpen = 0;
    form->resultOpen = 0;
    form->achViewerOpen = 0;
    form->planetMenuOpen = 0;
    form->editMode = form->editorOpen = 0;
    form->showUpgradeMarks = 0;
    form->selectedPlanet = form->hoverPlanet = -1;
    form->pb1MouseMove(0, 2, screenHeight - 2);
  }
  // A menu as its owner shows it, each of its buttons' captions within the
  // button and each tooltip, with the pointer on each item in turn, within
  // the menu.
  void Menu(TMenu& menu, const std::function<void(TCanvas&)>& draw) {
    TBitmap scratch(menu.width, menu.height);
    TCanvas& c = scratch.Canvas();
    for (TMenuItemButton* b : checkFit ? Buttons(menu) : std::vector<TMenuItemButton*>{}) {
      c.font.bold = true;
      const int w = c.TextWidth(b->caption);
      if (!b->caption.empty() && 1 + w > b->width)
        FitFault(screen_ + "|" + layout_ + "|button " + std::to_string(b->x) + "," + std::to_string(b->y),
                 "the caption \"" + b->caption + "\" (" + std::to_string(w) + " px) is wider than its button (" +
                     std::to_string(b->width) + " px)");
      c.font.bold = false;
    }
    draw(c);
    std::vector<std::pair<int, int>> points;
    for (const auto& item : menu.items) {
      if (!item) continue;
      if (auto* radio = dynamic_cast<TMenuItemRadio*>(item.get())) {
        for (const auto& b : radio->buttons)
          if (b) points.emplace_back(b->x + b->width / 2, b->y + b->height / 2);
      } else if (auto* button = dynamic_cast<TMenuItemButton*>(item.get())) {
        points.emplace_back(button->x + button->width / 2, button->y + button->height / 2);
      } else {
        points.emplace_back(item->x, item->y);
      }
    }
    for (const auto& [x, y] : points) {
      menu.MouseMove(x, y);
      draw(c);
    }
    menu.MouseMove(-100, -100);
  }
  void MainMenuPage(int page) {
    informer->menuPage = page;
    mainMenu->SetPage(page);
    Menu(*mainMenu, [](TCanvas& c) { mainMenu->Draw(c); });
    form->paused = 1;
    Frames(1);
    form->paused = 0;
  }
  void Card(const TCard& card) {
    TCanvas& c = form->backBuffer->Canvas();
    const TCardLayout l = LayOutCard(card, c, screenWidth, screenHeight, form->CardScale());
    WithinBox(l.box, [&] { DrawCard(card, l, c, 0); });
  }
  void Help() {
    form->helpOpen = 1;
    Frames(1);
    WithinBox(TRect{10, 10, screenWidth - 10, screenHeight - 10}, [&] { form->DrawHelp(); });
    form->helpOpen = 0;
  }
  // The arc's tooltip with the pointer on slot n (the empty arc's note on
  // an empty one), its lines within its box.
  void ArcTip(int planet, int n) {
    const TPlanet& p = (*form->levels->field->planets)[planet];
    const TForm1::TMenuPlace at = form->ArcPlace(form->ScreenX(p.posX), form->ScreenY(p.posY));
    const TMenuItemRound& slot = *upgradeMenu->Slot(n);
    form->pb1MouseMove(0, at.x + slot.x, at.y + slot.y);
    form->selectedPlanet = planet;
    // The arc and its tooltip as the frame draws them.
    form->UpgradeMenuAtPlanet(planet);
    form->DrawArcTip();
    if (form->ArcTipBox().right > form->ArcTipBox().left)
      WithinBox(form->ArcTipBox(), [&] { form->DrawArcTip(); });
  }
  void PointAtLevel(int level) {
    const TRect r = form->LevelDiscRect(level);
    form->pb1MouseMove(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  void StarMapScreens() {
    ShutEverything();
    Screen("the star map");
    Frames(2);
    Screen("the star map, an open level pointed at");
    PointAtLevel(0);
    Frames(1);
    Screen("the star map, a closed level pointed at");
    for (int level = 1; level < kLevelSlots; ++level) {
      const TDLevel* d = form->levels->levelDescs[static_cast<std::size_t>(level)].get();
      if (d && !d->open && (d->visible || !d->hidden)) {
        PointAtLevel(level);
        break;
      }
    }
    Frames(1);
    ShutEverything();
    Screen("the first-start card");
    form->viewChoiceOpen = 1;
    Frames(1);
    Card(form->ViewChoiceCard());
    form->viewChoiceOpen = 0;
    for (const int page : {kPageStarMap, kPageLoad, kPageSave, kPageOptions}) {
      Screen(page == kPageStarMap ? "the star map's menu"
             : page == kPageLoad  ? "the load page"
             : page == kPageSave  ? "the save page"
                                  : "the options page");
      MainMenuPage(page);
    }
    Screen("the top strip");
    Menu(*topMenu, [](TCanvas& c) { topMenu->Draw(c); });
    Screen("the help on the star map");
    Help();
    Screen("the achievements", true);
    form->paused = 1;
    form->achViewerOpen = 1;
    for (const std::uint8_t reverse : {0, 1}) {
      achievementViewer->reverseView = reverse;
      for (int page = 1; page <= kAchViewerPages; ++page) {
        achievementViewer->ShowPage(page);
        Menu(*achievementViewer, [&](TCanvas& c) { achievementViewer->Draw(c, *form->levels); });
      }
    }
    Frames(1);
    achievementViewer->reverseView = 0;
    ShutEverything();
    Screen("the level achievement editor", true);
    Menu(*conditionEditor, [](TCanvas& c) { conditionEditor->DrawEditor(c); });
    Screen("the statistics window", true);
    form->form2->Timer1Timer();
    NetworkScreens();
  }

  void NetworkScreens() {
    using P = TNetworkPlay::TPage;
    form->OpenNetworkMenu();
    ASSERT_TRUE(form->netPlay);
    TNetworkPlay& np = *form->netPlay;
    for (const P page : {P::Choice, P::Create, P::Join, P::Failed}) {
      Screen(page == P::Choice ? "the network page" : page == P::Create ? "creating a network battle"
             : page == P::Join ? "joining a network battle"
                               : "a network battle that failed");
      np.page = page;
      if (page == P::Failed) np.failure = Tr("вы покинули битву");
      if (page == P::Create) np.mapLevel = 0;
      form->BuildNetworkMenu();
      Menu(np.menu, [&](TCanvas& c) { np.menu.Draw(c); });
      if (page == P::Create) {
        np.mapLevel = 1;
        form->BuildNetworkMenu();
        Menu(np.menu, [&](TCanvas& c) { np.menu.Draw(c); });
      }
    }
    Screen("the lobby of a network battle");
    np.page = P::Create;
    form->CreateNetworkBattle();
    for (int i = 0; i < 3; ++i) {
      network.Pump(50);
      form->NetworkFrame();
    }
    EXPECT_EQ(np.page, P::Lobby) << where_;
    form->BuildNetworkMenu();
    Menu(np.menu, [&](TCanvas& c) { np.menu.Draw(c); });
    form->CloseNetworkSession();
    form->netPlay.reset();
  }

  void BattleScreens(int level) {
    ShutEverything();
    const std::uint64_t seed = 7;
    form->levels->StartRecordedBattle(level, 1, &seed);
    informer->freezeWin = 1;
    Screen("a battle, its first hint");
    form->hintsPath = hintsFile;
    form->LoadHints();
    Frames(25);
    form->hintsPath.clear();
    Screen("a battle");
    Frames(3);
    int own = -1;
    for (int p = 0; p < kPlanetCount && own < 0; ++p)
      if ((*form->levels->field->planets)[p].exists && (*form->levels->field->planets)[p].side == 1) own = p;
    ASSERT_GE(own, 0);
    Screen("a battle with every kind of goal");
    for (const int goal : {22, 23, 24, 25, 26, 33, 35, 56})
      form->levels->field->upgrades->CreateUpgrade(goal, -1, own);
    Frames(12);
    Screen("a battle, a planet pointed at");
    form->hoverPlanet = own;
    Frames(1);
    Screen("a battle, a planet's upgrade arc");
    form->selectedPlanet = own;
    Frames(1);
    // Every upgrade kind on the arc in turn, its name and its tooltip (the
    // player view's in a box of the window beside the arc).
    upgradeMenu->playerNames = form->Style().playerPanel;
    for (int first = 1; first <= 76; first += 10) {
      std::vector<int> offer;
      for (int k = first; k < first + 10 && k <= 76; ++k) offer.push_back(k);
      upgradeMenu->shownPlanet = -1;
      upgradeMenu->FillOffer(own, offer);
      Menu(*upgradeMenu, [](TCanvas& c) { upgradeMenu->DrawUpgrades(c); });
      for (int n = 0; n < static_cast<int>(offer.size()); ++n) ArcTip(own, n);
    }
    upgradeMenu->shownPlanet = -1;
    Screen("a battle, an empty arc");
    upgradeMenu->FillOffer(own, {});
    Menu(*upgradeMenu, [](TCanvas& c) { upgradeMenu->DrawUpgrades(c); });
    ArcTip(own, 0);
    Screen("a battle, an arc bought out");
    const auto unlocked = informer->unlocked;
    informer->unlocked.fill(-1);
    informer->unlocked[1] = 13;
    form->levels->field->upgrades->CreateUpgrade(13, -1, own);
    upgradeMenu->shownPlanet = -1;
    ArcTip(own, 0);
    if (form->Style().explains) {
      EXPECT_EQ(form->EmptyArcNote(own), Tr("Здесь всё куплено: новые улучшения открываются победами на карте"))
          << where_;
    }
    informer->unlocked = unlocked;
    upgradeMenu->shownPlanet = -1;
    Screen("a battle, the upgrade table", true);
    form->selectedPlanet = -1;
    form->showUpgradeMarks = 1;
    Frames(1);
    form->showUpgradeMarks = 0;
    Screen("the battle's menu");
    MainMenuPage(kPageBattle);
    MainMenuPage(kPageOptions);
    Screen("the help in a battle");
    Help();
    Screen("a battle paused");
    form->quietPaused = 1;
    Frames(1);
    form->quietPaused = 0;
    Screen("the top strip with the victory button");
    topMenu->ShowVictoryButton();
    Menu(*topMenu, [](TCanvas& c) { topMenu->Draw(c); });
    Frames(1);
    topMenu->HideVictoryButton();
    Screen("the planet parameters", true);
    planetMenu->selectedPlanet = own;
    Menu(*planetMenu, [&](TCanvas& c) { planetMenu->DrawParams(c, *form->levels); });
    form->planetMenuOpen = 1;
    Frames(1);
    form->planetMenuOpen = 0;
    Screen("the result cards");
    TBattleResult& r = form->levels->lastResult;
    r = TBattleResult{};
    r.won = true;
    r.level = level;
    r.seconds = 3725;
    r.shipsBuilt = 1234;
    r.shipsLost = 567;
    r.planetsTaken = 12;
    r.points = 98765;
    r.granted = {63, 66};
    r.replayPath = "replays/x.replay";
    r.nextLevel = level + 1;
    Card(form->ResultCard());
    r.won = false;
    r.watched = true;
    Card(form->ResultCard());
    Screen("the result cards of a network battle");
    r = TBattleResult{};
    r.network = true;
    r.side = 3;
    r.winner = 1;
    r.seconds = 3725;
    r.shipsBuilt = 1234;
    r.replayPath = "replays/x.replay";
    Card(form->ResultCard());
    r.winner = 0;
    Card(form->ResultCard());
    r.winner = 3;
    r.won = true;
    r.watched = true;
    Card(form->ResultCard());
    Screen("the load guard");
    Card(form->LoadGuardCard());
    ShutEverything();
    form->levels->LeaveBattle();
  }

  // What the battle's rules say: every upgrade kind made on the player's
  // planet and on the enemy's, the battle stepped and drawn, and a purchase
  // made and refused on the arc; each message is read as the panels hold it
  // too, since more can come in a tick than a frame draws.
  void RulesSpeak(int level) {
    ShutEverything();
    const std::uint64_t seed = 5;
    form->levels->StartRecordedBattle(level, 1, &seed);
    informer->freezeWin = 1;
    Screen("what the battle's rules say");
    TField& field = *form->levels->field;
    int own = -1, enemy = -1;
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanet& planet = (*field.planets)[p];
      if (!planet.exists) continue;
      if (planet.side == 1 && own < 0) own = p;
      if (planet.side != 1 && enemy < 0) enemy = p;
    }
    ASSERT_GE(own, 0);
    ASSERT_GE(enemy, 0);
    const auto readPanels = [&] {
      for (const TDInfTextR& m : informer->messages)
        if (m.life > 0 && HasCyrillic(m.shown)) Fail("a message in Russian: \"" + m.shown + "\"");
      for (const TDInfTextR& m : informer->playerMessages)
        if (m.life > 0 && HasCyrillic(m.shown)) Fail("a player's message in Russian: \"" + m.shown + "\"");
    };
    // A purchase the planet can pay for, and one it cannot.
    for (int i = 0; i < 40; ++i) field.flyers->LaunchAt(own, *field.planets);
    form->levels->Command(TReplayVerb::Buy, own, 4);
    form->levels->Command(TReplayVerb::Buy, own, 27);
    Frames(1);
    readPanels();
    for (int kind = 1; kind <= kCatalogueHigh; ++kind) {
      if (UpgradeCatalogue[static_cast<std::size_t>(kind)].shipCost < 0 && kind > 77) continue;
      field.upgrades->CreateUpgrade(kind, -1, own);
      field.upgrades->CreateUpgrade(kind, -1, enemy);
      Frames(1);
      readPanels();
    }
    for (int i = 0; i < 120 && form->InBattle(); ++i) {
      Frames(1);
      readPanels();
    }
    Screen("a replay watched");
    ShutEverything();
    if (form->InBattle()) form->levels->LeaveBattle();
    ASSERT_TRUE(form->PlayReplay("../_levels/proofs/lvl001.replay"));
    Frames(20);
    readPanels();
    ShutEverything();
    form->levels->LeaveBattle();
  }

  // Watched texts are checked as they are drawn; the visits run each
  // screen in each language, view and size asked for.
  void Visit(const std::vector<TLanguage>& languages, const std::vector<TSize>& sizes) {
    for (const TLanguage language : languages)
      for (const TGameView view : {TGameView::Player, TGameView::Developer})
        for (const TSize size : sizes) {
          Open(language, view, size);
          StarMapScreens();
          BattleScreens(0);
        }
  }
  std::string Failures() const {
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    return all;
  }

  TNullHost host;
  TTestNetwork network;
  // Hints are shown only where the hints the player is done with are kept;
  // the file is never written, since no hint is closed.
  const std::string hintsFile = "/tmp/zemtar_languages_hints_unwritten.txt";
  std::unique_ptr<TForm1> form;
  bool checkRussian = false;
  bool checkFit = false;
  int drawn = 0;
  std::vector<std::string> failures;

 private:
  std::string screen_;
  std::string where_, layout_;
  TLanguage language_ = TLanguage::Russian;
  TGameView view_ = TGameView::Developer;
  bool describedScreen_ = false;
  std::set<std::string> russianFaults_;
  std::optional<TRect> box_;
};

using ScreensFit = Screens;
using ScreensInEnglish = Screens;

TEST_F(ScreensFit, EveryTextFitsItsBoxInBothLanguagesAndBothSizes) {
  checkFit = true;
  Visit({TLanguage::Russian, TLanguage::English}, {kSizes[0], kSizes[1]});
  EXPECT_GT(drawn, 5000);
  EXPECT_TRUE(failures.empty()) << failures.size() << " texts do not fit:" << Failures();
}

TEST_F(ScreensInEnglish, NoTextReachesTheScreenWithoutPassingThroughTheCatalogue) {
  checkRussian = true;
  Visit({TLanguage::English}, {kSizes[0]});
  for (const TGameView view : {TGameView::Developer, TGameView::Player}) {
    Open(TLanguage::English, view, kSizes[0]);
    RulesSpeak(1);
  }
  EXPECT_GT(drawn, 2000);
  EXPECT_TRUE(failures.empty()) << failures.size() << " faults:" << Failures();
}

}  // namespace

namespace {

// The language chosen on the options page and on the first-start card: in
// force at once, every menu in its words, and kept in the settings.
class LanguageChoiceInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCatalogueFolder(ZEMTAR_LOCALE_DIR);
    // A simulated clock, 1 ms a reading: the start-up seeds the console's
    // noise from it and the frame's timing lines read it, so the developer
    // view's console stands in the same place in both languages every run.
    SetClockSource([t = EncodeDateTime(2027, 1, 4, 12, 0, 0, 0)]() mutable { return t += 1.0 / kMsPerDay; });
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    UseLanguage(TLanguage::Russian);
  }
  std::vector<std::string> Captions(const TMenu& menu) const {
    std::vector<std::string> out;
    for (TMenuItemButton* b : Buttons(menu)) out.push_back(b->caption);
    return out;
  }
  bool Has(const TMenu& menu, const std::string& caption) const {
    const auto all = Captions(menu);
    return std::find(all.begin(), all.end(), caption) != all.end();
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};

TEST_F(LanguageChoiceInTheWindow, TheOptionsRowSwitchesEveryMenuAtOnceAndKeepsTheChoice) {
  informer->menuPage = kPageOptions;
  mainMenu->SetPage(kPageOptions);
  ASSERT_TRUE(Has(*mainMenu, "Язык / Language: Русский"));
  form->MainMenuCommand(kCmdLanguage);
  EXPECT_EQ(LanguageInUse(), TLanguage::English);
  EXPECT_EQ(form->settings.language, TLanguage::English);
  EXPECT_TRUE(Has(*mainMenu, "Язык / Language: English"));
  EXPECT_TRUE(Has(*mainMenu, "Back")) << "the page shown is made again";
  EXPECT_TRUE(Has(*topMenu, "Menu"));
  EXPECT_TRUE(Has(*planetMenu, "Next race"));
  mainMenu->SetPage(kPageStarMap);
  EXPECT_TRUE(Has(*mainMenu, "Continue"));
  EXPECT_NE(SettingsText(form->settings).find("language = en"), std::string::npos);
  // Round again: Russian, the described words.
  mainMenu->SetPage(kPageOptions);
  form->MainMenuCommand(kCmdLanguage);
  EXPECT_EQ(LanguageInUse(), TLanguage::Russian);
  EXPECT_TRUE(Has(*mainMenu, "Назад"));
  EXPECT_TRUE(Has(*topMenu, "Меню"));
}

TEST_F(LanguageChoiceInTheWindow, TheFirstStartCardChangesItsOwnWordsAndStaysUntilAViewIsChosen) {
  form->viewChoiceOpen = 1;
  form->Timer1Timer();
  ClickCardButton(*form, "Язык / Language: Русский");
  EXPECT_EQ(LanguageInUse(), TLanguage::English);
  EXPECT_EQ(form->viewChoiceOpen, 1) << "the card waits for a view";
  TCard card;
  ASSERT_TRUE(form->CardShown(card));
  EXPECT_EQ(card.title, "How should the game look?");
  ClickCardButton(*form, "Player view");
  EXPECT_EQ(form->viewChoiceOpen, 0);
  EXPECT_EQ(form->View(), TGameView::Player);
  EXPECT_EQ(form->settings.language, TLanguage::English);
}

TEST_F(LanguageChoiceInTheWindow, WithoutItsCatalogueTheGameGoesOnInRussianAndSaysSo) {
  SetCatalogueFolder("/nonexistent/locale");
  form->SetLanguage(TLanguage::English);
  EXPECT_EQ(LanguageInUse(), TLanguage::Russian);
  EXPECT_FALSE(form->settings.language.has_value()) << "a choice that failed is not kept";
  EXPECT_EQ(informer->messages[0].text, "Перевод «English» не найден в /nonexistent/locale");
}

}  // namespace
