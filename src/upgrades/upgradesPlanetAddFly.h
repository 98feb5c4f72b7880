#pragma once
#include "upgradeBase.h"

// One-time reinforcements bought at a planet: a batch of new ships for the
// planet's owner, each stronger than a factory ship. The four kinds differ
// only in the size of the batch and the extra values.
class TUpgradePlanetAddFlyBase : public TUpgradeBase {
 public:
  // Runs when the delay is out: the first time, launches the batch at the
  // planet for its owner (stopping when the store is full); afterwards it
  // only reloads the delay. The four kinds do not override it.
  void Act(TFlyers& ships, TPlanets& planets) override;

 protected:
  TUpgradePlanetAddFlyBase(int kindNumber, int ships, float life, float power, const char* name,
                           const char* captionText);

 private:
  int batch_;
  float life_;
  float power_;
};

// Kind 63: 51 ships, life + 50.
class TUpgradePlanetAddFly : public TUpgradePlanetAddFlyBase {
 public:
  TUpgradePlanetAddFly();
};

// Kind 64: 151 ships, life + 150.
class TUpgradePlanetAddFly2 : public TUpgradePlanetAddFlyBase {
 public:
  TUpgradePlanetAddFly2();
};

// Kind 65: 51 ships, life + 350, power + 50.
class TUpgradePlanetAddFlyElite : public TUpgradePlanetAddFlyBase {
 public:
  TUpgradePlanetAddFlyElite();
};

// Kind 66: 51 ships, life + 700, power + 150.
class TUpgradePlanetAddFlyElite2 : public TUpgradePlanetAddFlyBase {
 public:
  TUpgradePlanetAddFlyElite2();
};
