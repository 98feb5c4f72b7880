/*
 * Builds a heavy-firing boss on the base action loop by replacing its single shot with a volley of
 * random size.
 */
#include "upgradesFlyBossDestroyer.h"

#include "platform/runtime/Random.h"
#include "upgradeRules.h"

TUpgradeFlyBossDestroyer::TUpgradeFlyBossDestroyer() {
  kind = 77;
  shortName = "FlyBossDestroyer";
  caption = "Босс-разрушитель";
  upgrade_rules::Info(Say("Boss Destroyer Создан"));
}

void TUpgradeFlyBossDestroyer::Behave(TFlyers& ships, TPlanets& planets) { Regenerate(ships, planets, 1.0f); }

void TUpgradeFlyBossDestroyer::Equip(TFlyers& ships) { EquipWith(ships, 1000.0f, 100000.0f); }

int TUpgradeFlyBossDestroyer::VolleyShots(int r) {
  int shots = 3;
  // Both bonuses add up: a draw of 1 gives 10 shots, 5 gives 6 and 20 gives 3.
  if (r < 10) shots += 3;
  if (r == 1) shots += 4;
  return shots;
}

void TUpgradeFlyBossDestroyer::Attack(TFlyers& ships, TPlanets& planets) {
  const int shots = VolleyShots(rnd(30));
  // Each shot picks its target again, so one volley can spread over several ships.
  for (int i = 0; i < shots; ++i) Shoot(ships, planets);
}
