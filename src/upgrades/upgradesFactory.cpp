// The one table from upgrade kind to class. A class that lands fills in its
// creator on its row (and adds its include); until then its kind reports the
// registry's no-class error.
#include "upgradesFactory.h"

// Level-wide rules and the victory and defeat conditions.
#include "upgradesFlyDoubleGuns.h"
#include "upgradesFlyFastShoot.h"
#include "upgradesFlyModernWeapon.h"
#include "upgradesLevelFastFabric.h"
#include "upgradesLevelFastFabric2.h"
#include "upgradesLevelFuel1.h"
#include "upgradesLevelLastBomb.h"
#include "upgradesLevelRepair.h"
#include "upgradesLevelRevolution.h"
#include "upgradesLevelSecta.h"
#include "upgradesLevelSmartBomb.h"
#include "upgradesLevelSparce.h"
#include "upgradesLevelTimer.h"
#include "upgradesLevelWave.h"
#include "upgradesStarDestroyer.h"
#include "upgradesVicFly.h"
#include "upgradesVicPCaptures.h"
#include "upgradesVicPFly.h"
#include "upgradesVicVisPlanets.h"
#include "upgradesVictoryAllPlanets.h"
#include "upgradesVictoryTimer.h"
#include "upgradesVisitedPlanets.h"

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
    {8, "TUpgradeVictoryAllPlanets", Make<TUpgradeVictoryAllPlanets>},
    {9, "TUpgradePlanetSpeedC", nullptr},
    {10, "TUpgradeFlySpeedC", nullptr},
    {11, "TUpgradePlanetShieldC", nullptr},
    {12, "TUpgradeFlyShieldC", nullptr},
    {13, "TUpgradeFlyCreate", nullptr},
    {14, "TUpgradeFlyCreate", nullptr},
    {15, "TUpgradeVisitedPlanets", Make<TUpgradeVisitedPlanets>},
    {16, "TUpgradeFlyUnion", nullptr},
    {17, "TUpgradeLevelTimer", Make<TUpgradeLevelTimer>},
    {18, "TUpgradeLevelWave", Make<TUpgradeLevelWave>},
    {19, "TUpgradeFromPlanet", nullptr},
    {20, "TUpgradeBonusFlyes", nullptr},
    {21, "TUpgradePlanetCapital", nullptr},
    {22, "TUpgradeVicFlyCreated", Make<TUpgradeVicFlyCreated>},
    {23, "TUpgradeVicFlyDestroyed", Make<TUpgradeVicFlyDestroyed>},
    {24, "TUpgradeVicFlyCreatedW", Make<TUpgradeVicFlyCreatedW>},
    {25, "TUpgradeVicFlyDestroyedW", Make<TUpgradeVicFlyDestroyedW>},
    {26, "TUpgradeVictoryTimer", Make<TUpgradeVictoryTimer>},
    {27, "TUpgradeStarDestroyer", Make<TUpgradeStarDestroyer>},
    {28, "TUpgradePlanetPoisonC", nullptr},
    {29, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {30, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {31, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {33, "TUpgradeVicVisPlanets", Make<TUpgradeVicVisPlanets>},
    {34, "TUpgradePlanetCapFly", nullptr},
    {35, "TUpgradeVicPCaptures", Make<TUpgradeVicPCaptures>},
    {36, "TUpgradeLevelRepair", Make<TUpgradeLevelRepair>},
    {37, "TUpgradeLevelRevolution", Make<TUpgradeLevelRevolution>},
    {38, "TUpgradeLevelSecta", Make<TUpgradeLevelSecta>},
    {39, "TUpgradeLevelSparce", Make<TUpgradeLevelSparce>},
    {40, "TUpgradePlanetConsortium", nullptr},
    {41, "TUpgradeFlyModernWeapon", Make<TUpgradeFlyModernWeapon>},
    {42, "TUpgradeFlyFastShoot", Make<TUpgradeFlyFastShoot>},
    {43, "TUpgradePlanetDFabric", nullptr},
    {44, "TUpgradeFlyDoubleGuns", Make<TUpgradeFlyDoubleGuns>},
    {45, "TUpgradePlanetPlague", nullptr},
    {46, "TUpgradeFlyPlague", nullptr},
    {47, "TUpgradeFlyPlagueW", nullptr},
    {48, "TUpgradeLevelLastBomb", Make<TUpgradeLevelLastBomb>},
    {49, "TUpgradeLevelSmartBomb", Make<TUpgradeLevelSmartBomb>},
    {50, "TUpgradeFlyLastBomb", nullptr},
    {51, "TUpgradeFlySmartBomb", nullptr},
    {52, "TUpgradePlanetFireField", nullptr},
    {53, "TUpgradePlanetToxicField", nullptr},
    {54, "TUpgradePlanetCleanBomb", nullptr},
    {55, "TUpgradeFlyTransform", nullptr},
    {56, "TUpgradeVicFlyJoined", Make<TUpgradeVicFlyJoined>},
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
    {67, "TUpgradeLevelFastFabric", Make<TUpgradeLevelFastFabric>},
    {68, "TUpgradeLevelFastFabric2", Make<TUpgradeLevelFastFabric2>},
    {71, "TUpgradeFlyBossBase", nullptr},
    {73, "TUpgradeVicPFly", Make<TUpgradeVicPFly>},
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
