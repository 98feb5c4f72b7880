// The one table from upgrade kind to class. A class that lands fills in its
// creator on its row (and adds its include); until then its kind reports the
// registry's no-class error.
#include "upgradesFactory.h"

#include "upgradesBonusFlyes.h"
#include "upgradesFlyAssault.h"
#include "upgradesFlyBossBase.h"
#include "upgradesFlyBossCarrier.h"
#include "upgradesFlyBossDestroyer.h"
#include "upgradesFlyBossFat.h"
#include "upgradesFlyBossTravel.h"
#include "upgradesFlyCreate.h"
#include "upgradesFlyKiller1.h"
#include "upgradesFlyKiller2.h"
#include "upgradesFlyLastBomb.h"
#include "upgradesFlyPlague.h"
#include "upgradesFlyPlagueW.h"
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
#include "upgradesPlanetCleanBomb.h"
#include "upgradesPlanetConsortium.h"
#include "upgradesPlanetDFabric.h"
#include "upgradesPlanetDefance.h"
#include "upgradesPlanetEngines.h"
#include "upgradesPlanetFireField.h"
#include "upgradesPlanetPlague.h"
#include "upgradesPlanetPoisonC.h"
#include "upgradesPlanetRepair.h"
#include "upgradesPlanetShieldC.h"
#include "upgradesPlanetSpeedC.h"
#include "upgradesPlanetStarWeapon.h"
#include "upgradesPlanetTPEnd.h"
#include "upgradesPlanetTPStart.h"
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
#include "upgradesPlanetToxicField.h"
#include "upgradesPlanetWeapon.h"
#include "upgradesPlanetWeapon2.h"

