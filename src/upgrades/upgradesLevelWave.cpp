/*
 * Turns unused ship slots into a ring of attackers around a planet and orders them to fly in. Each
 * Act sends one wave, counts it and doubles `waveSize` for the next, until `waveTotal` is reached.
 * If too few slots are free, the wave is simply smaller.
 */
#include "upgradesLevelWave.h"

#include <cmath>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/MathUtil.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kFirstDelay = 100;
constexpr int kDelay = 400;
constexpr int kWaveSide = 2;
constexpr double kAppearDistance = 400.0;
constexpr double kCentreDistance = 420.0;
constexpr float kStartShift = 15.0f;
}  // namespace

TUpgradeLevelWave::TUpgradeLevelWave() {
  kind = 18;
  delay = kFirstDelay;
  stage = 0;
  shortName = "LevelWave";
  caption = "Волна врагов";
}

void TUpgradeLevelWave::Act(TFlyers& ships, TPlanets& planets) {
  delay = kDelay;
  const int w = wavePlanet;
  if (!TPlanets::ValidIndex(w) || waveSize < 0) {
    // Nowhere to send a wave to.
    finished = 1;
    return;
  }
  const TPlanet& target = planets[w];
  const double wx = target.posX;
  const double wy = target.posY;
  int i = 0;
  // `waveSize` is one less than the number of ships: 4 sends five, and doubled to 8 it sends nine.
  for (int slot = 0; slot < kFlyerCount && i <= waveSize; ++slot) {
    TFlyer& ship = ships[slot];
    if (ship.event != 0) continue;
    ship.Launch(w, slot, planets);
    ship.planet = w;
    ship.targetPlanet = w;
    ship.life = 100.0f;
    ship.side = kWaveSide;
    // `i` counts launched ships, not slots, so skipped slots leave no gap. With `waveSize` 3 the
    // ships stand at 0, 90, 180 and 270 degrees.
    const double a = i * 2.0 * kPi / (waveSize + 1);
    ship.angle = static_cast<float>(a);
    ship.posX = static_cast<float>(wx + DetSin(a) * kAppearDistance);
    ship.posY = static_cast<float>(wy + DetCos(a) * kAppearDistance);
    ship.centerX = static_cast<float>(wx + DetSin(a) * kCentreDistance);
    ship.centerY = static_cast<float>(wy + DetCos(a) * kCentreDistance);
    // Idle for a moment so that it takes the flight order.
    ship.event = 1;
    ship.OrderFlight(w, target.speed * 3.0f + 4.0f, target.posX, target.posY);
    ship.orbitShift = kStartShift;
    ship.DepartStep();
    // The flight order and departure step come first; then the ship is marked as being at no
    // planet.
    ship.planet = -1;
    ship.event = 3;
    ++i;
  }
  waveCount += 1;
  // The wave just sent is already counted, so a total of 3 sends three waves and a total of 0 or 1
  // sends one.
  if (waveCount < waveTotal)
    // No wave can outgrow the ship store; capping keeps the doubling finite.
    waveSize = waveSize >= kFlyerCount ? waveSize : waveSize * 2;
  else
    finished = 1;
}
