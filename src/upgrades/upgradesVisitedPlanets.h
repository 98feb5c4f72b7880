#pragma once
// The visit tracker of every battle: marks a planet visited as soon as a
// ship of the player comes within 40 units of it, and finishes once every
// one of the 51 slots is visited.
#include <vector>

#include "upgradeBase.h"

class TUpgradeVisitedPlanets : public TUpgradeBase {
 public:
  TUpgradeVisitedPlanets();

  void Act(TFlyers& ships, TPlanets& planets) override;

 private:
  struct TShipPlace {
    float x, y;
  };
  // Where the player's alive ships are, in slot order: gathered afresh at
  // each Act that has a planet left to look at (ships do not move while it
  // runs), so that the planets are compared with them and not with every
  // ship slot. Room for every slot is made with the rule. Not a saved value.
  std::vector<TShipPlace> playersShips_;
  void GatherPlayersShips(const TFlyers& ships, int player);
};
