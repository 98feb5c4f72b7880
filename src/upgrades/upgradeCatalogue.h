#pragma once
// The upgrade catalogue: what the player is told about each upgrade kind and
// what it costs, indexed by kind (0..100), filled once at start-up; and the
// serial counter every upgrade instance takes its unique number from.
#include <array>
#include <cstdint>
#include <string>

struct TUpgradeDescriptor {
  std::string name;         // at most 20 characters
  std::string description;  // at most 255 characters; "\r" splits it into lines
  std::int32_t shipCost = 0;
  std::int32_t iconIndex = 0;
};

constexpr int kCatalogueHigh = 100;
extern std::array<TUpgradeDescriptor, kCatalogueHigh + 1> UpgradeCatalogue;

void SetUpgradeDescriptor(int kind, int shipCost, int iconIndex, const std::string& name,
                          const std::string& description);
void FillUpgradeCatalogue();
std::int32_t NextUpgradeSerial();
// The serials start over, as in a process just started (a game reset to its
// start numbers its upgrades as a game just opened).
void RestartUpgradeSerials();
