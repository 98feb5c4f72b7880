// Placeholder registry: holds nothing until the real registry lands.
#include "upgradesAll.h"

TUpgradesAll::TUpgradesAll() = default;
TUpgradesAll::~TUpgradesAll() = default;
int TUpgradesAll::CreateUpgrade(int, int, int) { return -1; }
int TUpgradesAll::FindOrCreateForFlyer(int, int, int) { return -1; }
int TUpgradesAll::FindOrCreateForPlanet(int, int, int) { return -1; }
int TUpgradesAll::AddAssault(int) { return -1; }
int TUpgradesAll::FindKind(int) const { return -1; }
int TUpgradesAll::FindKindOfFlyer(int, int) const { return -1; }
int TUpgradesAll::FindKindOfPlanet(int, int) const { return -1; }
int TUpgradesAll::FindCondition(int, int, int) const { return -1; }
bool TUpgradesAll::FlyerHasBoss(int) const { return false; }
int TUpgradesAll::CountMinusOne() const { return -1; }
TUpgradeBase* TUpgradesAll::At(int) const { return nullptr; }
void TUpgradesAll::RemoveAt(int) {}
void TUpgradesAll::RemoveFlyerUpgrades(int) {}
void TUpgradesAll::RemoveKind(int) {}
void TUpgradesAll::FinishKindOfFlyer(int, int, TFlyers&, TPlanets&) {}
void TUpgradesAll::Clear() {}
void TUpgradesAll::Tick(TFlyers&, TPlanets&) {}
void TUpgradesAll::CreateStartUpgrades(TFlyers&, TPlanets&) {}
std::vector<int> TUpgradesAll::MenuOffer(int, int) const { return std::vector<int>(10, -1); }
void TUpgradesAll::SaveAll() const {}
void TUpgradesAll::LoadAll() {}
