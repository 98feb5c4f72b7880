#pragma once
#include "upgradeBase.h"

// Where the last transform search stopped (0 at program start, never saved).
extern int transformScanPos;

// The transform, bought at a planet: merges up to 50 idle ships of the
// planet's owner, wherever they are, into one, then ends.
class TUpgradeFlyTransform : public TUpgradeBase {
 public:
  TUpgradeFlyTransform();
  void Act(TFlyers& ships, TPlanets& planets) override;
};
