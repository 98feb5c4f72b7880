// The two views: choosing one (the options, the first-start card, the
// command line), what follows the choice, the HUD's scale and the cards
// drawn over the screen.
#include <algorithm>

#include <string>

#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "sound/DSoundArray.h"
#include "text/DInformer.h"
#include "text/DPlayerWords.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuPlanet.h"
#include "ui/DMenuUpgrade.h"
#include "window1.h"

namespace {
// The size the HUD was drawn for: the window as it first opens in the
// developer view.
constexpr double kDesignWidth = 705, kDesignHeight = 578;

// Commands of the first-start card.
constexpr int kCardPlayerView = 1;
constexpr int kCardDeveloperView = 2;
constexpr int kCardLanguage = 3;
// Commands of the result card.
constexpr int kResultNext = 11;
constexpr int kResultAgain = 12;
constexpr int kResultReplay = 13;
constexpr int kResultMap = 14;
constexpr int kResultProof = 15;
constexpr int kResultNetwork = 16;

constexpr TColor kVictoryColour = RGB(0, 120, 0);
constexpr TColor kDefeatColour = RGB(190, 0, 0);
constexpr TColor kDrawColour = RGB(90, 90, 90);

std::string TwoDigits(int v) {
  std::string s = v < 10 ? "0" : "";
  s += std::to_string(v);
  return s;
}

// A battle's time as the clock shows it: minutes and seconds, hours first
// when there are any.
std::string BattleTimeText(int seconds) {
  const int t = std::max(seconds, 0);
  std::string text = t >= 3600 ? std::to_string(t / 3600) + ":" + TwoDigits(t % 3600 / 60) : std::to_string(t / 60);
  return text + ":" + TwoDigits(t % 60);
}
}  // namespace

void TForm1::SetView(TGameView view, bool sizeWindow) {
  if (settings.view == view) return;
  settings.view = view;
  settings.diagnostics = ViewStyle(view).diagnosticsOnChoice;
  settings.designerKeys = ViewStyle(view).diagnosticsOnChoice;
  if (!settings.designerKeys) {
    // Without its keys nobody could leave the edit mode or answer a prompt.
    editMode = editorPicking = editorOpen = 0;
    if (informer) {
      informer->promptActive = 0;
      informer->promptKind = 0;
    }
  }
  ApplyView();
  StoreOptions();
  if (sizeWindow && host() && !settings.fullscreen) host()->SizeWindowForView(Style().keptWindow);
}

void TForm1::ApplyView() {
  if (mainMenu) mainMenu->ShowOptions(settings);
  for (TMenu* menu : std::initializer_list<TMenu*>{topMenu, mainMenu, upgradeMenu, achievementViewer, planetMenu,
                                                   conditionEditor})
    if (menu) menu->hintsInside = Style().hintsInside;
  // The top strip's yellow captions read on navy; the developer view keeps
  // its silver strip.
  if (topMenu) topMenu->backColour = Style().opaqueMenus ? clNavy : clSilver;
  if (upgradeMenu) upgradeMenu->tipsOutside = Style().arcTipBoxes;
  if (upgradeMenu && upgradeMenu->playerNames != Style().playerPanel) {
    upgradeMenu->playerNames = Style().playerPanel;
    upgradeMenu->shownPlanet = -1;  // named afresh
  }
  if (!Style().fleetOrders) {
    fleetPercent = 100;
    sendGroup = 0;
    quietPaused = 0;
  }
  if (levels) {
    levels->keepsEndedBattle = Style().resultCard;
    // A battle kept for a card the developer view does not show ends as
    // that view ends it.
    if (!levels->keepsEndedBattle && levels->battleEnded) {
      levels->LeaveBattle();
      ForgetBattleSelection();
      resultOpen = 0;
    }
  }
  // That view shows no result card (a network battle's then returns to the
  // star map after a while).
  if (!Style().resultCard) resultOpen = 0;
}

