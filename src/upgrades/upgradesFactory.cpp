// The one table from upgrade kind to class. A class that lands fills in its
// creator on its row (and adds its include); until then its kind reports the
// registry's no-class error.
#include "upgradesFactory.h"

namespace {

template <class T>
std::unique_ptr<TUpgradeBase> Make() {
  return std::make_unique<T>();
}

struct TKindRow {
  int kind;
  const char* className;
  TUpgradeCreator create;  // nullptr while the class is not built yet
};

// Kinds 32, 69, 70 and 72 are in the catalogue but have no class.
constexpr TKindRow kKinds[] = {
    {1, "TUpgradeFlyAssault", nullptr},
    {2, "TUpgradePlanetCapture", nullptr},
    {3, "TUpgradePlanetRepair", nullptr},
    {4, "TUpgradeFlyCreate", nullptr},
    {5, "TUpgradeFlyKiller1", nullptr},
    {6, "TUpgradeFlyKiller2", nullptr},
    {7, "TUpgradePlanetEngines", nullptr},
    {8, "TUpgradeVictoryAllPlanets", nullptr},
    {9, "TUpgradePlanetSpeedC", nullptr},
    {10, "TUpgradeFlySpeedC", nullptr},
    {11, "TUpgradePlanetShieldC", nullptr},
    {12, "TUpgradeFlyShieldC", nullptr},
    {13, "TUpgradeFlyCreate", nullptr},
    {14, "TUpgradeFlyCreate", nullptr},
    {15, "TUpgradeVisitedPlanets", nullptr},
    {16, "TUpgradeFlyUnion", nullptr},
    {17, "TUpgradeLevelTimer", nullptr},
    {18, "TUpgradeLevelWave", nullptr},
    {19, "TUpgradeFromPlanet", nullptr},
    {20, "TUpgradeBonusFlyes", nullptr},
    {21, "TUpgradePlanetCapital", nullptr},
    {22, "TUpgradeVicFlyCreated", nullptr},
    {23, "TUpgradeVicFlyDestroyed", nullptr},
    {24, "TUpgradeVicFlyCreatedW", nullptr},
    {25, "TUpgradeVicFlyDestroyedW", nullptr},
    {26, "TUpgradeVictoryTimer", nullptr},
    {27, "TUpgradeStarDestroyer", nullptr},
    {28, "TUpgradePlanetPoisonC", nullptr},
    {29, "TUpgradeLevelFuel1", nullptr},
    {30, "TUpgradeLevelFuel1", nullptr},
    {31, "TUpgradeLevelFuel1", nullptr},
    {33, "TUpgradeVicVisPlanets", nullptr},
    {34, "TUpgradePlanetCapFly", nullptr},
    {35, "TUpgradeVicPCaptures", nullptr},
    {36, "TUpgradeLevelRepair", nullptr},
    {37, "TUpgradeLevelRevolution", nullptr},
    {38, "TUpgradeLevelSecta", nullptr},
    {39, "TUpgradeLevelSparce", nullptr},
    {40, "TUpgradePlanetConsortium", nullptr},
    {41, "TUpgradeFlyModernWeapon", nullptr},
    {42, "TUpgradeFlyFastShoot", nullptr},
    {43, "TUpgradePlanetDFabric", nullptr},
    {44, "TUpgradeFlyDoubleGuns", nullptr},
    {45, "TUpgradePlanetPlague", nullptr},
    {46, "TUpgradeFlyPlague", nullptr},
    {47, "TUpgradeFlyPlagueW", nullptr},
    {48, "TUpgradeLevelLastBomb", nullptr},
    {49, "TUpgradeLevelSmartBomb", nullptr},
    {50, "TUpgradeFlyLastBomb", nullptr},
    {51, "TUpgradeFlySmartBomb", nullptr},
    {52, "TUpgradePlanetFireField", nullptr},
    {53, "TUpgradePlanetToxicField", nullptr},
    {54, "TUpgradePlanetCleanBomb", nullptr},
    {55, "TUpgradeFlyTransform", nullptr},
    {56, "TUpgradeVicFlyJoined", nullptr},
    {57, "TUpgradePlanetWeapon", nullptr},
    {58, "TUpgradePlanetWeapon2", nullptr},
    {59, "TUpgradePlanetStarWeapon", nullptr},
    {60, "TUpgradePlanetDefance", nullptr},
    {61, "TUpgradePlanetTPStart", nullptr},
    {62, "TUpgradePlanetTPEnd", nullptr},
    {63, "TUpgradePlanetAddFly", nullptr},
    {64, "TUpgradePlanetAddFly2", nullptr},
    {65, "TUpgradePlanetAddFlyElite", nullptr},
    {66, "TUpgradePlanetAddFlyElite2", nullptr},
    {67, "TUpgradeLevelFastFabric", nullptr},
    {68, "TUpgradeLevelFastFabric2", nullptr},
    {71, "TUpgradeFlyBossBase", nullptr},
    {73, "TUpgradeVicPFly", nullptr},
    {74, "TUpgradeFlyBossFat", nullptr},
    {75, "TUpgradeFlyBossTravel", nullptr},
    {76, "TUpgradeFlyBossCarrier", nullptr},
    {77, "TUpgradeFlyBossDestroyer", nullptr},
};

const TKindRow* FindRow(int kind) {
  for (const TKindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

std::unique_ptr<TUpgradeBase> MakeUpgrade(int kind) {
  const TKindRow* row = FindRow(kind);
  if (!row || !row->create) return nullptr;
  return row->create();
}

const char* UpgradeClassName(int kind) {
  const TKindRow* row = FindRow(kind);
  return row ? row->className : "";
}
