#include "DLevels.h"

#include "upgrades/upgradesAll.h"
#include "world/field.h"

TDLevels::TDLevels() = default;
TDLevels::~TDLevels() = default;

void TDLevels::StartRandomBattle(int playerSide) {
  field.reset();
  field = std::make_unique<TField>(playerSide);
  currentLevel = 0;
  battleActive = 1;
  returnCountdown = 0;
}

void TDLevels::CheckVictory() {}
