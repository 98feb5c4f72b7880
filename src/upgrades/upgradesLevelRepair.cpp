/*
 * Adds life to the player's damaged ships in passes 30 ticks apart. The first pass that finds
 * nothing to repair announces it, sets stage 1 and waits 500 ticks; the Act after that only marks
 * the rule finished.
 */
#include "upgradesLevelRepair.h"

#include "text/DInformer.h"
#include "world/flyers.h"

namespace {
constexpr int kDelay = 30;
constexpr int kLinger = 500;
constexpr float kRepairStep = 300.0f;
}  // namespace

TUpgradeLevelRepair::TUpgradeLevelRepair() {
  kind = 36;
  delay = kDelay;
  stage = 0;
  shortName = "LevelRepair";
  caption = "Ремонт всех союзных кораблей";
}

void TUpgradeLevelRepair::Act(TFlyers& ships, TPlanets&) {
  if (stage == 1) {
    finished = 1;
    return;
  }
  delay = kDelay;
  bool repaired = false;
  const int player = informer->playerSide;
  for (TFlyer& ship : ships.InUse()) {
    // A ship 700 below its maximum needs three passes and ends 200 above it.
    if (!ship.alive || ship.side != player || !(ship.lifeMax > ship.life)) continue;
    // Not capped: a ship may end above its maximum.
    ship.life += kRepairStep;
    repaired = true;
  }
  if (!repaired) {
    delay = kLinger;
    stage = 1;
    informer->AddInfo(Say("корабли на карте отремонтированы"));
  }
}
