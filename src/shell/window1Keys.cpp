// The keyboard: pausing, the player's keys (window1Comforts.cpp), and the
// designer's tools, which the options can switch off: the edit mode, the
// digit prompts that change the planet under the pointer, the debug
// switches, ship creation, saving the level file and the diagnostic
// printouts.
#include "window1Keys.h"

#include <string>

#include "window1.h"
#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "text/DConsole.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "ui/DMenu.h"
#include "ui/DMenuPlanet.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr TColor kGreen = RGB(0, 128, 0);
constexpr TColor kRed = RGB(255, 0, 0);

// Upgrade kinds the keys create.
constexpr int kPoisonKind = 28;
constexpr int kBossKinds[4] = {71, 74, 75, 76};
// Counter kinds the D key raises on a star-map level, and to what.
constexpr int kRaisedCounterKinds[4] = {3, 4, 6, 7};
constexpr int kRaisedCounterValue = 100;
// Where the 1 key pans the view.
constexpr int kPanTarget = 1000;

const char* OnOff(bool on) { return on ? "on" : "off"; }

bool IsDigit(int key) { return key >= VkDigit(0) && key <= VkDigit(9); }

// The modifier part of a shift state is exactly Ctrl.
bool CtrlOnly(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl; }

std::uint8_t Flip(std::uint8_t& flag) {
  flag = flag ? 0 : 1;
  return flag;
}

}  // namespace

void TForm1::FormKeyDown(int& key, TShiftState shift) {
  Guarded([&] {
    // Any key closes the help, and does nothing else.
    if (helpOpen) {
      helpOpen = 0;
      key = 0;
      return;
    }
    // A card waits for a click; only the window's own keys (fullscreen)
    // go on meanwhile.
    if (viewChoiceOpen || resultOpen || loadGuardOpen) {
      if (key == vkF11 || (key == vkReturn && (shift & ssAlt))) ToggleFullscreen();
      key = 0;
      return;
    }
    if (NetworkKey(key)) {
      key = 0;
      return;
    }
    // In a network battle only the player's keys: nothing a designer's key
    // does may touch a battle the other games run too.
    if (InNetworkBattle()) {
      if (!PlayerKey(key, shift) && key == vkSpace) Flip(paused);
      return;
    }
    if (key == vkReturn && InBattle() && levels->replays->Watching()) {
      TakeOverReplay();
      return;
    }
    // A designer's prompt waiting over a planet takes the next key, as it
    // always has; otherwise the player's keys come first.
    const bool promptWaiting =
        settings.designerKeys && InBattle() && TPlanets::ValidIndex(hoverPlanet) && informer->promptActive;
    if (!promptWaiting && PlayerKey(key, shift)) return;
    if (!settings.designerKeys) {
      // Without the designer's keys the game keeps only its pause.
      if (key == vkSpace) {
        Flip(paused);
        informer->AddInfo("paused");
      }
      return;
    }
    if (InBattle() && KeyInBattle(key, shift)) return;
    if (KeyOnAnyScreen(key, shift)) return;
    KeyOtherwise(key, shift);
  });
}

