/*
 * Drives one computer-controlled side of a battle by giving flight orders and buying upgrades with
 * that side's ships. Frame ticks are thinned twice, first by the delay counter and then by a step
 * gate at the head of the behaviours, before the current mode acts. Behaviours pick planets
 * through the queries, act through the send and buy orders, and steer what follows by writing the
 * shared mode, nextMode and stage fields. Gathering and waiting are helper modes: they return to
 * whatever nextMode holds, so a caller sets that before entering them.
 */
#include "DArtInt.h"

#include <cmath>
#include <string>

#include "battle/field.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "text/DLogTech.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

// The factory, capital and merging kinds the opponent buys.
constexpr int kFactoryA = 4;
constexpr int kFactoryB = 13;
constexpr int kFactoryC = 14;
constexpr int kCapital = 21;
constexpr int kMerge50 = 55;

// TDateTime counts days, so a span in seconds is divided by the seconds in a day before it is
// added to GameNow().
constexpr TDateTime kTwoSeconds = 2.0 / kSecondsPerDay;

void Notice(const TWords& text) {
  if (informer) informer->AddInfo(text);
}

int PlayerSide() { return informer ? informer->playerSide : 1; }

}  // namespace

// The field is borrowed, not owned: the destructor leaves it alone, and methods that reach into it
// check for null first.
TDArtInt::TDArtInt(int mode_, int side_, TField* field_) : field(field_), side(side_), mode(mode_) {}

// With delay starting at 0 the first tick dispatches at once; with period 3 the next dispatches
// come on ticks 4, 7 and 10.
void TDArtInt::Tick() {
  delay -= 1;
  if (delay <= 0) {
    delay = period;
    Dispatch();
  }
}

// A behaviour may change mode while it runs; the new mode takes effect at the next dispatch.
void TDArtInt::Dispatch() {
  switch (mode) {
    case kModeSpread: Spread(); break;
    case kModeGather: Gather(); break;
    case kModeBuild: BuildFactories(); break;
    case kModeWait: Wait(); break;
    case kModeMobilize: Mobilize(); break;
    case kModeScenarioBuild: ScenarioBuild(); break;
    case kModeScenarioAttack: ScenarioAttack(); break;
    default: break;  // passive
  }
}

// With stepPeriod 1 every second call passes, so together with period 3 a behaviour acts once in
// six ticks (4, 10, 16). The counter is shared by all modes, so a mode just entered also waits its
// turn.
bool TDArtInt::ReadyToAct() {
  stepCount += 1;
  if (stepCount <= stepPeriod) return false;
  stepCount = 0;
  return true;
}

// --- queries ---

bool TDArtInt::ValidOwn(int planet) const {
  if (!field || !TPlanets::ValidIndex(planet)) return false;
  const TPlanet& p = (*field->planets)[planet];
  return p.exists && p.side == side;
}

// Resumes after the last slot visited, so repeated calls take the side's planets in rotation. If
// the side holds none, the loop ends after one full lap and still returns a slot, so the result
// alone does not prove ownership; SendShips filters ships by side.
int TDArtInt::NextOwnPlanet() {
  if (!field) return cursor;
  for (int i = 0; i < kPlanetCount; ++i) {
    cursor = cursor >= kPlanetHigh ? 0 : cursor + 1;
    if (ValidOwn(cursor)) break;
  }
  return cursor;
}

// Starting from 0 with a strict comparison means a planet without defenders is never chosen and
// the lower slot wins a tie. The result is -1 when there is no field or no planet qualifies.
int TDArtInt::StrongestPlanetOf(int ofSide) const {
  if (!field) return -1;
  int best = -1;
  int most = 0;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = (*field->planets)[i];
    if (!p.exists || p.side != ofSide) continue;
    if (p.defenders > most) {
      most = p.defenders;
      best = i;
    }
  }
  return best;
}

int TDArtInt::StrongestOwnPlanet() const { return StrongestPlanetOf(side); }

