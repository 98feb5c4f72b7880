/*
 * Runs five goal conditions on one shared Act, with the differences held in constant trait tables.
 * Each step compares the informer's counter with lastValue and, when they differ, updates the goal
 * line, posts the difference and remembers the new count. The goal line is added under serial
 * while stage is 0, so it exists before the first update, and Restore has it added again.
 */
#include "upgradesVicFly.h"

#include <string>

#include "text/DInformer.h"
#include "upgradesVicSounds.h"

namespace {
constexpr int kGoalLife = 100;
constexpr int kGoalCounts = 0;
constexpr int kMessageLife = 100;
constexpr TColor kGreen = 0x8000;
constexpr TColor kRed = 255;

// The counter is named by a pointer to member, so one Act can read a different informer field for
// each condition.
constexpr TVicFlyTraits kCreated{&TDInformer::playerShipsBuilt, N_("создано кораблей : %s / %s "), 0,
                                 N_("создано кораблей : {1}"), kGreen, false, 30};
constexpr TVicFlyTraits kDestroyed{&TDInformer::playerShipsLost, N_("потеряно кораблей : %s / %s "), 1, N_("потери : {1}"),
                                   kGreen, false, 30};
constexpr TVicFlyTraits kCreatedW{&TDInformer::enemyShipsBuilt, N_("кораблей противника : %s / %s "), 0,
                                  N_("вражеские корабли : {1}"), kRed, false, 30};
constexpr TVicFlyTraits kDestroyedW{&TDInformer::enemyShipsLost, N_("уничтожено вражеских кораблей : %s / %s "), 0,
                                    N_("вражеские потери : {1}"), kGreen, true, 5};
constexpr TVicFlyTraits kJoined{&TDInformer::shipsJoined, N_("объединено кораблей : %s / %s "), 0,
                                N_("объединено кораблей : {1}"), kGreen, false, 30};
// The destroyed-enemies condition waits longer before its first step.
constexpr int kDestroyedWFirstDelay = 40;
constexpr int kOthersFirstDelay = 10;
}  // namespace

TUpgradeVicFlyCounter::TUpgradeVicFlyCounter(int kind_, const TVicFlyTraits& traits, const char* shortName_,
                                             const char* caption_)
    : traits_(traits) {
  kind = kind_;
  delay = kOthersFirstDelay;
  stage = 0;
  shortName = shortName_;
  caption = caption_;
}

void TUpgradeVicFlyCounter::Act(TFlyers&, TPlanets&) {
  delay = traits_.delay;
  if (stage == 0) {
    stage = 1;
    informer->AddGoal(param, serial, traits_.goalFormat, kGoalLife, kGoalCounts, traits_.inverted);
  }
  // With lastValue at 3 and the counter at 5, the goal line gets the full 5 and the message the
  // difference 2. A count still at 0 on the first step posts nothing.
  const int a = informer->*traits_.counter;
  if (a == lastValue) return;
  informer->UpdateGoal(serial, a);
  // Widened before subtracting, so that the difference of two distant int values cannot overflow.
  const long long difference = static_cast<long long>(a) - lastValue;
  informer->AddMessage(Say(traits_.changeMessage, difference), traits_.colour, kMessageLife);
  lastValue = a;
  if (traits_.sounds) PlayLastTargetsSound(a, param);
}

void TUpgradeVicFlyCounter::Restore() { stage = 0; }

void TUpgradeVicFlyCounter::SetValue(std::int32_t, std::int32_t value) { param = value == 0 ? 1 : value; }

TUpgradeVicFlyCreated::TUpgradeVicFlyCreated()
    : TUpgradeVicFlyCounter(22, kCreated, "VicFlyCreated", "Создано кораблей") {}
TUpgradeVicFlyDestroyed::TUpgradeVicFlyDestroyed()
    : TUpgradeVicFlyCounter(23, kDestroyed, "VicFlyDestroyed", "Потеряно кораблей") {}
TUpgradeVicFlyCreatedW::TUpgradeVicFlyCreatedW()
    : TUpgradeVicFlyCounter(24, kCreatedW, "VicFlyCreatedW", "Создано кораблей противника") {}
TUpgradeVicFlyDestroyedW::TUpgradeVicFlyDestroyedW()
    : TUpgradeVicFlyCounter(25, kDestroyedW, "VicFlyDestroyedW", "Уничтожено кораблей противника") {
  // Runs after the base constructor and replaces its delay of 10; from the first Act on, the
  // traits' delay of 5 applies.
  delay = kDestroyedWFirstDelay;
}
TUpgradeVicFlyJoined::TUpgradeVicFlyJoined()
    : TUpgradeVicFlyCounter(56, kJoined, "VicFlyJoined", "Объединено кораблей") {}
