#pragma once
// The designer's planet parameter panel shown over a running battle: the
// computer opponent's level, the enemy life factor and the side, jump
// attribute, ships and bosses of one chosen planet.
#include <cstdint>
#include <string>

#include "DMenu.h"

class TDLevelsState;

// Commands of the planet menu.
constexpr int kCmdAiLevelUp = 37;
constexpr int kCmdAiLevelDown = 38;
constexpr int kCmdSideUp = 39;
constexpr int kCmdSideDown = 40;
constexpr int kCmdSpeedUp = 41;
constexpr int kCmdSpeedDown = 42;
constexpr int kCmdShipAdd1 = 43;
constexpr int kCmdShipAdd5 = 44;
constexpr int kCmdShipRemove1 = 45;
constexpr int kCmdShipRemove5 = 46;
constexpr int kCmdBossBase = 47;
constexpr int kCmdBossFat = 48;
constexpr int kCmdBossTravel = 49;
constexpr int kCmdBossCarrier = 50;
constexpr int kCmdBossDestroyer = 51;
constexpr int kCmdLifePlus1 = 52;
constexpr int kCmdLifeMinus1 = 53;
constexpr int kCmdLifeTimes2 = 54;
constexpr int kCmdLifeHalf = 55;
// Handled by the window before Command: a new opponent with the present
// settings, and the opponent switched off.
constexpr int kCmdRestartAi = 56;
constexpr int kCmdAiOff = 57;

// Where the window lays the planet menu on the frame.
constexpr int kPlanetMenuX = 70, kPlanetMenuY = 60;

class TMenuPlanet : public TMenu {
 public:
  TMenuPlanet();

  // Applies a clicked command; the planet commands act only on a selected
  // planet of a running battle.
  void Command(int id, TDLevelsState& levels);
  // The menu and the present values, onto the panel bitmap.
  void DrawParams(TCanvas& canvas, const TDLevelsState& levels);

  // The planet slot being edited, -1 none.
  std::int32_t selectedPlanet = -1;
};

extern TMenuPlanet* planetMenu;

// A float in the general text form: up to 15 significant digits, no
// trailing zeros (2 -> "2", a half -> "0.5").
std::string FloatText(double v);