int TDArtInt::StrongestPlayerPlanet() const { return StrongestPlanetOf(PlayerSide()); }

int TDArtInt::QuietOwnPlanets() const {
  if (!field) return 0;
  int n = 0;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = (*field->planets)[i];
    if (p.exists && p.side == side && p.defenders > 0 && p.attackers <= 0) ++n;
  }
  return n;
}

// Returns the lowest own slot that has one kind but lacks the other. The -1 for no match can go
// straight to Buy, which answers kNoPlanet.
int TDArtInt::PlanetWithout(int have, int missing) const {
  if (!field) return -1;
  for (int i = 0; i < kPlanetCount; ++i) {
    if (!ValidOwn(i)) continue;
    if (field->upgrades->FindKindOfPlanet(have, i) >= 0 && field->upgrades->FindKindOfPlanet(missing, i) < 0) return i;
  }
  return -1;
}

int TDArtInt::NearPlanet(int planet) const {
  if (!field || !TPlanets::ValidIndex(planet)) return -1;
  const TPlanets& planets = *field->planets;
  // Rounded distances; slots not in use and planets beyond 1000 count as 1000.
  int d[kPlanetCount];
  for (int i = 0; i < kPlanetCount; ++i) {
    d[i] = 1000;
    if (!planets[i].exists) continue;
    const double dx = static_cast<double>(planets[i].posX) - planets[planet].posX;
    const double dy = static_cast<double>(planets[i].posY) - planets[planet].posY;
    const int r = nint(std::sqrt(dx * dx + dy * dy));
    if (r < 1000) d[i] = r;
  }
  // Five nearest, lower slot first on ties; slot 0 starts every search, so
  // it is the pick whenever nothing nearer is left.
  int picks[5];
  for (int& pick : picks) {
    int best = 0;
    for (int j = 1; j < kPlanetCount; ++j)
      if (d[j] > 0 && d[j] < d[best]) best = j;  // the planet itself is at 0
    pick = best;
    d[best] = 1000;
  }
  return picks[rnd(5)];
}

// --- orders ---

void TDArtInt::SendShips(int from, int to, int limit) {
  if (!field || to == -1 || to == from || !TPlanets::ValidIndex(to) || !TPlanets::ValidIndex(from)) return;
  const TPlanet& dest = (*field->planets)[to];
  const float orbit = 3.0f * dest.speed + 4.0f;
  TFlyers& ships = *field->flyers;
  int given = 0;
  for (int i = 0; i < ships.InUseEnd(); ++i) {
    TFlyer& f = ships[i];
    if (f.event == 0 || f.planet != from || f.side != side || f.boss) continue;
    // The limit counts ships addressed, not ships that leave: with a limit of 50, if 30 of the
    // first 50 matching ships are busy, only 20 take the order.
    if (limit >= 0 && given >= limit) return;
    f.OrderFlight(to, orbit, dest.posX, dest.posY);  // only idle ships take it
    ++given;
  }
}

void TDArtInt::SendAll(int from, int to) { SendShips(from, to, -1); }

void TDArtInt::SendUpTo50(int from, int to) { SendShips(from, to, 50); }

// The target may be one of the side's own planets; its own ships stay, because SendShips refuses a
// flight from a planet to itself.
void TDArtInt::SendFromEach(int to) {
  if (!field) return;
  for (int i = 0; i < kPlanetCount; ++i)
    if (ValidOwn(i) && (*field->planets)[i].defenders > 0) SendAll(i, to);
}

