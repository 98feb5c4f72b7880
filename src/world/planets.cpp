/*
 * Builds the random planet field and answers questions about it by walking the fixed slots. The
 * constructor and Regenerate reset each slot and then place it with Randomise, in slot order,
 * because each position is checked against the slots before it. Slots are never removed: `exists`
 * marks those in use, and `count` is kept beside it by SetCount and RecountExisting.
 */
#include "planets.h"

#include <cmath>

#include "common/DConstants.h"
#include "common/sharedState.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

TPlanets::TPlanets() {
  count = 50;
  for (int i = 0; i < kPlanetCount; ++i) {
    items[static_cast<size_t>(i)].Reset(i);
    Randomise(i);
  }
}

void TPlanets::Randomise(int slot) {
  TPlanet& p = items[static_cast<size_t>(slot)];
  // Speed is 2.00 to 3.99; one time in four 1 to 6 is added, up to 9.99.
  p.speed = static_cast<float>(rnd(200) / 100.0 + 2);
  p.side = rnd(11) + 1;
  if (rnd(4) == 1) p.speed = p.speed + static_cast<float>(1 + rnd(6));
  // Draw positions until one keeps 100 units from every earlier planet and
  // lies within mutual jump range of at least one of them. The speeds of 2
  // and more make acceptance quick; the cap only guards against a pathological
  // world size.
  for (int attempt = 0; attempt < 1000000; ++attempt) {
    p.posX = static_cast<float>(rnd(worldWidth));
    p.posY = static_cast<float>(rnd(worldHeight));
    // The first planet has no earlier one to be near, so its first draw stands.
    bool accepted = (slot == 0);
    for (int j = 0; j < slot; ++j) {
      const TPlanet& q = items[static_cast<size_t>(j)];
      const double dx = static_cast<double>(p.posX) - q.posX;
      const double dy = static_cast<double>(p.posY) - q.posY;
      const double d = std::sqrt(dx * dx + dy * dy);
      // Being too close to one planet overrides a link already found to another, hence the reset
      // and the break.
      if (d < 100) {
        accepted = false;
        break;
      }
      // Reach is 100 units per unit of speed, and the slower planet sets the limit: speeds 2 and 5
      // link below 200 units.
      if (100.0 * p.speed > d && 100.0 * q.speed > d && d > 100) accepted = true;
    }
    if (accepted) return;
  }
}

void TPlanets::Regenerate(int n) {
  for (int i = 0; i < kPlanetCount; ++i) {
    items[static_cast<size_t>(i)].Reset(i);
    Randomise(i);
  }
  // Comes last because Reset puts every slot in use. All slots are drawn whatever `n` is, so the
  // same random sequence gives the same planets for each size.
  SetCount(n);
}

void TPlanets::SetCount(int n) {
  if (n > 50) n = 50;
  count = n;
  for (auto& p : items) p.exists = 1;
  // With n = 20 slots 0 to 19 stay in use; with 50 or more all slots do.
  if (n != 50)
    for (int i = (n < 0 ? 0 : n); i < kPlanetCount; ++i) items[static_cast<size_t>(i)].exists = 0;
}

void TPlanets::RecountExisting() {
  int c = 0;
  for (const auto& p : items)
    if (p.exists) ++c;
  count = c;
}

int TPlanets::CountPlayerPlanets() const {
  const int player = informer ? informer->playerSide : 1;
  int c = 0;
  for (const auto& p : items)
    if (p.exists && p.side == player) ++c;
  return c;
}

int TPlanets::FastestPlanetOf(int side) const {
  int best = -1;
  float bestSpeed = 0.0f;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = items[static_cast<size_t>(i)];
    // Planets without defenders are passed over. The strict comparison below keeps the lowest slot
    // among equal speeds.
    if (!p.exists || p.side != side || p.defenders <= 0) continue;
    if (p.speed > bestSpeed) {
      bestSpeed = p.speed;
      best = i;
    }
  }
  return best;
}

int TPlanets::PlanetAt(int mouseX, int mouseY, double scale, double viewX, double viewY) const {
  // Turns the mouse point into world units, with the screen centre at the view point. For a width
  // of 800, mouse 500, scale 2 and view 1000 this gives 1000 - (400 - 500) / 2 = 1050. The scale
  // must not be zero.
  const double wx = viewX - (screenWidth / 2.0 - mouseX) / scale;
  const double wy = viewY - (screenHeight / 2.0 - mouseY) / scale;
  int best = -1;
  double bestD = 30.0;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = items[static_cast<size_t>(i)];
    const double dx = p.posX - wx;
    const double dy = p.posY - wy;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

void TPlanets::WriteAll() const {
  TDFileRec rec;
  // Slots out of use are written as well, so the records keep slot order.
  for (const auto& p : items) {
    p.WriteTo(rec);
    WriteFileRec(rec);
  }
}

void TPlanets::Hash(TFnv64& h) const {
  for (const TPlanet& p : items) {
    h.AddInt(p.exists);
    h.AddInt(p.side);
    h.AddInt(p.defenders);
    h.AddInt(p.attackers);
    h.AddInt(p.visited);
    h.AddInt(p.capturable);
    h.AddFloat(p.posX);
    h.AddFloat(p.posY);
    h.AddFloat(p.speed);
    h.AddFloat(p.shipLife);
    h.AddFloat(p.shipPower);
    h.AddFloat(p.shipShield);
  }
}
