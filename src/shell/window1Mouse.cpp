// Mouse commands: hover, selection, the drag that sends ships, the clicks on
// the top, main and debug menus. The keyboard handler lives here too until
// the edit mode comes.
#include <cmath>
#include <string>

#include "window1.h"
#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DBattleCommands.h"
#include "controller/DLevels.h"
#include "text/DInformer.h"
#include "ui/DMenu.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuPlanet.h"
#include "ui/DMenuTop.h"
#include "ui/DMenuUpgrade.h"

namespace {

constexpr TColor kMessageGreen = RGB(0, 128, 0);
constexpr TColor kMessageGrey = RGB(128, 128, 128);
constexpr TColor kMessageRed = RGB(255, 0, 0);

// Frames the jump range of a refused order stays red: a second.
constexpr int kRefusedRangeFrames = 20;
}  // namespace

bool TForm1::InBattle() const { return levels && levels->battleActive && levels->field; }

int TForm1::PlanetUnder(int x, int y) const {
  if (!InBattle()) return -1;
  return levels->field->planets->PlanetAt(x, y, scale, viewX, viewY);
}

void TForm1::pb1MouseMove(TShiftState, int x, int y) {
  Guarded([&] {
    mouseX = x;
    mouseY = y;
    // The middle button drags the world along with the pointer.
    if (viewDragging && scale > 0) {
      viewX = viewDragStartX - (x - viewDragX) / scale;
      viewY = viewDragStartY - (y - viewDragY) / scale;
      ClampView();
    }
    if (CardMouseMove(x, y)) return;
    const auto menuMove = [&](TMenu& menu, TMenuSlot slot) {
      const TMenuPlace at = PlaceOf(slot);
      menu.MouseMove(at.MenuX(x), at.MenuY(y));
    };
    if (topMenu) menuMove(*topMenu, TMenuSlot::Top);
    if (achViewerOpen && achievementViewer) menuMove(*achievementViewer, TMenuSlot::AchViewer);
    if (planetMenuOpen && planetMenu) menuMove(*planetMenu, TMenuSlot::PlanetMenu);
    if (paused && !achViewerOpen && mainMenu && !NetworkMenuOpen()) menuMove(*mainMenu, TMenuSlot::Main);
    if (InBattle()) {
      hoverPlanet = PlanetUnder(x, y);
      return;
    }
    StarMapMouseMove(x, y);
  });
}

void TForm1::pb1MouseDown(TMouseButton button, TShiftState, int x, int y) {
  Guarded([&] {
    // A click closes the help, and does nothing else.
    if (helpOpen) {
      helpOpen = 0;
      swallowRelease = true;
      return;
    }
    // A card takes the click: its release chooses.
    if (viewChoiceOpen || resultOpen || loadGuardOpen) return;
    // A click on a hint closes it, and does nothing else.
    if (button == mbLeft && HintClick(x, y)) {
      swallowRelease = true;
      return;
    }
    // The middle button moves the view, on the star map and in battle; it
    // neither buys nor starts an order.
    if (button == mbMiddle) {
      viewDragging = true;
      viewDragX = x;
      viewDragY = y;
      viewDragStartX = viewX;
      viewDragStartY = viewY;
      if (informer) informer->cameraMoving = 0;
      return;
    }
    if (selectedPlanet >= 0) {
      upgradeClickPending = 0;
      // A press on the upgrade arc is a purchase: the next frame's menu
      // handles it, and no drag starts.
      if (upgradeMenu && !upgradeMenu->hint.empty()) {
        upgradeClickPending = 1;
        return;
      }
    }
    if (InBattle()) {
      // A left click on the mini-map brings the view to the player's
      // planets; it starts no order.
      miniMapPressed = button == mbLeft && OnMiniMap(x, y) && !paused && !achViewerOpen && !planetMenuOpen;
      if (miniMapPressed) return;
      dragSource = PlanetUnder(x, y);
      dragMode = 2;
      dragButton = button;
    } else {
      StarMapMouseDown(button, x, y);
    }
  });
}

