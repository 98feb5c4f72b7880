/*
 * Builds a 300 x 40 strip that carries a permanent menu button, and adds or removes a victory
 * button beside it on request.
 */
#include "DMenuTop.h"

#include <memory>

#include "platform/i18n/Translate.h"

TMenuTop* topMenu = nullptr;

namespace {
const char* const kVictoryButtonName = "VICBTN";
}

TMenuTop::TMenuTop() : TMenu(300, 40) {
  backColour = clSilver;
  AddItem(std::make_unique<TMenuItemButton>(1, 1, 150, 38, kCmdMainMenu, Tr("Меню"), Tr("Главное меню"), ""));
}

void TMenuTop::ShowVictoryButton() {
  // The flag keeps repeated calls from stacking a second button on the same spot.
  if (hasVictoryButton) return;
  hasVictoryButton = 1;
  AddItem(std::make_unique<TMenuItemButton>(150, 1, 150, 38, kCmdClaimVictory, Tr("ПОБЕДА"), Tr("Победно завершить уровень"),
                                            kVictoryButtonName));
}

void TMenuTop::HideVictoryButton() {
  const int slot = FindItem(kVictoryButtonName);
  if (slot < 0) return;
  DeleteItem(slot);
  hasVictoryButton = 0;
}