bool TForm1::KeyInBattle(int& key, TShiftState shift) {
  const bool onPlanet = TPlanets::ValidIndex(hoverPlanet);
  // The keys that change the battle give commands to the level controller,
  // which records them (and refuses them while a replay plays).
  if (onPlanet && informer->promptActive) {
    switch (informer->promptKind) {
      case kPromptBoss:
        if (key >= VkDigit(0) && key <= VkDigit(3))
          levels->Command(TReplayVerb::Upgrade, hoverPlanet, kBossKinds[key - VkDigit(0)]);
        break;
      case kPromptRadius:
        if (key >= VkDigit(1) && key <= VkDigit(9)) levels->Command(TReplayVerb::Radius, hoverPlanet, key - 47);
        break;
      case kPromptPlanetCount:
        if (key >= VkDigit(1) && key <= VkDigit(5)) levels->Command(TReplayVerb::Planets, 10 * (key - VkDigit(0)));
        break;
      case kPromptSide:
        if (IsDigit(key)) levels->Command(TReplayVerb::Side, hoverPlanet, key - VkDigit(0));
        break;
      case kPromptLifeFactor:
        // A key other than a digit keeps the factor and changes nothing.
        if (IsDigit(key)) levels->Command(TReplayVerb::LifeFactor, key - VkDigit(0));
        else informer->AddInfo(Say(" Множитель {1}", FloatText(informer->enemyLifeFactor)));
        break;
      default:
        break;
    }
    informer->promptActive = 0;
    informer->promptKind = 0;
    informer->AddInfo("---");
    return true;
  }

  if (onPlanet) {
    struct TPromptKey {
      int key;
      bool ctrl;
      int kind;
      const char* text;
    };
    static const TPromptKey prompts[] = {
        {VkLetter('B'), false, kPromptBoss, N_("Создание босса (0 - базовый босс, 1 BossFat, 2 Travel,3 carrier)")},
        {VkLetter('F'), false, kPromptSide, N_("Выберите сторону планеты 0-9 (1=игрок)")},
        {VkLetter('I'), false, kPromptPlanetCount,
         N_("Пересоздание планет. выберите количество планет 1(10) 2(20) 3(30) 4(40) 5(50)")},
        {VkLetter('R'), false, kPromptRadius, N_("установите радиус планеты 1-0 ")},
        {VkLetter('K'), true, kPromptLifeFactor, N_("Установка множителя жизни кораблей противника (1-0)")},
    };
    for (const TPromptKey& row : prompts) {
      if (key != row.key || (row.ctrl && !CtrlOnly(shift))) continue;
      informer->promptActive = 1;
      informer->promptKind = row.kind;
      informer->AddInfo(Say(row.text));
      key = 0;
    }
    if (key == VkLetter('H')) {
      levels->Command(TReplayVerb::Exists, hoverPlanet);
      key = 0;
    }
    if (key == VkLetter('P')) {
      levels->Command(TReplayVerb::Upgrade, hoverPlanet, kPoisonKind);
      key = 0;
    }
  } else if (key == VkLetter('F')) {
    // Not consumed: F without a planet also reaches the ship keys below.
    levels->Command(TReplayVerb::Freeze);
  }
  return false;
}

bool TForm1::KeyOnAnyScreen(int& key, TShiftState shift) {
  if (!CtrlOnly(shift)) return false;
  if (key == VkLetter('D')) {
    informer->AddInfo("ctrlD");
    paused = 1;
    achViewerOpen = 1;
    return true;
  }
  if (key == VkLetter('W') && InBattle()) {
    informer->AddInfo("ctrlW");
    Flip(planetMenuOpen);
    if (planetMenu) planetMenu->selectedPlanet = hoverPlanet;
    return true;
  }
  return false;
}