void TForm1::pb1MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  Guarded([&] {
    if (swallowRelease) {
      swallowRelease = false;
      return;
    }
    if (button == mbMiddle) {
      viewDragging = false;
      return;
    }
    if (CardMouseUp(x, y)) return;
    if (topMenu) {
      const TMenuPlace at = PlaceOf(TMenuSlot::Top);
      const int command = topMenu->Click(at.MenuX(x), at.MenuY(y));
      if (command == kCmdMainMenu) {
        paused = paused ? 0 : 1;
        achViewerOpen = 0;
      } else if (command == kCmdClaimVictory) {
        levels->Command(TReplayVerb::Victory);
      }
    }
    if (testMenu) {
      const TMenuPlace at = PlaceOf(TMenuSlot::Test);
      TestMenuCommand(testMenu->Click(at.MenuX(x), at.MenuY(y)));
    }

    if (planetMenuOpen && InBattle()) {
      PlanetMenuClick(x, y);
    } else if (achViewerOpen) {
      const TMenuPlace at = PlaceOf(TMenuSlot::AchViewer);
      if (achievementViewer && achievementViewer->ClickAt(at.MenuX(x), at.MenuY(y)) == kCmdAchViewerOk)
        achViewerOpen = 0;
    } else if (NetworkMenuOpen()) {
      NetworkMenuClick(x, y);
    } else if (paused) {
      const TMenuPlace at = PlaceOf(TMenuSlot::Main);
      const int command = mainMenu ? mainMenu->Click(at.MenuX(x), at.MenuY(y)) : 0;
      debugText += " comN " + std::to_string(command);
      MainMenuCommand(command);
    } else if (InBattle()) {
      if (miniMapPressed) {
        if (button == mbLeft && OnMiniMap(x, y)) CentreOnPlayer();
      } else {
        SendShips(button, x, y, shift);
      }
    } else {
      StarMapMouseUp(x, y);
    }
    // The release always ends a drag, also when a menu took it.
    dragMode = 0;
    miniMapPressed = false;
  });
}

void TForm1::TestMenuCommand(int command) {
  if (command == 0) return;
  informer->AddMessage(Say("Нажата кнопка {1}", command), kMessageGreen, 200);
  if (command == 24) {
    informer->AddMessage(Say("сработало "), kMessageGreen, 300);
    for (const auto& item : testMenu->items) {
      const auto* radio = dynamic_cast<const TMenuItemRadio*>(item.get());
      if (radio)
        informer->AddMessage(Say("радиокнопка {1} {2}", radio->caption, radio->value), kMessageGreen,
                             300);
    }
  } else if (command == 15) {
    informer->AddMessage(Say("сработало "), kMessageGreen, 300);
  }
}

void TForm1::MainMenuCommand(int command) {
  // A network battle cannot be restarted, saved or replaced by a save: the
  // other players' games go on with it.
  if (InNetworkBattle()) {
    switch (command) {
      case kCmdRestart:
      case kCmdSave:
      case kCmdLoad:
      case kCmdSaveSlot:
      case kCmdLoadSlot:
      case kCmdLoadBeforeLoad:
        informer->AddWarning(Say("В сетевой битве нельзя"));
        return;
      case kCmdLeaveBattle:
        LeaveNetworkBattle();
        return;
      default: break;
    }
  }
  switch (command) {
    case kCmdNetwork:
      OpenNetworkMenu();
      break;
    case kCmdContinue:
      ContinueNewestSave();
      paused = 0;
      break;
    case kCmdExit:
      if (host()) host()->CloseWindow();
      break;
    case kCmdLeaveBattle:
      levels->LeaveBattle();
      ForgetBattleSelection();
      informer->menuPage = kPageStarMap;
      paused = 0;
      break;
    case kCmdAchievements:
      // The viewer takes the main menu's place; the game stays paused.
      achViewerOpen = 1;
      break;
    case kCmdCancel:
      informer->menuPage = kPageStarMap;
      break;
    case kCmdSave:
      informer->AddMessage(Say("сохранение"), kMessageGrey, 100);
      informer->menuPage = kPageSave;
      break;
    case kCmdLoad:
      informer->AddMessage(Say("загрузка"), kMessageGrey, 100);
      informer->menuPage = kPageLoad;
      editorPicking = 0;
      editorOpen = 0;
      break;
    case kCmdSaveSlot:
      informer->AddMessage("save", kMessageRed, 100);
      SaveToSlot(mainMenu->clickedValue - 1);
      paused = 0;
      break;
    case kCmdLoadSlot:
    case kCmdLoadBeforeLoad: {
      informer->AddMessage("load", kMessageRed, 100);
      const int n = mainMenu->clickedValue - 1;
      const bool valid = command == kCmdLoadBeforeLoad || (n >= 0 && n < kSaveSlots);
      // A save behind the present campaign asks first; the menu stays.
      if (!valid || RequestLoad(command == kCmdLoadSlot ? mainMenu->SlotPath(n) : mainMenu->BeforeLoadPath())) {
        continueLoads = 0;
        paused = 0;
      }
      break;
    }
    case kCmdOptions:
      informer->menuPage = kPageOptions;
      break;
    case kCmdProgressSlot:
      informer->AddInfo(Say("Слот 0 — автосохранение: выберите для своего сохранения другой слот"));
      break;
    case kCmdVolumeDown:
    case kCmdVolumeUp:
    case kCmdMute:
    case kCmdFullscreen:
    case kCmdDiagnostics:
    case kCmdDesignerKeys:
    case kCmdGameSpeed:
    case kCmdView:
    case kCmdLanguage:
    case kCmdOptionsBack:
      OptionsCommand(command);
      break;
    case kCmdRestart:
      informer->AddMessage("load(Restart)", kMessageRed, 100);
      levels->StartRecordedBattle(levels->currentLevel, informer->playerSide);
      ForgetBattleSelection();
      continueLoads = 0;
      paused = 0;
      break;
    default:
      break;
  }
}

