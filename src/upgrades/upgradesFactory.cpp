// The one table from upgrade kind to class. A class that lands fills in its
// creator on its row (and adds its include); until then its kind reports the
// registry's no-class error.
#include "upgradesFactory.h"

#include "upgradesBonusFlyes.h"
#include "upgradesFlyAssault.h"
#include "upgradesFlyCreate.h"
#include "upgradesFlyKiller1.h"
#include "upgradesFlyKiller2.h"
#include "upgradesFlyLastBomb.h"
#include "upgradesFlyShieldC.h"
#include "upgradesFlySmartBomb.h"
#include "upgradesFlySpeedC.h"
#include "upgradesFlyTransform.h"
#include "upgradesFlyUnion.h"
#include "upgradesFromPlanet.h"
#include "upgradesPlanetAddFly.h"
#include "upgradesPlanetCapFly.h"
#include "upgradesPlanetCapital.h"
#include "upgradesPlanetCapture.h"
#include "upgradesPlanetDefance.h"
#include "upgradesPlanetEngines.h"
#include "upgradesPlanetRepair.h"
#include "upgradesPlanetShieldC.h"
#include "upgradesPlanetSpeedC.h"
#include "upgradesPlanetTPEnd.h"
#include "upgradesPlanetTPStart.h"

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
    {1, "TUpgradeFlyAssault", Make<TUpgradeFlyAssault>},
    {2, "TUpgradePlanetCapture", Make<TUpgradePlanetCapture>},
    {3, "TUpgradePlanetRepair", Make<TUpgradePlanetRepair>},
    {4, "TUpgradeFlyCreate", Make<TUpgradeFlyCreate>},
    {5, "TUpgradeFlyKiller1", Make<TUpgradeFlyKiller1>},
    {6, "TUpgradeFlyKiller2", Make<TUpgradeFlyKiller2>},
    {7, "TUpgradePlanetEngines", Make<TUpgradePlanetEngines>},
    {8, "TUpgradeVictoryAllPlanets", nullptr},
    {9, "TUpgradePlanetSpeedC", Make<TUpgradePlanetSpeedC>},
    {10, "TUpgradeFlySpeedC", Make<TUpgradeFlySpeedC>},
    {11, "TUpgradePlanetShieldC", Make<TUpgradePlanetShieldC>},
    {12, "TUpgradeFlyShieldC", Make<TUpgradeFlyShieldC>},
    {13, "TUpgradeFlyCreate", Make<TUpgradeFlyCreate>},
    {14, "TUpgradeFlyCreate", Make<TUpgradeFlyCreate>},
    {15, "TUpgradeVisitedPlanets", nullptr},
    {16, "TUpgradeFlyUnion", Make<TUpgradeFlyUnion>},
    {17, "TUpgradeLevelTimer", nullptr},
    {18, "TUpgradeLevelWave", nullptr},
    {19, "TUpgradeFromPlanet", Make<TUpgradeFromPlanet>},
    {20, "TUpgradeBonusFlyes", Make<TUpgradeBonusFlyes>},
    {21, "TUpgradePlanetCapital", Make<TUpgradePlanetCapital>},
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
    {34, "TUpgradePlanetCapFly", Make<TUpgradePlanetCapFly>},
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
    {50, "TUpgradeFlyLastBomb", Make<TUpgradeFlyLastBomb>},
    {51, "TUpgradeFlySmartBomb", Make<TUpgradeFlySmartBomb>},
    {52, "TUpgradePlanetFireField", nullptr},
    {53, "TUpgradePlanetToxicField", nullptr},
    {54, "TUpgradePlanetCleanBomb", nullptr},
    {55, "TUpgradeFlyTransform", Make<TUpgradeFlyTransform>},
    {56, "TUpgradeVicFlyJoined", nullptr},
    {57, "TUpgradePlanetWeapon", nullptr},
    {58, "TUpgradePlanetWeapon2", nullptr},
    {59, "TUpgradePlanetStarWeapon", nullptr},
    {60, "TUpgradePlanetDefance", Make<TUpgradePlanetDefance>},
    {61, "TUpgradePlanetTPStart", Make<TUpgradePlanetTPStart>},
    {62, "TUpgradePlanetTPEnd", Make<TUpgradePlanetTPEnd>},
    {63, "TUpgradePlanetAddFly", Make<TUpgradePlanetAddFly>},
    {64, "TUpgradePlanetAddFly2", Make<TUpgradePlanetAddFly2>},
    {65, "TUpgradePlanetAddFlyElite", Make<TUpgradePlanetAddFlyElite>},
    {66, "TUpgradePlanetAddFlyElite2", Make<TUpgradePlanetAddFlyElite2>},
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
