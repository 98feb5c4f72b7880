// Placeholder catalogue: replaced by the full table.
#include "upgradeCatalogue.h"

std::array<TUpgradeDescriptor, kCatalogueHigh + 1> UpgradeCatalogue;

void SetUpgradeDescriptor(int kind, int shipCost, int iconIndex, const std::string& name,
                          const std::string& description) {
  if (kind < 0 || kind > kCatalogueHigh) return;
  UpgradeCatalogue[static_cast<size_t>(kind)] = TUpgradeDescriptor{name, description, shipCost, iconIndex};
}
void FillUpgradeCatalogue() {}
std::int32_t NextUpgradeSerial() {
  static std::int32_t serial = 0;
  return ++serial;
}