void TForm1::ForgetBattleSelection() {
  hoverPlanet = selectedPlanet = -1;
  dragMode = 0;
  dragSource = -1;
  upgradeClickPending = 0;
  sendGroup = 0;
  quietPaused = 0;
  // The arc belongs to a planet of the old field.
  if (upgradeMenu) upgradeMenu->shownPlanet = -1;
}

void TForm1::SendShips(TMouseButton button, int x, int y, TShiftState shift) {
  const int w = PlanetUnder(x, y);
  const int s = dragSource;
  if (Style().fleetOrders) {
    // The designer's send of every ship of any side is not offered.
    if (button == mbRight) return;
    const bool ctrl = (shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl;
    if (button == mbLeft && w == s && ctrl) {
      // Ctrl and a click on one of the player's planets adds it to the
      // planets that send together, or takes it out.
      if (TPlanets::ValidIndex(w) && (*levels->field->planets)[w].side == informer->playerSide)
        sendGroup ^= std::uint64_t{1} << w;
      return;
    }
    if (button == mbLeft && w == s) sendGroup = 0;
    if (button == mbLeft && w != s && TPlanets::ValidIndex(w) && TPlanets::ValidIndex(s)) {
      SendFleet(s, w);
      return;
    }
  }
  if (button == mbLeft && w == s) {
    selectedPlanet = w;
    return;
  }
  // A left drag beyond the source's jump range is refused before it becomes
  // an order: the player sees why, the range in red for a moment.
  if (button == mbLeft && TPlanets::ValidIndex(w) && TPlanets::ValidIndex(s) && w != s &&
      !WithinJumpRange(*levels->field, s, w)) {
    refusedRangePlanet = s;
    refusedRangeFrames = kRefusedRangeFrames;
    informer->AddWarning(Say("Слишком далеко: цель вне радиуса прыжка"));
    return;
  }
  if (w == s || !TPlanets::ValidIndex(w) || !TPlanets::ValidIndex(s)) return;
  // The order itself (range, fuel) is the battle's: it goes through the
  // level controller, which records it.
  // The right drag moves every ship at the planet, of any side: a tool of
  // the designer's, offered only with the designer's keys.
  if (button == mbLeft) {
    if (levels->Command(TReplayVerb::Send, s, w)) NoteHintDone("drag");
  }
  else if (button == mbRight && settings.designerKeys)
    levels->Command(TReplayVerb::SendAll, s, w);
}

void TForm1::SendFleet(int s, int w) {
  // Each planet of the group that reaches the target sends its part: one
  // ordinary command each, as a single drag from it would give.
  bool any = false;
  for (const int from : SendSources(s)) {
    if (from == w || !WithinJumpRange(*levels->field, from, w)) continue;
    any = true;
    const bool sent = fleetPercent >= 100 ? levels->Command(TReplayVerb::Send, from, w)
                                          : levels->Command(TReplayVerb::SendPart, from, w, fleetPercent);
    if (sent) NoteHintDone("drag");
  }
  if (!any) {
    refusedRangePlanet = s;
    refusedRangeFrames = kRefusedRangeFrames;
    informer->AddWarning(Say("Слишком далеко: цель вне радиуса прыжка"));
  }
}