double TForm1::HudScale() const { return Style().scaledHud ? CardScale() : 1.0; }

double TForm1::CardScale() const {
  return std::max(1.0, std::min(screenWidth / kDesignWidth, screenHeight / kDesignHeight));
}

TCard TForm1::ViewChoiceCard() {
  TCard card;
  card.title = Tr("Как показывать игру?");
  card.lines = {Tr("Выберите вид. Его можно сменить в любой момент:"), Tr("«Меню» → «Настройки» → «Вид».")};
  card.buttons = {
      {Tr("Вид игрока"), Tr("Для игры: планеты с числом кораблей, понятные сообщения, итог боя"), kCardPlayerView},
      {Tr("Вид разработчика"), Tr("Экран редактора уровней: все сведения, отладка и клавиши редактора"),
       kCardDeveloperView},
      // Read in both languages: a player who cannot read the card's words
      // still finds the one they read.
      {LanguageChoiceCaption(), Tr("Щёлкните, чтобы сменить язык: Русский или English"), kCardLanguage},
  };
  return card;
}

void TForm1::ViewChoiceCommand(int command) {
  // The card stays, in the language chosen, until a view is chosen.
  if (command == kCardLanguage) return SetLanguage(NextLanguage(LanguageInUse()));
  if (command != kCardPlayerView && command != kCardDeveloperView) return;
  viewChoiceOpen = 0;
  cardHover = -1;
  const TGameView view = command == kCardPlayerView ? TGameView::Player : TGameView::Developer;
  SetView(view);
}

TCard TForm1::ResultCard() const {
  const TBattleResult& r = levels->lastResult;
  TCard card;
  // A battle of several players may end with nobody the winner.
  const bool draw = r.network && r.winner == 0;
  card.title = r.won ? Tr("Победа") : draw ? Tr("Ничья") : Tr("Поражение");
  card.titleColour = r.won ? kVictoryColour : draw ? kDrawColour : kDefeatColour;
  if (r.watched) card.lines.push_back(Tr("Запись битвы"));
  if (r.network) {
    card.lines.push_back(Format(Tr("Сетевая битва: вы играли за сторону {1}"), r.side));
    if (!r.won && !draw) card.lines.push_back(Format(Tr("Победила сторона {1}"), r.winner));
  }
  if (r.level >= 0) card.lines.push_back(Format(Tr("Уровень {1}"), r.level + 1));
  card.lines.push_back(Format(Tr("Время битвы: {1}"), BattleTimeText(r.seconds)));
  card.lines.push_back(Format(Tr("Построено кораблей: {1}"), r.shipsBuilt));
  card.lines.push_back(Format(Tr("Потеряно кораблей: {1}"), r.shipsLost));
  card.lines.push_back(Format(Tr("Захвачено планет: {1}"), r.planetsTaken));
  if (r.won && !r.watched && !r.network) card.lines.push_back(Format(Tr("Очки: {1}"), r.points));
  for (const int kind : r.granted) card.lines.push_back(Format(Tr("Открыт апгрейд: {1}"), PlayerUpgradeName(kind)));
  // A battle of several players has no level of its own to play again or
  // after it.
  if (r.won && r.nextLevel >= 0 && !r.network)
    card.buttons.push_back({Tr("Следующий уровень"), Format(Tr("Уровень {1}"), r.nextLevel + 1), kResultNext});
  if (r.level >= 0 && !r.network) card.buttons.push_back({Tr("Ещё раз"), Tr("Сыграть этот уровень заново"), kResultAgain});
  if (!(r.watched ? playedReplayPath : r.replayPath).empty())
    card.buttons.push_back({Tr("Смотреть запись"), Tr("Посмотреть эту битву с начала"), kResultReplay});
  // A level lost again and again offers the way it is won.
  if (!resultProof_.empty())
    card.buttons.push_back({Tr("Показать решение"), Tr("Посмотреть, как этот уровень выигрывается"), kResultProof});
  if (r.network && !r.watched)
    card.buttons.push_back({Tr("Сетевая игра"), Tr("Создать новую битву или присоединиться к другой"), kResultNetwork});
  card.buttons.push_back({Tr("Звёздная карта"), Tr("Вернуться к карте уровней"), kResultMap});
  return card;
}

