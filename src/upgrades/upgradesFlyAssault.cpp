#include "upgradesFlyAssault.h"

#include "common/sharedState.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "upgradeRules.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr float kFireRange = 16.0f;
constexpr float kFollowRange = 22.0f;
constexpr float kSearchStart = 100.0f;
constexpr float kAcquireRange = 14.0f;
constexpr int kImprovements = 5;
}  // namespace

TUpgradeFlyAssault::TUpgradeFlyAssault() {
  kind = 1;
  delay = rnd(10);
  // `stage` keeps the base's 20: the ticks a ship may follow its first target.
  shortName = "FlyAssault";
  caption = "Стрельба из всех орудий";
}

void TUpgradeFlyAssault::Restore() { target = -1; }

int TUpgradeFlyAssault::FindTarget(int shooter, int planet, TFlyers& ships) {
  // Read through the const store: reading takes no slot into use.
  const TFlyers& all = ships;
  const TFlyer& s = all[shooter];
  const int side = s.side;
  float best = kSearchStart;
  int chosen = -1;
  int improvements = 0;
  const std::span<const int> here = ships.roster.At(planet, ships);
  const std::size_t n = here.size();
  for (std::size_t k = 0; k < n; ++k) {
    const int i = here[k];
    const TFlyer& e = all[i];
    // The side first: most ships listed at a planet are of the shooter's.
    if (e.side == side || !e.alive || e.planet != planet) continue;
    const float d = upgrade_rules::ShipDistance(s, e);
    if (d < best) {
      best = d;
      chosen = i;
      if (++improvements >= kImprovements) break;
    }
  }
  return best <= kAcquireRange ? chosen : -1;
}

void TUpgradeFlyAssault::Act(TFlyers& ships, TPlanets& planets) {
  if (!TFlyers::ValidIndex(flyerIndex)) {
    upgrade_rules::Warning("-1 (FA error)");
    return;
  }
  TFlyer& s = ships[flyerIndex];
  if (!s.alive) {
    s.Kill();
    upgrade_rules::Warning("-2 (FA error)");
    return;
  }
  delay = 1 + rnd(10);

  // A target counts while it lives and is an enemy: its slot may have been
  // freed and given to a ship of the shooter's own side since it was picked.
  if (TFlyers::ValidIndex(target) && ships[target].alive && ships[target].side != s.side) {
    TFlyer& t = ships[target];
    const float d = upgrade_rules::ShipDistance(s, t);
    if (d < kFireRange) {
      const float damage = s.powerTotal * 55.0f / t.shieldTotal;
      t.life -= damage;
      if (damageMarkers) damageMarkers->AddHit(ships, planets, SideColor(t.side), nint(damage), flyerIndex, target);
      t.attackers.Add(flyerIndex);
    } else if (d < kFollowRange) {
      delay = 1;
      if (--stage < 1) {
        stage = 2;
        target = -1;
        delay = 2;
      }
    } else {
      target = -1;
    }
    if (target >= 0 && t.life < 1.0f) {
      t.Destroyed();
      param = target;
      request = 1;
    }
    return;
  }

  const int p = s.planet;
  if (!TPlanets::ValidIndex(p) || planets[p].attackers < 1) {
    delay = 20 + rnd(40);
    return;
  }
  target = FindTarget(flyerIndex, p, ships);
}
