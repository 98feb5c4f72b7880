/*
 * Counts down in informer lines, one per call, with stage holding the number of calls made.
 */
#include "upgradesStarDestroyer.h"

#include <string>

#include "text/DInformer.h"

namespace {
constexpr int kDelay = 40;
constexpr int kLastStage = 9;
}  // namespace

TUpgradeStarDestroyer::TUpgradeStarDestroyer() {
  kind = 27;
  delay = kDelay;
  stage = 0;
  shortName = "StarDestroyer";
  caption = "Уничтожить всё живое в секторе";
}

void TUpgradeStarDestroyer::Act(TFlyers&, TPlanets&) {
  delay = kDelay;
  informer->AddInfo(std::to_string(kLastStage - stage) + ".....");
  stage += 1;
  // Stages 0 to 9 show 9 down to 0; the tenth call shows 0 and the bang together.
  if (stage > kLastStage) {
    informer->AddInfo(" BOOOOM ");
    stage = 0;
    finished = 1;
  }
}
