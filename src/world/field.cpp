// Placeholder field: owns the planets; the battle steps come with the ships.
#include "field.h"

#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

TField::TField(int playerSide_) : playerSide(playerSide_) {
  // The informer is optional and is reset before the planets, ships and upgrades are built.
  if (informer) informer->ResetAll();
  planets = std::make_unique<TPlanets>();
  // The ships are constructed from the planets, so the planets must exist first.
  flyers = std::make_unique<TFlyers>(*planets);
  upgrades = std::make_unique<TUpgradesAll>();
}
TField::~TField() {
  if (informer) informer->Clear();
  // Released in reverse order of creation: the ships go before the planets they were built with.
  upgrades.reset();
  flyers.reset();
  planets.reset();
}
void TField::MoveShips() {}
void TField::ProcessEvents() { RecountPlanets(); }
void TField::RecountPlanets() {}
void TField::AdjustPlanetCount(int, bool) {}
void TField::CountBuilt(int, bool) {}
int TField::CountPayable(int) const { return 0; }
void TField::SpendShips(int, int) {}
void TField::KillShipsAt(int) {}
void TField::RegeneratePlanets(int) {}
void TField::DumpField(const std::string&) {}
void TField::RestoreFieldUpgrades(const std::string&) {}
