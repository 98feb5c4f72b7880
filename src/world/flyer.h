#pragma once
// One ship slot: base values and named bonus slots from which the totals are
// recomputed, movement state, fuel, the ring of its last attackers and the
// pending event for the field's event step.
#include <array>
#include <cstddef>
#include <cstdint>

struct TDFileRec;
class TPlanets;
class TPlanetRoster;

// Ring of the last ten ships that hit this one.
struct TAtackers {
  std::array<int, 10> ids{};
  int last = -1;
  TAtackers() { Clear(); }
  void Clear() {
    ids.fill(-1);
    last = -1;
  }
  void Add(int id) {
    last = last + 1 > 9 ? 0 : last + 1;
    ids[static_cast<std::size_t>(last)] = id;
  }
};

// Movement modes (`motion`).
enum : int { kMotionNone = 0, kMotionFlight = 1, kMotionSink = 2, kMotionOrbit = 3, kMotionDepart = 5, kMotionArrive = 6 };

class TFlyer {
 public:
  TFlyer();

  float power = 10.0f;
  float lifeBase = 100.0f;
  float shield = 100.0f;
  float speed = 1.0f;
  float orbitBase = 2.0f;
  float targetOrbit = 0.0f;
  std::uint8_t alive = 0;
  float life = 100.0f;
  float powerTotal = 0.0f;
  float powerPlanet = 0.0f, powerKiller1 = 0.0f, powerKiller2 = 0.0f;
  float lifeMax = 0.0f;
  float lifePlanet = 0.0f, lifeKiller1 = 0.0f, lifeKiller2 = 0.0f;
  float shieldTotal = 0.0f;
  float shieldPlanet = 0.0f, shieldBonus2 = 0.0f, shieldBonus3 = 0.0f, shieldBonus4 = 0.0f;
  float speedTotal = 0.0f;
  float speedPlanet = 0.0f, speedBonus2 = 0.0f, speedKiller1 = 0.0f, speedKiller2 = 0.0f;
  float orbitRadius = 0.0f;
  float orbitPlanet = 0.0f;
  float orbitShift = 0.0f;
  float orbitJitter = 0.0f;
  float posX = 0.0f, posY = 0.0f;
  float angle = 0.0f;
  int fuel = 0;
  int fuelMax = 170;
  float centerX = 200.0f, centerY = 200.0f;
  float targetX = 0.0f, targetY = 0.0f;
  int planet = -1;
  int targetPlanet = 0;
  int motion = kMotionSink;
  TAtackers attackers;
  int kills = 0;
  int side = 0;
  int event = 0;
  int slot = -1;
  int rank = -1;
  std::uint8_t boss = 0;
  // The per-planet lists of the store this ship lives in (not a game value):
  // Launch and PlaceAt report the ship's new planet to it, and Launch, PlaceAt,
  // Kill and ReadFrom report that the slot is in use.
  TPlanetRoster* roster = nullptr;
  // The orbit's power term (PowerTerm) for the power whose bits are kept
  // beside it: the logarithm is taken again only when `power` has changed
  // since the last orbit step (not a game value; always the term of `bits`).
  struct TPowerTerm {
    std::uint32_t bits;
    float term;
  };
  TPowerTerm powerTermOf{0, PowerTerm(0.0f)};

  // Makes this slot a new ship in orbit of the planet (event 3). A planet
  // number outside the list (a damaged file) leaves the slot as it is.
  void Launch(int planetIndex, int slotIndex, const TPlanets& planets);
  // One movement step by the ship's mode (here, so that the movement pass
  // over every slot inlines it).
  void Step() {
    if (!alive) return;
    if (motion == kMotionOrbit) {  // most ships, most of the time
      OrbitStep();
      return;
    }
    switch (motion) {
      case kMotionFlight:
        FlightStep();
        break;
      case kMotionSink:
        SinkStep();
        break;
      case kMotionDepart:
        DepartStep();
        break;
      case kMotionArrive:
        ArriveStep();
        break;
      default:
        break;
    }
  }
  void OrderFlight(int targetPlanetIndex, float targetOrbitOffset, float destX, float destY);
  // Moves the ship at once to another planet; an invalid planet is ignored.
  void PlaceAt(int planetIndex, const TPlanets& planets);
  void Destroyed();
  void Kill();
  float DistanceToCenter() const;
  // The ship belongs to the informer's player side.
  bool IsPlayers() const;

  void RecalcPower();
  void RecalcLife();
  void RecalcShield();
  void RecalcSpeed();
  void RecalcOrbit();
  void UpdateTotals();

  // The power term of the orbit radius: ln(power) in single precision, at
  // least 1.
  static float PowerTerm(float power);
  void OrbitStep();
  void SinkStep();
  void DepartStep();
  void FlightStep();
  void ArriveStep();

  void AddPower(float x) { power += x; }
  void AddLifeBase(float x) { lifeBase += x; }
  void SetLifeBase(float v) { lifeBase = v; }
  void AddShield(float x) { shield += x; }
  void AddSpeed(float x) { speed += x; }
  void SetSpeed(float v) { speed = v; }
  void AddPowerTotal(float x) { powerTotal += x; }
  void AddPowerPercent(float p) { powerTotal += powerTotal * p / 100.0f; }

  void WriteTo(TDFileRec& rec) const;
  void ReadFrom(const TDFileRec& rec);
};