void TForm1::WatchForResult() {
  if (!levels || levels->resultSerial == resultSeen_) return;
  resultSeen_ = levels->resultSerial;
  // A battle of several players stands still by its own end; the window's
  // network battle opens its card when the server has ended it.
  const bool kept = levels->battleEnded || (levels->lastResult.network && levels->netEnd.ended);
  if (!Style().resultCard || !kept || InNetworkBattle()) return;
  OpenResultCard();
}

void TForm1::OpenResultCard() {
  if (!levels) return;
  resultSeen_ = levels->resultSerial;
  resultOpen = 1;
  cardHover = -1;
  const TBattleResult& r = levels->lastResult;
  resultProof_ = !r.won && !r.watched && !r.network ? levels->OfferedProof(r.level) : std::string();
  // The battle stands still under the card: no drag, no arc, no menu.
  ForgetBattleSelection();
  paused = 0;
  helpOpen = 0;
}

void TForm1::ResultCommand(int command) {
  const TBattleResult r = levels->lastResult;
  resultOpen = 0;
  cardHover = -1;
  // The card of the window's network battle ends its session.
  const bool networkSession = InNetworkBattle();
  switch (command) {
    case kResultNext:
    case kResultAgain: {
      const int level = command == kResultNext ? r.nextLevel : r.level;
      if (soundList) soundList->Play("../_DSounds/prepare.wav");
      continueLoads = 0;
      levels->StartRecordedBattle(level, playerSide);
      informer->menuPage = kPageBattle;
      break;
    }
    case kResultReplay:
    case kResultProof: {
      const std::string path = command == kResultProof ? resultProof_ : r.watched ? playedReplayPath : r.replayPath;
      if (networkSession) LeaveNetworkBattle();
      if (!PlayReplay(path)) {
        levels->LeaveBattle();
        informer->menuPage = kPageStarMap;
      }
      break;
    }
    case kResultNetwork:
      if (networkSession) {
        LeaveNetworkBattle(true);
        break;
      }
      [[fallthrough]];
    default:
      if (networkSession) {
        LeaveNetworkBattle();
      } else {
        levels->LeaveBattle();
        informer->menuPage = kPageStarMap;
      }
      break;
  }
  ForgetBattleSelection();
}

bool TForm1::CardShown(TCard& card) const {
  if (loadGuardOpen) {
    card = LoadGuardCard();
    return true;
  }
  if (viewChoiceOpen) {
    card = ViewChoiceCard();
    return true;
  }
  if (resultOpen && levels) {
    card = ResultCard();
    return true;
  }
  return false;
}

void TForm1::DrawCards() {
  TCard card;
  if (!CardShown(card)) return;
  TCanvas& c = backBuffer->Canvas();
  DrawCard(card, LayOutCard(card, c, screenWidth, screenHeight, CardScale()), c, cardHover);
}

bool TForm1::CardMouseMove(int x, int y) {
  TCard card;
  if (!CardShown(card)) return false;
  cardHover = CardButtonAt(LayOutCard(card, backBuffer->Canvas(), screenWidth, screenHeight, CardScale()), x, y);
  return true;
}

bool TForm1::CardMouseUp(int x, int y) {
  TCard card;
  if (!CardShown(card)) return false;
  const int i = CardButtonAt(LayOutCard(card, backBuffer->Canvas(), screenWidth, screenHeight, CardScale()), x, y);
  if (i < 0) return true;
  const int command = card.buttons[static_cast<std::size_t>(i)].command;
  if (loadGuardOpen)
    LoadGuardCommand(command);
  else if (viewChoiceOpen)
    ViewChoiceCommand(command);
  else
    ResultCommand(command);
  return true;
}
