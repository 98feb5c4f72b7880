#pragma once
// The computer opponent: plays one side of the battle with the player's own
// means (flight orders and upgrades paid with ships), as a small state
// machine of behaviour modes; the scripted modes 5 to 7 run numbered stages.
#include <string>

#include "platform/runtime/Clock.h"

class TField;

class TDArtInt {
 public:
  // Behaviour modes.
  enum : int {
    kModeSpread = 1,
    kModeGather = 2,
    kModeBuild = 3,
    kModeWait = 4,
    kModeMobilize = 5,
    kModeScenarioBuild = 6,
    kModeScenarioAttack = 7,
  };
  // Results of Buy.
  enum : int { kBought = 0, kNoPlanet = -1, kHasIt = -2, kCannotPay = -3 };

  TDArtInt(int mode, int side, TField* field);
  virtual ~TDArtInt() = default;
  TDArtInt(const TDArtInt&) = delete;
  TDArtInt& operator=(const TDArtInt&) = delete;

  TField* field;
  int side;
  int delay = 0;
  int stepCount = 0;
  int gatherCount = 0;
  TDateTime wakeTime = 0;
  int mode;
  int nextMode = 1;
  int stage = 0;
  int cursor = -1;
  int period = 3;
  int stepPeriod = 1;
  int builtA = 0, builtB = 0, builtC = 0;

  // Once per frame tick while the battle is undecided: counts `delay` down
  // and dispatches every `period` ticks.
  void Tick();
  // Runs the behaviour of the current mode; modes 0 and 8 and above do
  // nothing.
  void Dispatch();

  // Mode 1, run when the spread mode acts. Default: the fleet trickles
  // outward, one own planet per action, to one of its five nearest planets.
  virtual void Spread();
  void Gather();
  void BuildFactories();
  void Wait();
  void Mobilize();
  void ScenarioBuild();
  void ScenarioAttack();

  // Queries over planet slots 0..50 in use.
  int NextOwnPlanet();
  int StrongestOwnPlanet() const;
  int StrongestPlayerPlanet() const;
  int QuietOwnPlanets() const;
  int PlanetWithout(int have, int missing) const;
  int NearPlanet(int planet) const;

  // Orders; no fuel and no range checks. Boss ships are never ordered.
  void SendAll(int from, int to);
  void SendUpTo50(int from, int to);
  void SendFromEach(int to);
  // 0 bought, -1 no planet, -2 the planet has the kind already, -3 too few
  // ships to pay. Every attempt at a planet is written to the log.
  int Buy(int planet, int kind);

 private:
  // The step gate every behaviour starts with: true when this dispatch acts.
  bool ReadyToAct();
  bool ValidOwn(int planet) const;
  int StrongestPlanetOf(int ofSide) const;
  // Orders up to `limit` ships (every ship counts, accepted or not); a
  // negative limit orders all.
  void SendShips(int from, int to, int limit);
  void Pause(int returnMode);
  // The scripted stages shared by modes 6 and 7.
  void Scenario(bool build);
  void FirstFactory(int thisMode);
  void LaterFactory(int thisMode, int have, int kind, int& built);
  void Capital(int thisMode, bool notice);
};

// Writes one line of the opponent's purchase log.
void WriteAiLogLine(const std::string& text);
