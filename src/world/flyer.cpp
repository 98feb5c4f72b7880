// A ship: its recomputed totals, its movement through orbit, departure,
// flight and arrival, and its record in the level and save files.
#include "flyer.h"

#include <bit>
#include <cmath>

#include "common/fileRanges.h"
#include "common/sharedState.h"
#include "planetRoster.h"
#include "planets.h"
#include "common/DConstants.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

namespace {
constexpr double kTwoPi = 2.0 * kPi;
// Orbit turn per tick for speed 1: 2 degrees / 3.5.
constexpr double kOrbitTurn = 0.034906585;
// Extra spin while spiralling out of orbit.
constexpr float kDepartSpin = 10.0f;

// Byte offsets of the ship record (kind 1).
enum : int {
  // WriteTo and ReadFrom share these positions. Moving one makes existing files read wrong values.
  kRecCenterXInt = 0,
  kRecCenterYInt = 4,
  kRecAlive = 12,
  kRecLife = 16,
  kRecLifeBase = 20,
  kRecPower = 24,
  kRecSpeed = 28,
  kRecShield = 32,
  kRecPosX = 36,
  kRecPosY = 40,
  kRecFuelMax = 44,
  kRecCenterX = 48,
  kRecCenterY = 52,
  kRecPlanet = 56,
  kRecTargetPlanet = 60,
  kRecMotion = 64,
  kRecKills = 68,
  kRecSide = 72,
  kRecTargetX = 76,
  kRecTargetY = 80,
  kRecOrbitBase = 84,
  kRecTargetOrbit = 88,
  kRecAngle = 92,
  kRecEvent = 96,
  kRecSlot = 100,
};
// Stored at byte 8 by WriteTo and compared with the record's kind by ReadFrom.
constexpr std::uint8_t kShipRecordKind = 1;
}  // namespace

TFlyer::TFlyer() { attackers.Clear(); }

// True implies that the informer exists, which is why code behind this test uses it without a
// check of its own.
bool TFlyer::IsPlayers() const { return informer != nullptr && informer->IsPlayerSide(side); }

void TFlyer::Launch(int planetIndex, int slotIndex, const TPlanets& planets) {
  if (!TPlanets::ValidIndex(planetIndex)) return;
  const TPlanet& p = planets[planetIndex];
  alive = 1;
  planet = planetIndex;
  side = p.side;
  lifeBase = p.shipLife;
  if (!IsPlayers() && informer) lifeBase = static_cast<float>(static_cast<double>(lifeBase) * informer->enemyLifeFactor);
  life = lifeBase;
  orbitBase = 2.0f;
  orbitPlanet = 0.0f;
  orbitShift = 0.0f;
  orbitJitter = static_cast<float>(rnd(10) / 10.0);
  centerX = posX = p.posX;
  centerY = posY = p.posY;
  angle = static_cast<float>(rnd() * kTwoPi);
  speed = static_cast<float>(rnd(200) / 100.0 + 2.0);
  if (rnd(2) == 1) speed = -speed;
  fuel = 0;
  fuelMax = 170 + (IsPlayers() ? informer->fuelBonus : 0);
  power = static_cast<float>(rnd(10) + 5);
  motion = kMotionOrbit;
  kills = 0;
  slot = slotIndex;
  event = 3;
  attackers.Clear();
  rank = -1;
  boss = 0;
  if (roster) {
    roster->InUse(*this);
    roster->Joined(*this, planetIndex);
  }
  // The event step's recompute replaces these by the percentages of
  // RecalcPower one tick later.
  if (IsPlayers()) {
    if (informer->bonusModernWeapon) AddPowerTotal(50.0f);
    if (informer->bonusFastShoot) AddPowerTotal(20.0f);
  }
}

void TFlyer::OrderFlight(int targetPlanetIndex, float targetOrbitOffset, float destX, float destY) {
  // Orders are taken only in event 1; in another state the call changes nothing.
  if (event != 1) return;
  event = 5;
  targetX = destX;
  targetY = destY;
  targetOrbit = targetOrbitOffset;
  targetPlanet = targetPlanetIndex;
  motion = kMotionDepart;
  // DepartStep widens the orbit from this 0, so a leftover shift would shorten the spiral.
  orbitShift = 0.0f;
  RecalcOrbit();
}

