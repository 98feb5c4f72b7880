/*
 * Turns the travelling boss into a launcher of escorts. The inherited action loop still calls
 * Attack, whose Shoot is empty here, and then Behave, which travels first and afterwards counts
 * towards the next escort.
 */
#include "upgradesFlyBossCarrier.h"

#include "platform/runtime/Random.h"
#include "upgradeRules.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kSpawnActions = 11;
}

TUpgradeFlyBossCarrier::TUpgradeFlyBossCarrier() : TUpgradeFlyBossTravel(TQuiet{}) {
  kind = 76;
  spawnCount = 0;
  shortName = "FlyBossCarrier";
  caption = "Босс завоёвывающий планеты";
  upgrade_rules::Info(Say("Boss Carrier Создан"));
}

// With no call to FindTarget, `target` stays at -1.
void TUpgradeFlyBossCarrier::Shoot(TFlyers&, TPlanets&) {}

void TUpgradeFlyBossCarrier::Equip(TFlyers& ships) { EquipWith(ships, 500.0f, 100000.0f); }

void TUpgradeFlyBossCarrier::Behave(TFlyers& ships, TPlanets& planets) {
  TUpgradeFlyBossTravel::Behave(ships, planets);
  if (++spawnCount < kSpawnActions) return;
  // Reset before the draw, so a lost draw also waits eleven more actions. That gives about one
  // launch in 55 actions.
  spawnCount = 0;
  if (rnd(5) != 1) return;
  upgrade_rules::Info(Say("создание корабля"));
  LaunchEscort(ships, planets);
}

int TUpgradeFlyBossCarrier::LaunchEscort(TFlyers& ships, TPlanets& planets) {
  const TFlyer* boss = BossShip(ships);
  if (!boss || !TPlanets::ValidIndex(boss->planet)) return -1;
  const int side = boss->side;
  const int slot = ships.LaunchAt(boss->planet, planets);
  if (slot < 0) return -1;
  TFlyer& e = ships[slot];
  e.AddPower(200.0f);
  e.SetLifeBase(500.0f);
  e.SetSpeed(1.0f);
  e.event = 7;
  e.boss = 0;
  e.UpdateTotals();
  e.life = e.lifeMax;
  // LaunchAt is told only the planet, whose owner may differ from the boss, so the boss's side is
  // set explicitly.
  e.side = side;
  return slot;
}
