#pragma once
// The campaign's controller: owns the running battle and its computer
// opponent, judges the battle each tick and returns to the star map.
#include <cstdint>
#include <memory>

class TField;

class TDLevels {
 public:
  TDLevels();
  ~TDLevels();

  std::uint8_t battleActive = 0;
  int currentLevel = -1;
  std::unique_ptr<TField> field;
  std::uint8_t computerStarted = 0;
  int returnCountdown = 0;

  // Starts a battle on a freshly generated random field.
  void StartRandomBattle(int playerSide);
  // Per-tick victory and defeat processing.
  void CheckVictory();
};
