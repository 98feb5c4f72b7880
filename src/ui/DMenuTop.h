#pragma once
// The strip at the top of the window: the button that opens and closes the
// main menu and, while the level's victory conditions hold, the button that
// claims the victory.
#include <cstdint>

#include "DMenu.h"

// Commands of the top menu.
constexpr int kCmdMainMenu = 31;
constexpr int kCmdClaimVictory = 32;

class TMenuTop : public TMenu {
 public:
  TMenuTop();

  // Adds the victory button unless it is already there.
  void ShowVictoryButton();
  // Removes the victory button when it is there.
  void HideVictoryButton();

  std::uint8_t hasVictoryButton = 0;
};

extern TMenuTop* topMenu;
