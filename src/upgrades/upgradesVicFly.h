#pragma once
// The count-based victory conditions: each follows one battle counter of the
// informer, keeps its goal line up to date, reports every change as one
// message with the difference, and the destroyed-enemies condition plays the
// last-targets sounds.
#include <cstdint>

#include "platform/canvas/Color.h"
#include "upgradeBase.h"

class TDInformer;

// What sets the five counter conditions apart.
struct TVicFlyTraits {
  int TDInformer::*counter;    // the informer counter followed
  const char* goalFormat;      // goal line, two "%s"
  std::uint8_t inverted;       // goal colours run the other way
  const char* changeMessage;   // {1}: the difference
  TColor colour;               // of the change message
  bool sounds;                 // plays the last-targets sounds
  int delay;                   // ticks between steps
};

class TUpgradeVicFlyCounter : public TUpgradeBase {
 public:
  // The informer counter value last reported; not saved, so the first step
  // after a load reports the whole count.
  std::int32_t lastValue = 0;

  // Runs every few ticks (the class's delay): adds the goal line on the
  // first step, then reports a changed counter. The five classes share it
  // and do not override it.
  void Act(TFlyers& ships, TPlanets& planets) override;
  // Runs after a load: shows the goal line again on the next step. The five
  // classes share it.
  void Restore() override;
  // No caller in the game: stores the goal, a goal of 0 becoming 1. The five
  // classes share it.
  void SetValue(std::int32_t which, std::int32_t value) override;

 protected:
  TUpgradeVicFlyCounter(int kind_, const TVicFlyTraits& traits, const char* shortName_, const char* caption_);

 private:
  const TVicFlyTraits& traits_;
};

// Ships built by the player (kind 22).
class TUpgradeVicFlyCreated : public TUpgradeVicFlyCounter {
 public:
  TUpgradeVicFlyCreated();
};
// The player's ships lost (kind 23).
class TUpgradeVicFlyDestroyed : public TUpgradeVicFlyCounter {
 public:
  TUpgradeVicFlyDestroyed();
};
// Ships built by the other sides (kind 24).
class TUpgradeVicFlyCreatedW : public TUpgradeVicFlyCounter {
 public:
  TUpgradeVicFlyCreatedW();
};
// Ships of the other sides destroyed (kind 25).
class TUpgradeVicFlyDestroyedW : public TUpgradeVicFlyCounter {
 public:
  TUpgradeVicFlyDestroyedW();
};
// Ships joined into others (kind 56).
class TUpgradeVicFlyJoined : public TUpgradeVicFlyCounter {
 public:
  TUpgradeVicFlyJoined();
};
