/*
 * Sets up a boss that keeps the base targeting and single shot but trades power for a huge life
 * pool.
 */
#include "upgradesFlyBossFat.h"

#include "upgradeRules.h"

TUpgradeFlyBossFat::TUpgradeFlyBossFat() {
  kind = 74;
  shortName = "FlyBossFat";
  caption = "Босс с очень большим количеством жизни";
  upgrade_rules::Info(Say("Boss Fat Создан"));
}

void TUpgradeFlyBossFat::Behave(TFlyers& ships, TPlanets& planets) { Regenerate(ships, planets, 1.0f); }

void TUpgradeFlyBossFat::Equip(TFlyers& ships) { EquipWith(ships, 200.0f, 1000000.0f); }
