// Placeholder base: replaced by the full upgrade base.
#include "upgradeBase.h"

TUpgradeBase::TUpgradeBase() = default;
void TUpgradeBase::Act(TFlyers&, TPlanets&) {}
void TUpgradeBase::Finish(TFlyers&, TPlanets&) {}
void TUpgradeBase::SaveTo(TDFileRec&) const {}
void TUpgradeBase::LoadFrom(const TDFileRec&) {}
void TUpgradeBase::Restore() {}
void TUpgradeBase::Reset() {}
std::int32_t TUpgradeBase::GetValue(std::int32_t) { return -1; }
void TUpgradeBase::SetValue(std::int32_t, std::int32_t) {}
void TUpgradeBase::ReleaseOrbitingShips(int, TFlyers&) {}
