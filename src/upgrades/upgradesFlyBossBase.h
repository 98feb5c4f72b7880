#pragma once
// Bosses: one very strong ship driven by an upgrade attached to the planet
// it was placed at. The upgrade launches and equips the ship, then every six
// ticks fires at the player's ships near that planet, reports its life now
// and then, and behaves after its class (regenerates, travels, launches
// escorts).
#include <cstdint>

#include "upgradeBase.h"

class TFlyer;

class TUpgradeFlyBossBase : public TUpgradeBase {
 public:
  TUpgradeFlyBossBase();

  std::int32_t target = -1;     // ship fired at last, -1 for none
  std::int32_t targetSide = 1;  // side whose ships the boss fires at

  // Drives the boss: the first action launches (when it has none) and
  // equips its ship; every later one attacks, may report the life share
  // and behaves.
  void Act(TFlyers& ships, TPlanets& planets) override;
  // After a load the first action equips the saved ship again.
  void Restore() override;
  // 1: the ship fired at last; 0 otherwise.
  std::int32_t GetValue(std::int32_t which) override;
  // 1: forgets the target.
  void SetValue(std::int32_t which, std::int32_t value) override;

  // Operations added by the bosses, in their fixed order.

  // Runs from Shoot, once per shot. Default: the nearest ship of
  // `targetSide` idle in orbit at the upgrade's planet within 20 of the boss
  // ship (the walk in slot order stops after the eleventh closer ship), -1
  // when none. The boss ship itself is never a target.
  virtual int FindTarget(TFlyers& ships, TPlanets& planets);
  // Runs from Attack, once per shot. Default: takes 150 life from the ship
  // FindTarget gives, marks the hit and destroys the ship below 0.
  virtual void Shoot(TFlyers& ships, TPlanets& planets);
  // Runs at the end of every action after the first. Default: regenerates
  // 30 life while the upgrade's planet has no attackers.
  virtual void Behave(TFlyers& ships, TPlanets& planets);
  // Runs at the start of every action after the first. Default: one Shoot.
  virtual void Attack(TFlyers& ships, TPlanets& planets);
  // Runs at the first action (also the first after a load), before the
  // totals are recomputed. Default: +300 power, +5000 base life, speed 1.
  virtual void Equip(TFlyers& ships);

  // The boss ship, or nullptr while the boss has none (the store was full
  // at its launch) or its ship has died.
  TFlyer* BossShip(TFlyers& ships) const;

 protected:
  // For the classes that announce themselves alone.
  struct TQuiet {};
  explicit TUpgradeFlyBossBase(TQuiet);

  // Adds `amount` life (and plays the regeneration sound) while the
  // upgrade's planet has no attackers and the ship is below its maximum.
  void Regenerate(TFlyers& ships, const TPlanets& planets, float amount);
  // Adds to power and base life and sets the speed of the boss ship.
  void EquipWith(TFlyers& ships, float power, float life);

 private:
  void Setup();
  // Launches the boss ship when needed and equips it; false while the boss
  // still has no ship (tried again at the next action).
  bool FirstAction(TFlyers& ships, TPlanets& planets);
};
