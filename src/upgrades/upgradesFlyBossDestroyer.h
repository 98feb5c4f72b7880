#pragma once
#include "upgradesFlyBossBase.h"

// The destroyer: fires volleys of three, six or ten shots per action.
class TUpgradeFlyBossDestroyer : public TUpgradeFlyBossBase {
 public:
  TUpgradeFlyBossDestroyer();
  // Regenerates 1 life while its planet has no attackers.
  void Behave(TFlyers& ships, TPlanets& planets) override;
  // One volley, its size drawn with rnd(30).
  void Attack(TFlyers& ships, TPlanets& planets) override;
  // +1000 power, +100000 base life, speed 1.
  void Equip(TFlyers& ships) override;

  // Shots of a volley for the draw r: 3, three more below 10, four more
  // at 1.
  static int VolleyShots(int r);
};