int TDArtInt::Buy(int planet, int kind) {
  if (!field || !TPlanets::ValidIndex(planet)) {
    Notice(Say("ошибка АИ. значение -1 "));
    return kNoPlanet;
  }
  WriteAiLogLine(std::to_string(planet) + " " + std::to_string(kind));
  TUpgradesAll& registry = *field->upgrades;
  // Ownership is tested before the price, so a kind already present gives kHasIt even when the
  // planet could not pay for it.
  if (registry.FindKindOfPlanet(kind, planet) >= 0) return kHasIt;
  const int cost = kind >= 0 && kind <= kCatalogueHigh ? UpgradeCatalogue[static_cast<size_t>(kind)].shipCost : 0;
  // Having exactly the price is enough. A kind outside the catalogue costs 0 and so passes this
  // test.
  if ((*field->planets)[planet].defenders < cost) return kCannotPay;
  if (cost > 0) field->SpendShips(planet, cost);
  registry.CreateUpgrade(kind, -1, planet);
  return kBought;
}

// --- behaviours ---

void TDArtInt::Pause(int returnMode) {
  mode = kModeWait;
  nextMode = returnMode;
}

void TDArtInt::Spread() {
  if (!ReadyToAct() || !field) return;
  const int p = NextOwnPlanet();
  if (!TPlanets::ValidIndex(p)) return;
  const TPlanet& planet = (*field->planets)[p];
  if (planet.defenders > 0 && planet.attackers < 1) SendAll(p, NearPlanet(p));
}

void TDArtInt::Gather() {
  if (!ReadyToAct() || !field) return;
  const int p = NextOwnPlanet();
  if (!TPlanets::ValidIndex(p)) return;
  const TPlanet& planet = (*field->planets)[p];
  if (!(planet.defenders > 0 && planet.attackers < 1)) return;
  const int s = StrongestOwnPlanet();
  if (s >= 0 && s != p) SendAll(p, s);
  // Only turns on a planet that has defenders and no attackers are counted. The mode ends on the
  // eleventh such turn, or sooner when fewer than two quiet planets remain.
  gatherCount += 1;
  if (gatherCount > 10 || QuietOwnPlanets() < 2) {
    gatherCount = 0;
    mode = nextMode;
  }
}

void TDArtInt::BuildFactories() {
  if (!ReadyToAct()) return;
  const int p = StrongestOwnPlanet();
  if (p == -1) return;
  // Each later factory is tried only once the planet has the one before it, so a single step buys
  // at most one.
  int r = Buy(p, kFactoryA);
  if (r == kHasIt) r = Buy(p, kFactoryB);
  if (r == kHasIt) r = Buy(p, kFactoryC);
  // Two of the three draws treat a missing payment as nothing to buy and send the ships to a near
  // planet; the third switches to gathering, which then returns here.
  if (r == kCannotPay && rnd(3) != 1) r = kHasIt;
  if (r == kHasIt) SendAll(p, NearPlanet(p));
  if (r == kCannotPay) {
    mode = kModeGather;
    nextMode = kModeBuild;
  }
}

void TDArtInt::Wait() {
  if (!ReadyToAct()) return;
  if (GameNow() > wakeTime) mode = nextMode;
}

void TDArtInt::Mobilize() {
  if (!ReadyToAct()) return;
  stage += 1;
  const int s = stage;
  // Four waits of two seconds come first, then one gathering, then an attack at each of steps 6 to
  // 50; after that the mode does nothing.
  if (s >= 1 && s <= 4) {
    mode = kModeWait;
    nextMode = kModeMobilize;
    wakeTime = GameNow() + kTwoSeconds;
    Notice(Say("Мобилизация ... "));
  } else if (s == 5) {
    mode = kModeGather;
    nextMode = kModeMobilize;
    Notice(Say("сбор кораблей"));
  } else if (s >= 6 && s <= 50) {
    SendAll(StrongestOwnPlanet(), StrongestPlayerPlanet());
  }
}

void TDArtInt::ScenarioBuild() { Scenario(true); }

void TDArtInt::ScenarioAttack() { Scenario(false); }

