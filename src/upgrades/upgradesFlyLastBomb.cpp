/*
 * Turns a ship's death into area damage. The upgrade acts once, marks itself finished and hands
 * its damage formula to ExplodeShip, which runs HitVictim over the ships that share the bomb's
 * planet value, or its in-flight state, and then kills the bomb ship.
 */
#include "upgradesFlyLastBomb.h"

#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr float kMaxBombLife = 5.0f;

void HitVictim(const TFlyer& bomb, TFlyer& victim, float radius, TBombDamage damage, float playerDivisor) {
  if (!victim.alive || victim.event <= 0) return;
  const float d = upgrade_rules::ShipDistance(bomb, victim);
  if (d > radius) return;
  float amount = damage(bomb.powerTotal, d, victim.shieldTotal);
  if (upgrade_rules::IsPlayerSide(victim.side)) amount /= playerDivisor;
  victim.life -= amount;
  if (victim.life < 1.0f) victim.Destroyed();
}
}  // namespace

void ExplodeShip(int bomb, float radius, TBombDamage damage, float playerDivisor, TFlyers& ships) {
  if (!TFlyers::ValidIndex(bomb)) return;
  TFlyer& s = ships[bomb];
  if (s.life > kMaxBombLife) return;
  const int planet = s.planet;
  if (TPlanets::ValidIndex(planet)) {
    for (const int i : ships.roster.At(planet, ships)) {
      TFlyer& v = ships[i];
      if (v.planet == planet) HitVictim(s, v, radius, damage, playerDivisor);
    }
  } else {
    // A ship that died in flight hits the other ships in flight.
    for (int i = 0; i < kFlyerCount; ++i) {
      TFlyer& v = ships[i];
      if (v.planet == planet) HitVictim(s, v, radius, damage, playerDivisor);
    }
  }
  // Killed last, because the walks above still read its power and position.
  s.Kill();
}

TUpgradeFlyLastBomb::TUpgradeFlyLastBomb() {
  kind = 50;
  delay = 0;
  stage = 0;
  shortName = "FlyLastBomb";
  caption = "Неуправляемый взрыв корабля";
}

void TUpgradeFlyLastBomb::Act(TFlyers& ships, TPlanets&) {
  delay = 0;
  finished = 1;
  // With power 10, shield 100 and d = 1 the damage is 10 * 200 * 6 / 100 = 120, or 60 for a
  // player's ship. Radius 6 keeps the factor 7 - d at 1 or more.
  ExplodeShip(
      flyerIndex, 6.0f, [](float power, float d, float shield) { return power * 200.0f * (7.0f - d) / shield; },
      2.0f, ships);
}
