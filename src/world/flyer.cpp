// Placeholder ship: replaced by the full movement code.
#include "flyer.h"

#include "campaign/DConstants.h"
#include "planets.h"

TFlyer::TFlyer() = default;
void TFlyer::Launch(int planetIndex, int slotIndex, const TPlanets& planets) {
  const TPlanet& p = planets[planetIndex];
  alive = 1;
  planet = planetIndex;
  side = p.side;
  posX = centerX = p.posX;
  posY = centerY = p.posY;
  slot = slotIndex;
  event = 3;
  motion = kMotionOrbit;
}
void TFlyer::Step() {}
void TFlyer::OrderFlight(int, float, float, float) {}
void TFlyer::PlaceAt(int, const TPlanets&) {}
void TFlyer::Destroyed() { Kill(); }
void TFlyer::Kill() {
  alive = 0;
  life = -1.0f;
  motion = kMotionNone;
  event = 2;
}
float TFlyer::DistanceToCenter() const { return 0.0f; }
void TFlyer::RecalcPower() {}
void TFlyer::RecalcLife() {}
void TFlyer::RecalcShield() {}
void TFlyer::RecalcSpeed() {}
void TFlyer::RecalcOrbit() {}
void TFlyer::UpdateTotals() {}
void TFlyer::OrbitStep() {}
void TFlyer::SinkStep() {}
void TFlyer::DepartStep() {}
void TFlyer::FlightStep() {}
void TFlyer::ArriveStep() {}
void TFlyer::WriteTo(TDFileRec&) const {}
void TFlyer::ReadFrom(const TDFileRec&) {}