namespace {

// Gives each upgrade class a plain function with one common signature, so that a table row can
// store its address. T needs a default constructor and must derive from TUpgradeBase, or the
// returned pointer will not convert. No kind is passed in: kinds 4, 13 and 14 all run the same
// Make<TUpgradeFlyCreate>, so telling those objects apart is up to the caller.
template <class T>
std::unique_ptr<TUpgradeBase> Make() {
  // The unique_ptr<T> converts to a base pointer on return, so the object is later deleted through
  // TUpgradeBase, which therefore needs a virtual destructor.
  return std::make_unique<T>();
}

// One table entry, filled by position in the braces below, so the order of these fields must match
// the rows. The fields stay simple constants because the table is constexpr.
struct TKindRow {
  // The key that FindRow compares. It is not the array position: kinds 1 to 31 sit at indexes 0 to
  // 30, but 32 has no row, so kind 33 sits at index 31. Keep each kind on one row only.
  int kind;
  // Typed by hand beside the creator, and the compiler does not compare the two, so change both
  // together. Several kinds may share a name, as 29, 30 and 31 do.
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
    {8, "TUpgradeVictoryAllPlanets", Make<TUpgradeVictoryAllPlanets>},
    {9, "TUpgradePlanetSpeedC", Make<TUpgradePlanetSpeedC>},
    {10, "TUpgradeFlySpeedC", Make<TUpgradeFlySpeedC>},
    {11, "TUpgradePlanetShieldC", Make<TUpgradePlanetShieldC>},
    {12, "TUpgradeFlyShieldC", Make<TUpgradeFlyShieldC>},
    {13, "TUpgradeFlyCreate", Make<TUpgradeFlyCreate>},
    {14, "TUpgradeFlyCreate", Make<TUpgradeFlyCreate>},
    {15, "TUpgradeVisitedPlanets", Make<TUpgradeVisitedPlanets>},
    {16, "TUpgradeFlyUnion", Make<TUpgradeFlyUnion>},
    {17, "TUpgradeLevelTimer", Make<TUpgradeLevelTimer>},
    {18, "TUpgradeLevelWave", Make<TUpgradeLevelWave>},
    {19, "TUpgradeFromPlanet", Make<TUpgradeFromPlanet>},
    {20, "TUpgradeBonusFlyes", Make<TUpgradeBonusFlyes>},
    {21, "TUpgradePlanetCapital", Make<TUpgradePlanetCapital>},
    {22, "TUpgradeVicFlyCreated", Make<TUpgradeVicFlyCreated>},
    {23, "TUpgradeVicFlyDestroyed", Make<TUpgradeVicFlyDestroyed>},
    {24, "TUpgradeVicFlyCreatedW", Make<TUpgradeVicFlyCreatedW>},
    {25, "TUpgradeVicFlyDestroyedW", Make<TUpgradeVicFlyDestroyedW>},
    {26, "TUpgradeVictoryTimer", Make<TUpgradeVictoryTimer>},
    {27, "TUpgradeStarDestroyer", Make<TUpgradeStarDestroyer>},
    {28, "TUpgradePlanetPoisonC", Make<TUpgradePlanetPoisonC>},
    {29, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {30, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {31, "TUpgradeLevelFuel1", Make<TUpgradeLevelFuel1>},
    {33, "TUpgradeVicVisPlanets", Make<TUpgradeVicVisPlanets>},
    {34, "TUpgradePlanetCapFly", Make<TUpgradePlanetCapFly>},
    {35, "TUpgradeVicPCaptures", Make<TUpgradeVicPCaptures>},
    {36, "TUpgradeLevelRepair", Make<TUpgradeLevelRepair>},
    {37, "TUpgradeLevelRevolution", Make<TUpgradeLevelRevolution>},
    {38, "TUpgradeLevelSecta", Make<TUpgradeLevelSecta>},
    {39, "TUpgradeLevelSparce", Make<TUpgradeLevelSparce>},
    {40, "TUpgradePlanetConsortium", Make<TUpgradePlanetConsortium>},
    {41, "TUpgradeFlyModernWeapon", Make<TUpgradeFlyModernWeapon>},
    {42, "TUpgradeFlyFastShoot", Make<TUpgradeFlyFastShoot>},
    {43, "TUpgradePlanetDFabric", Make<TUpgradePlanetDFabric>},
    {44, "TUpgradeFlyDoubleGuns", Make<TUpgradeFlyDoubleGuns>},
    {45, "TUpgradePlanetPlague", Make<TUpgradePlanetPlague>},
    {46, "TUpgradeFlyPlague", Make<TUpgradeFlyPlague>},
    {47, "TUpgradeFlyPlagueW", Make<TUpgradeFlyPlagueW>},
    {48, "TUpgradeLevelLastBomb", Make<TUpgradeLevelLastBomb>},
    {49, "TUpgradeLevelSmartBomb", Make<TUpgradeLevelSmartBomb>},
    {50, "TUpgradeFlyLastBomb", Make<TUpgradeFlyLastBomb>},
    {51, "TUpgradeFlySmartBomb", Make<TUpgradeFlySmartBomb>},
    {52, "TUpgradePlanetFireField", Make<TUpgradePlanetFireField>},
    {53, "TUpgradePlanetToxicField", Make<TUpgradePlanetToxicField>},
    {54, "TUpgradePlanetCleanBomb", Make<TUpgradePlanetCleanBomb>},
    {55, "TUpgradeFlyTransform", Make<TUpgradeFlyTransform>},
    {56, "TUpgradeVicFlyJoined", Make<TUpgradeVicFlyJoined>},
    {57, "TUpgradePlanetWeapon", Make<TUpgradePlanetWeapon>},
    {58, "TUpgradePlanetWeapon2", Make<TUpgradePlanetWeapon2>},
    {59, "TUpgradePlanetStarWeapon", Make<TUpgradePlanetStarWeapon>},
    {60, "TUpgradePlanetDefance", Make<TUpgradePlanetDefance>},
    {61, "TUpgradePlanetTPStart", Make<TUpgradePlanetTPStart>},
    {62, "TUpgradePlanetTPEnd", Make<TUpgradePlanetTPEnd>},
    {63, "TUpgradePlanetAddFly", Make<TUpgradePlanetAddFly>},
    {64, "TUpgradePlanetAddFly2", Make<TUpgradePlanetAddFly2>},
    {65, "TUpgradePlanetAddFlyElite", Make<TUpgradePlanetAddFlyElite>},
    {66, "TUpgradePlanetAddFlyElite2", Make<TUpgradePlanetAddFlyElite2>},
    {67, "TUpgradeLevelFastFabric", Make<TUpgradeLevelFastFabric>},
    {68, "TUpgradeLevelFastFabric2", Make<TUpgradeLevelFastFabric2>},
    {71, "TUpgradeFlyBossBase", Make<TUpgradeFlyBossBase>},
    {73, "TUpgradeVicPFly", Make<TUpgradeVicPFly>},
    {74, "TUpgradeFlyBossFat", Make<TUpgradeFlyBossFat>},
    {75, "TUpgradeFlyBossTravel", Make<TUpgradeFlyBossTravel>},
    {76, "TUpgradeFlyBossCarrier", Make<TUpgradeFlyBossCarrier>},
    {77, "TUpgradeFlyBossDestroyer", Make<TUpgradeFlyBossDestroyer>},
};

// Scans the table from the top and returns the first row with this kind; a second row for the same
// kind would compile but never be reached. The result points into the constant table, so it stays
// valid for the whole run and nobody frees it.
const TKindRow* FindRow(int kind) {
  // The loop variable has to be a reference: with a copy, the returned address would point at a
  // local that is gone after the return.
  for (const TKindRow& row : kKinds)
    if (row.kind == kind) return &row;
  // Any int may be asked for. Values such as -1, 0, 32 or 78 match no row and end here, so both
  // callers must test for null.
  return nullptr;
}

}  // namespace

// Builds a new object on each call and hands its ownership to the caller. A null result means the
// kind cannot be built, not that memory ran out, since make_unique throws in that case.
std::unique_ptr<TUpgradeBase> MakeUpgrade(int kind) {
  const TKindRow* row = FindRow(kind);
  // The row is tested first because reading `create` through a null row would be undefined. Both
  // causes give the same nullptr; UpgradeClassName can tell them apart, as it returns an empty
  // name only when there is no row.
  if (!row || !row->create) return nullptr;
  // For kind 20 this runs Make<TUpgradeBonusFlyes>, whose constructor sets kind 20 and delay 1 and
  // leaves `extra` at 0. No ship or planet is handed over, so the caller has to fill those in.
  return row->create();
}

// Reads the name without building an upgrade, so it also works for a row whose creator is nullptr.
// The result is never null and must not be freed.
const char* UpgradeClassName(int kind) {
  const TKindRow* row = FindRow(kind);
  return row ? row->className : "";
}