// Scenario has already advanced stage, so lowering it by one repeats this stage at the next step,
// until five are bought. When payment fails stage stays put, and the script goes on to stage 7
// after gathering.
void TDArtInt::FirstFactory(int thisMode) {
  if (builtA >= 5) return;
  const int p = StrongestOwnPlanet();
  if (p == -1) {
    // With nothing built yet, stage becomes 8 and the next acting step runs stage 9, skipping the
    // later factories.
    if (builtA > 0)
      Pause(thisMode);
    else
      stage = 8;
    return;
  }
  const int r = Buy(p, kFactoryA);
  if (r == kBought) {
    builtA += 1;
    stage -= 1;
  } else if (r == kHasIt) {
    stage -= 1;
    SendFromEach(NearPlanet(p));
  } else if (r == kCannotPay) {
    mode = kModeGather;
    nextMode = thisMode;
    builtA -= 1;
  }
}

void TDArtInt::LaterFactory(int thisMode, int have, int kind, int& built) {
  if (built >= 5) return;
  // Stepping back before the purchase repeats the stage whatever Buy answers; only the fifth
  // factory, counted through the reference, lets the script move on.
  stage -= 1;
  const int p = PlanetWithout(have, kind);
  const int r = Buy(p, kind);
  if (r == kBought) {
    built += 1;
  } else if (r == kHasIt) {
    SendFromEach(NearPlanet(p));
    Pause(thisMode);
  } else if (r == kCannotPay) {
    SendFromEach(p);
    Pause(thisMode);
  }
}

void TDArtInt::Capital(int thisMode, bool notice) {
  const int p = field ? field->planets->FastestPlanetOf(side) : -1;
  const int r = Buy(p, kCapital);
  if (r == kCannotPay) {
    // The other planets' ships are collected at the chosen planet, and the same stage tries again
    // after the pause.
    SendFromEach(p);
    stage -= 1;
    Pause(thisMode);
  } else if (notice && r != kNoPlanet) {
    // Without any planet holding ships nothing was founded.
    Notice(Say("АИ основал столицу"));
  }
}

void TDArtInt::Scenario(bool build) {
  if (!ReadyToAct()) return;
  const int thisMode = build ? kModeScenarioBuild : kModeScenarioAttack;
  // Advancing before the switch means a stage that sets a number is followed by the next one: 9
  // leads to 10.
  stage += 1;
  const int s = stage;
  if (s == 0 || s == 1) {
    builtA = builtB = builtC = 0;
    return;
  }
  switch (s) {
    case 6: FirstFactory(thisMode); break;
    case 7: LaterFactory(thisMode, kFactoryA, kFactoryB, builtB); break;
    case 8:
      if (build)
        LaterFactory(thisMode, kFactoryB, kFactoryC, builtC);
      else
        Pause(thisMode);
      break;
    case 9:
      if (build)
        Pause(thisMode);
      else
        Capital(thisMode, false);
      break;
    case 10:
      if (build) {
        Capital(thisMode, true);
      } else {
        SendFromEach(StrongestOwnPlanet());
        Pause(thisMode);
      }
      break;
    case 11:
      if (build) {
        // Merging: this stage repeats for good.
        stage -= 1;
        // A null field also yields -1 here, so the check below guards the planet access too.
        const int p = StrongestOwnPlanet();
        if (p == -1) break;  // no planet with ships left: nothing this time
        if ((*field->planets)[p].defenders < 200)
          SendFromEach(p);
        else if (Buy(p, kMerge50) == kCannotPay) {
          SendFromEach(p);
          Pause(thisMode);
        }
      } else {
        Pause(thisMode);
      }
      break;
    case 14:
      if (!build) {
        // Attack, then round again from stage 10.
        stage = 9;
        const int p = StrongestOwnPlanet();
        if (p == -1) break;  // no planet with ships left: nothing this time
        // Below 100 defenders this round passes without an attack, and the script still returns to
        // stage 10 to collect ships again.
        if ((*field->planets)[p].defenders >= 100) {
          SendUpTo50(p, StrongestPlayerPlanet());
          Notice(Say("атака игрока"));
        }
      }
      break;
    default: break;  // 2..5, 12, 13 and beyond: nothing
  }
}

void WriteAiLogLine(const std::string& text) {
  if (logFile) logFile->WriteLine(text);
}