void TFlyer::PlaceAt(int planetIndex, const TPlanets& planets) {
  if (!TPlanets::ValidIndex(planetIndex)) return;
  const TPlanet& p = planets[planetIndex];
  planet = targetPlanet = planetIndex;
  event = 7;
  centerX = posX = p.posX;
  centerY = posY = p.posY;
  angle = static_cast<float>(rnd() * kTwoPi);
  if (roster) {
    roster->InUse(*this);
    roster->Joined(*this, planetIndex);
  }
}

void TFlyer::Destroyed() {
  if (informer) {
    if (boss) informer->bossesDestroyed += 1;
    informer->NoteSideShip(side, false);
    if (IsPlayers())
      informer->playerShipsLost += 1;
    else
      informer->enemyShipsLost += 1;
  }
  Kill();
  if (IsPlayers() && (informer->bonusLastBomb || informer->bonusSmartBomb)) event = -1;
}

void TFlyer::Kill() {
  alive = 0;
  life = -1.0f;
  motion = kMotionNone;
  event = 2;
  // Killing a free slot (a stale index) still gives it an event to clear.
  if (roster) roster->InUse(*this);
}

float TFlyer::DistanceToCenter() const {
  const double dx = static_cast<double>(centerX) - posX;
  const double dy = static_cast<double>(centerY) - posY;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void TFlyer::RecalcPower() {
  powerTotal = power + powerPlanet + powerKiller1 + powerKiller2;
  if (IsPlayers()) {
    // The percentages compound: a total of 100 becomes 150 and then 180.
    if (informer->bonusModernWeapon) AddPowerPercent(50.0f);
    if (informer->bonusFastShoot) AddPowerPercent(20.0f);
  }
  // Keeps the highest total seen, for ships of both sides.
  if (informer && powerTotal > informer->maxShipPower) informer->maxShipPower = powerTotal;
}

void TFlyer::RecalcLife() { lifeMax = lifeBase + lifePlanet + lifeKiller1 + lifeKiller2; }

void TFlyer::RecalcShield() { shieldTotal = shield + shieldPlanet + shieldBonus2 + shieldBonus3 + shieldBonus4; }

void TFlyer::RecalcSpeed() {
  speedTotal = speed + speedPlanet + speedBonus2 + speedKiller1 + speedKiller2;
  // Halves only the total; the movement steps below work with the base speed.
  if (boss) speedTotal /= 2.0f;
}

// A new ship with a jitter of 0.5 gets 2.0 + 0 + 0.5 + 0 = 2.5. Call this after changing a term,
// since OrbitStep reads the stored radius.
void TFlyer::RecalcOrbit() { orbitRadius = orbitBase + orbitPlanet + orbitJitter + orbitShift; }

void TFlyer::UpdateTotals() {
  RecalcPower();
  RecalcLife();
  RecalcShield();
  RecalcSpeed();
  RecalcOrbit();
}

float TFlyer::PowerTerm(float power) {
  const float k = static_cast<float>(DetLog(static_cast<double>(power)));
  return k >= 1.0f ? k : 1.0f;  // also for a power whose logarithm is not a number
}

void TFlyer::OrbitStep() {
  angle = static_cast<float>(angle + kOrbitTurn * speed / 3.5);
  if (fuel < fuelMax) fuel += rnd(3);
  // Only the upper wrap: a negative speed lets the angle run below 0.
  if (angle > kTwoPi) angle = static_cast<float>(angle - kTwoPi);
  // Stronger ships orbit farther out; the power term never drops below 3.
  const auto powerBits = std::bit_cast<std::uint32_t>(power);
  if (powerBits != powerTermOf.bits) powerTermOf = {powerBits, PowerTerm(power)};
  const double r = 3.0 * powerTermOf.term + orbitRadius;
  const TSinCos turn = DetSinCos(static_cast<double>(angle));
  posX = static_cast<float>(centerX + turn.sin * r);
  posY = static_cast<float>(centerY + turn.cos * r);
}

void TFlyer::SinkStep() {
  // From a radius of 2.6 the ninth step falls below 0.1 and ends the ship.
  orbitShift = static_cast<float>(orbitShift - 0.3);
  RecalcOrbit();
  if (orbitRadius < 0.1f) Kill();  // the price is paid
  OrbitStep();
  // Set after OrbitStep, which may have added fuel, so a sinking ship stays at 50.
  fuel = 50;
}

void TFlyer::DepartStep() {
  speed = speed >= 0.0f ? speed + kDepartSpin : speed - kDepartSpin;
  OrbitStep();
  speed = speed >= 0.0f ? speed - kDepartSpin : speed + kDepartSpin;

  if (orbitShift < 20.0f) {
    orbitShift += 1.5f;
    RecalcOrbit();
    return;
  }
  // Keep circling until the ship is on the side of the orbit that faces
  // the destination.
  const double dcx = static_cast<double>(targetX) - centerX, dcy = static_cast<double>(targetY) - centerY;
  const double dpx = static_cast<double>(targetX) - posX, dpy = static_cast<double>(targetY) - posY;
  const double dc = std::sqrt(dcx * dcx + dcy * dcy);
  const double dp = std::sqrt(dpx * dpx + dpy * dpy);
  if (dp + 6.0 >= dc) return;

  planet = -1;
  motion = kMotionFlight;
  fuel -= 120;
  // Aim at a point of the destination's outer spiral within 45 degrees of
  // the line back to the old planet.
  const double l = DetAtan2(static_cast<double>(centerX) - targetX, static_cast<double>(centerY) - targetY);
  const double m = rnd() * kPi / 2.0 + (l - kPi / 4.0);
  const double reach = static_cast<double>(targetOrbit) + orbitShift + orbitBase;
  const TSinCos aim = DetSinCos(m);
  centerX = static_cast<float>(targetX + aim.sin * reach);
  centerY = static_cast<float>(targetY + aim.cos * reach);
  RecalcOrbit();
  angle = static_cast<float>(m);
}

void TFlyer::FlightStep() {
  const double d = DistanceToCenter();
  const double s = std::fabs(static_cast<double>(speed));
  if (2.0 * s >= d) {
    motion = kMotionArrive;
    centerX = targetX;
    centerY = targetY;
    planet = targetPlanet;
    orbitPlanet = targetOrbit;
    RecalcOrbit();
    return;
  }
  const double step = 11.0 * s >= d ? 3.0 : 11.0;
  const double h = DetAtan2(static_cast<double>(centerY) - posY, static_cast<double>(centerX) - posX);
  const TSinCos heading = DetSinCos(h);
  posX = static_cast<float>(posX + step * heading.cos);
  posY = static_cast<float>(posY + step * heading.sin);
  if (DistanceToCenter() > d) {  // never overshoot the aim point
    posX = centerX;
    posY = centerY;
  }
}

void TFlyer::ArriveStep() {
  OrbitStep();
  // Unwinds the departure spiral: a shift of 21 takes 14 steps to reach 0, and the next step
  // settles the ship in orbit with event 6.
  if (orbitShift > 0.0f) {
    orbitShift -= 1.5f;
    RecalcOrbit();
  } else {
    motion = kMotionOrbit;
    event = 6;
    orbitShift = 0.0f;
    RecalcOrbit();
  }
}

// Fuel, boss, rank and the bonus slots are not part of the record, so ReadFrom leaves them as the
// slot had them.
void TFlyer::WriteTo(TDFileRec& rec) const {
  // Rounded copies of the centre; ReadFrom takes the float fields instead.
  rec.SetInt(kRecCenterXInt, nint(centerX));
  rec.SetInt(kRecCenterYInt, nint(centerY));
  rec.SetByte(8, kShipRecordKind);
  rec.SetByte(kRecAlive, alive);
  rec.SetFloat(kRecLife, life);
  rec.SetFloat(kRecLifeBase, lifeBase);
  rec.SetFloat(kRecPower, power);
  rec.SetFloat(kRecSpeed, speed);
  rec.SetFloat(kRecShield, shield);
  rec.SetFloat(kRecPosX, posX);
  rec.SetFloat(kRecPosY, posY);
  rec.SetInt(kRecFuelMax, fuelMax);
  rec.SetFloat(kRecCenterX, centerX);
  rec.SetFloat(kRecCenterY, centerY);
  rec.SetInt(kRecPlanet, planet);
  rec.SetInt(kRecTargetPlanet, targetPlanet);
  rec.SetInt(kRecMotion, motion);
  rec.SetInt(kRecKills, kills);
  rec.SetInt(kRecSide, side);
  rec.SetFloat(kRecTargetX, targetX);
  rec.SetFloat(kRecTargetY, targetY);
  rec.SetFloat(kRecOrbitBase, orbitBase);
  rec.SetFloat(kRecTargetOrbit, targetOrbit);
  rec.SetFloat(kRecAngle, angle);
  rec.SetInt(kRecEvent, event);
  rec.SetInt(kRecSlot, slot);
}

void TFlyer::ReadFrom(const TDFileRec& rec) {
  if (rec.Kind() != kShipRecordKind && informer) informer->AddInfo("loadError Fly");
  // Every value is brought into the range the battle and the drawing
  // compute with (common/fileRanges.h).
  using namespace fileRange;
  alive = rec.GetFlag(kRecAlive);
  life = rec.GetFloatIn(kRecLife, -1.0f, kStrength, 100.0f);
  lifeBase = rec.GetFloatIn(kRecLifeBase, 0.0f, kStrength, 100.0f);
  power = rec.GetFloatIn(kRecPower, 0.0f, kStrength, 10.0f);
  speed = rec.GetFloatIn(kRecSpeed, -kShipSpeed, kShipSpeed, 1.0f);
  shield = rec.GetFloatIn(kRecShield, kMinShield, kStrength, 100.0f);
  posX = rec.GetFloatIn(kRecPosX, -kCoordinate, kCoordinate, 0.0f);
  posY = rec.GetFloatIn(kRecPosY, -kCoordinate, kCoordinate, 0.0f);
  fuelMax = rec.GetIntIn(kRecFuelMax, 0, kCount);
  centerX = rec.GetFloatIn(kRecCenterX, -kCoordinate, kCoordinate, posX);
  centerY = rec.GetFloatIn(kRecCenterY, -kCoordinate, kCoordinate, posY);
  // Planet numbers from a file index the planet list: anything outside it
  // becomes "no planet" so that no later pass reads past the list.
  planet = rec.GetInt(kRecPlanet);
  if (!TPlanets::ValidIndex(planet)) planet = -1;
  targetPlanet = rec.GetInt(kRecTargetPlanet);
  if (!TPlanets::ValidIndex(targetPlanet)) targetPlanet = -1;
  motion = rec.GetInt(kRecMotion);
  kills = rec.GetIntIn(kRecKills, 0, kCount);
  // A side outside the battle's sides makes the ship neutral.
  side = rec.GetInt(kRecSide);
  if (!ValidSide(side)) side = 0;
  targetX = rec.GetFloatIn(kRecTargetX, -kCoordinate, kCoordinate, centerX);
  targetY = rec.GetFloatIn(kRecTargetY, -kCoordinate, kCoordinate, centerY);
  targetOrbit = rec.GetFloatIn(kRecTargetOrbit, 0.0f, kOrbit, 0.0f);
  // Only the direction matters: the angle is taken within one turn.
  const float a = rec.GetFloat(kRecAngle);
  angle = std::isfinite(a) ? static_cast<float>(std::fmod(static_cast<double>(a), kTwoPi)) : 0.0f;
  event = rec.GetInt(kRecEvent);
  slot = rec.GetInt(kRecSlot);
  if (roster) roster->InUse(*this);
  orbitBase = 2.0f;
  UpdateTotals();
}