void TForm1::KeyOtherwise(int& key, TShiftState) {
  int dx = 0, dy = 0;
  if (key == VkLetter('B') && InBattle()) informer->AddInfo("-- " + FloatText(informer->enemyLifeFactor));
  if (key == VkDigit(1)) {
    informer->cameraMoving = 1;
    informer->cameraTargetX = kPanTarget;
    informer->cameraTargetY = kPanTarget;
  }
  if (key == VkDigit(2) && screenText) screenText->Add(" green ", kGreen, 100);
  if (key == VkDigit(3)) {
    console->Add(" sizeOf 104", kGreen, 500);
    console->Add(" sizeOf 12", kGreen, 100);
  }
  if (key == VkDigit(4)) informer->AddMessage(Say("текст"), kRed, 100);
  if (key == VkDigit(5)) {
    informer->AddMessage(Say("ищем корабль"), kRed, 100);
    if (InBattle()) {
      const TFlyers& ships = *levels->field->flyers;
      for (int n = 0; n < kFlyerCount; ++n) {
        const TFlyer& f = ships[n];
        if (f.event == 0 || f.planet >= 0) continue;
        informer->AddMessage(" > " + std::to_string(n), kRed, 100);
        informer->AddMessage(" > " + std::to_string(f.targetPlanet), kRed, 100);
        informer->AddMessage(" > " + std::to_string(f.motion), kRed, 100);
      }
    }
  }
  if (key == VkLetter('Q') && !testMenu) BuildTestMenu();
  if (key == VkLetter('S')) Flip(informer->shadowOn);
  if (key == VkLetter('K')) console->ToggleVisible();
  if (key == VkLetter('T')) levels->SaveLevelFile();
  if (key == vkSpace) {
    Flip(paused);
    informer->AddInfo("paused");
  }
  if (key == VkLetter('E')) {
    informer->AddInfo(std::string("editmode ") + OnOff(Flip(editMode)));
    if (!editMode) {
      informer->AddInfo(Say("editmode состояние сброшено"));
      editorPicking = 0;
      hoverLevel = -1;
      linkLevel = -1;
      editorOpen = 0;
    }
  }
  if (key == VkLetter('U')) informer->AddInfo(std::string("bshowPUps ") + OnOff(Flip(showUpgradeMarks)));
  if (key == VkLetter('Y')) informer->AddInfo(std::string("bshowPUps2 ") + OnOff(Flip(showUpgradeMarks2)));
  if (key == VkLetter('L')) {
    Flip(showPaths);
    informer->AddInfo("LinkFly");
  }
  if (key == VkLetter('D') && hoverLevel >= 0 && hoverLevel < kLevelSlots && levels->counters)
    for (const int kind : kRaisedCounterKinds) levels->counters->RaiseTo(hoverLevel, kind, kRaisedCounterValue);
  if (key == vkF2) {
    debugText += "save";
    levels->SaveGame("saves/test.svs");
  }
  if (key == vkLeft) dx = -1;
  if (key == vkRight) dx = 1;
  if (key == vkUp) dy = -1;
  if (key == vkDown) dy = 1;
  if (key == vkShift) editStep = editStep < 2 ? 10 : 1;
  if (key == VkLetter('N')) informer->AddInfo(std::string("showHeat ") + OnOff(Flip(showHeat)));
  if (key == VkLetter('D')) CreateShipAtPointer(true);
  if (key == VkLetter('C')) CreateShipsAtPointer(true);
  if (key == VkLetter('F')) CreateShipAtPointer(false);
  if (key == VkLetter('V')) CreateShipsAtPointer(false);
  if (key == VkLetter('J')) levels->DumpBattleDebug();
  if (key == vkDelete && InBattle() && TPlanets::ValidIndex(hoverPlanet))
    levels->Command(TReplayVerb::Kill, hoverPlanet);
  if ((dx != 0 || dy != 0) && editMode) EditMove(dx, dy);
}

void TForm1::CreateShipAtPointer(bool forPlayer) {
  if (!InBattle() || !TPlanets::ValidIndex(hoverPlanet)) return;
  levels->Command(TReplayVerb::Ship, hoverPlanet, forPlayer ? 1 : 0);
}

void TForm1::CreateShipsAtPointer(bool forPlayer) {
  for (int i = 0; i < 5; ++i) CreateShipAtPointer(forPlayer);
}

void TForm1::BuildTestMenu() {
  testMenu = std::make_unique<TMenu>(300, 300);
  TMenu& m = *testMenu;
  m.AddItem(std::make_unique<TMenuItemButton>(10, 10, 40, 15, 1, "cap", "hint1", ""));
  m.AddItem(std::make_unique<TMenuItemButton>(10, 30, 40, 15, 2, "cap2", "hint2", ""));
  m.AddItem(std::make_unique<TMenuItemButton>(10, 50, 40, 15, 3, "cap3", "hint3", ""));
  m.AddItem(std::make_unique<TMenuItemRound>(20, 70, 10, 4, "S", "hintS"));
  auto radio = std::make_unique<TMenuItemRadio>("capR", "hint5", "");
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(6 + i);
    radio->AddButton(std::make_unique<TMenuItemButton>(40, 30 + 15 * i, 40, 15, 6 + i, "cap" + n, "hint" + n, ""));
  }
  m.AddItem(std::move(radio));
  m.AddItem(std::make_unique<TMenuItemButton>(10, 90, 30, 15, 24, "very", "info", ""));
  m.AddItem(std::make_unique<TMenuItemCheck>(10, 110, 30, 15, 15, "check", "check", ""));
}

void TForm1::SpeedButton1Click() {
  Guarded([&] {
    if (InBattle()) levels->field->DumpField("saves/test.svs");
  });
}

void TForm1::SpeedButton2Click() {
  Guarded([&] {
    if (InBattle()) levels->field->RestoreFieldUpgrades("saves/test.svs");
  });
}
