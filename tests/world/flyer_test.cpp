// Ship movement, recomputation, death and the ship record.
#include <cmath>
#include <cstring>

#include "common/DConstants.h"
#include "platform/runtime/MathUtil.h"
#include "world_fixture.h"

namespace {
constexpr double kTurn = 0.034906585;  // orbit turn per tick at speed 1, times 3.5

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }
}  // namespace

using FlyerTest = WorldTest;

// One jump from planet 0 (500,500) to planet 1 (800,500), followed tick by
// tick through every movement mode and the events at the destination.
TEST_F(FlyerTest, WholeJumpTickByTick) {
  const int s = IdleShipAt(0);
  TFlyer& f = ship(s);
  ASSERT_EQ(f.event, 1);
  f.speed = 2.5f;
  f.power = 10.0f;
  f.fuel = 200;  // above fuelMax: no fuel is gained on the way
  f.orbitJitter = 0.5f;
  // After the 14 spiral ticks the ship points straight away from planet 1,
  // so it has to circle on before it may leave.
  f.angle = static_cast<float>(1.5 * kPi - 14 * kTurn * 12.5 / 3.5);
  f.UpdateTotals();
  const TPlanet& dest = planets()[1];
  const float destOrbit = 3 * dest.speed + 4;
  f.OrderFlight(1, destOrbit, dest.posX, dest.posY);
  EXPECT_EQ(f.event, 5);
  EXPECT_EQ(f.motion, kMotionDepart);

  // Departure spiral: 1.5 per tick, 21 after 14 ticks, spinning at speed + 10.
  for (int tick = 1; tick <= 14; ++tick) {
    const float angleBefore = f.angle;
    Tick();
    ASSERT_EQ(f.motion, kMotionDepart) << tick;
    EXPECT_FLOAT_EQ(f.orbitShift, 1.5f * tick);
    EXPECT_FLOAT_EQ(f.orbitRadius, 2.0f + 0.5f + 1.5f * tick);
    EXPECT_NEAR(f.angle - angleBefore, kTurn * 12.5 / 3.5, 1e-6);
    EXPECT_FLOAT_EQ(f.speed, 2.5f);  // the extra spin is taken back
    EXPECT_EQ(f.planet, 0);
    EXPECT_EQ(f.event, 4);  // 5 became 4 in the first event step
  }
  EXPECT_EQ(planets()[0].defenders, 1);  // still counted at home until it leaves

  // Waiting: circle on while the ship is not at least 6 closer to the
  // destination than its planet's centre is.
  const double dc = Dist(dest.posX, dest.posY, 500, 500);
  int waitTicks = 0;
  while (f.motion == kMotionDepart) {
    ASSERT_GE(Dist(dest.posX, dest.posY, f.posX, f.posY) + 6, dc);
    Tick();
    ASSERT_LT(++waitTicks, 200);
  }
  EXPECT_GT(waitTicks, 1);
  // The tick of leaving.
  EXPECT_LT(Dist(dest.posX, dest.posY, f.posX, f.posY) + 6, dc);
  EXPECT_EQ(f.motion, kMotionFlight);
  EXPECT_EQ(f.planet, -1);
  EXPECT_EQ(f.fuel, 80);
  EXPECT_EQ(planets()[0].defenders, 0);
  // The aim point lies on the destination's outer spiral, within 45 degrees
  // of the line back to the old planet.
  const double reach = destOrbit + 21.0 + 2.0;
  EXPECT_NEAR(Dist(f.centerX, f.centerY, dest.posX, dest.posY), reach, 1e-3);
  const double back = std::atan2(500.0 - dest.posX, 500.0 - dest.posY);
  EXPECT_GE(f.angle, back - kPi / 4 - 1e-6);
  EXPECT_LE(f.angle, back + kPi / 4 + 1e-6);
  const float aimX = f.centerX, aimY = f.centerY;

  // Flight: 11 per tick, 3 within 11 x |speed|, never past the aim point,
  // until it is within 2 x |speed|.
  int longSteps = 0, shortSteps = 0, flightTicks = 0;
  while (f.motion == kMotionFlight) {
    const double before = Dist(f.posX, f.posY, aimX, aimY);
    const float x0 = f.posX, y0 = f.posY;
    field->MoveShips();
    const double moved = Dist(f.posX, f.posY, x0, y0);
    const double after = Dist(f.posX, f.posY, aimX, aimY);
    if (f.motion == kMotionFlight) {
      EXPECT_LE(after, before);
      if (before > 11 * 2.5) {
        EXPECT_NEAR(moved, 11.0, 1e-3);
        ++longSteps;
      } else {
        EXPECT_NEAR(moved, 3.0, 1e-3);
        ++shortSteps;
      }
    } else {
      EXPECT_LE(before, 2 * 2.5);  // arrival: within 2 x |speed|
      EXPECT_EQ(moved, 0.0);
    }
    field->ProcessEvents();
    EXPECT_EQ(f.event, 4);
    ASSERT_LT(++flightTicks, 100);
  }
  EXPECT_GT(longSteps, 15);
  EXPECT_GE(shortSteps, 4);
  EXPECT_EQ(f.motion, kMotionArrive);
  EXPECT_EQ(f.planet, 1);
  EXPECT_FLOAT_EQ(f.centerX, dest.posX);
  EXPECT_FLOAT_EQ(f.centerY, dest.posY);
  EXPECT_FLOAT_EQ(f.orbitPlanet, destOrbit);
  EXPECT_FLOAT_EQ(f.orbitRadius, 2.0f + destOrbit + 0.5f + 21.0f);
  EXPECT_EQ(planets()[1].attackers, 1);  // planet 1 is of side 2

  // Spiral in: 1.5 per tick back to 0, then orbit with event 6.
  for (int tick = 1; tick <= 14; ++tick) {
    Tick();
    ASSERT_EQ(f.motion, kMotionArrive);
    EXPECT_FLOAT_EQ(f.orbitShift, 21.0f - 1.5f * tick);
  }
  field->MoveShips();
  EXPECT_EQ(f.motion, kMotionOrbit);
  EXPECT_EQ(f.event, 6);
  EXPECT_FLOAT_EQ(f.orbitRadius, 2.0f + destOrbit + 0.5f);
  field->ProcessEvents();
  EXPECT_EQ(f.event, 7);
  Tick();
  EXPECT_EQ(f.event, 1);
}

// Orbit geometry: the angle step, the position and the power term with its
// floor of 3 below power e.
TEST_F(FlyerTest, OrbitStepPlacesShipByPowerTerm) {
  struct Case {
    float power;
    double powerTerm;
  };
  const Case cases[] = {
      {10.0f, 3.0 * std::log(10.0)},
      {20.0f, 3.0 * std::log(20.0)},
      {2.7f, 3.0},  // just below e
      {1.0f, 3.0},
      {0.0f, 3.0},   // ln 0 is minus infinity
      {-5.0f, 3.0},  // not a number
  };
  for (const Case& c : cases) {
    TFlyer f;
    f.power = c.power;
    f.speed = 3.5f;
    f.angle = 1.0f;
    f.centerX = 100.0f;
    f.centerY = 200.0f;
    f.orbitJitter = 0.5f;
    f.fuel = 170;
    f.RecalcOrbit();
    f.OrbitStep();
    const double a = static_cast<float>(1.0 + kTurn);
    const double r = c.powerTerm + 2.5;
    EXPECT_FLOAT_EQ(f.angle, static_cast<float>(1.0 + kTurn)) << c.power;
    EXPECT_NEAR(f.posX, 100.0 + std::sin(a) * r, 1e-4) << c.power;
    EXPECT_NEAR(f.posY, 200.0 + std::cos(a) * r, 1e-4) << c.power;
    EXPECT_EQ(f.fuel, 170);
  }
}

TEST_F(FlyerTest, OrbitAngleWrapsOnlyUpward) {
  TFlyer up;
  up.speed = 3.5f;
  up.angle = static_cast<float>(2 * kPi - 0.01);
  up.OrbitStep();
  EXPECT_NEAR(up.angle, 0.034906585 - 0.01, 1e-6);

  TFlyer down;
  down.speed = -3.5f;
  down.angle = 0.01f;
  down.OrbitStep();
  EXPECT_NEAR(down.angle, 0.01 - 0.034906585, 1e-6);
  for (int i = 0; i < 300; ++i) down.OrbitStep();
  EXPECT_LT(down.angle, -10.0f);  // runs on below zero
}

TEST_F(FlyerTest, OrbitGainsZeroToTwoFuelUpToTheCeiling) {
  TFlyer f;
  f.fuel = 0;
  f.fuelMax = 100;
  int gains[3] = {0, 0, 0};
  for (int i = 0; i < 300 && f.fuel < f.fuelMax; ++i) {
    const int before = f.fuel;
    f.OrbitStep();
    const int gain = f.fuel - before;
    ASSERT_GE(gain, 0);
    ASSERT_LE(gain, 2);
    gains[gain] += 1;
  }
  EXPECT_GT(gains[0], 0);
  EXPECT_GT(gains[1], 0);
  EXPECT_GT(gains[2], 0);
  EXPECT_GE(f.fuel, 100);
  const int full = f.fuel;
  for (int i = 0; i < 20; ++i) f.OrbitStep();
  EXPECT_EQ(f.fuel, full);
}

// A spent ship spirals in by 0.3 per tick with fuel 50, dies once its orbit
// radius is below 0.1 and then stays where it was.
TEST_F(FlyerTest, SinkingShipDiesWithFuel50AndStays) {
  const int s = IdleShipAt(0);
  TFlyer& f = ship(s);
  f.orbitJitter = 0.0f;
  f.fuel = 170;
  f.UpdateTotals();
  field->SpendShips(0, 1);
  ASSERT_EQ(f.motion, kMotionSink);
  ASSERT_EQ(f.event, 12);
  for (int tick = 1; tick <= 6; ++tick) {
    Tick();
    ASSERT_TRUE(f.alive) << tick;
    EXPECT_EQ(f.fuel, 50);
    EXPECT_EQ(f.event, 12);
    EXPECT_NEAR(f.orbitRadius, 2.0 - 0.3 * tick, 1e-5);
  }
  field->MoveShips();
  EXPECT_FALSE(f.alive);
  EXPECT_EQ(f.event, 2);
  EXPECT_EQ(f.motion, kMotionNone);
  EXPECT_FLOAT_EQ(f.life, -1.0f);
  EXPECT_EQ(f.fuel, 50);
  const float x = f.posX, y = f.posY;
  const int lost = informer->playerShipsLost + informer->enemyShipsLost;
  field->ProcessEvents();
  EXPECT_EQ(f.event, 0);
  field->MoveShips();
  EXPECT_EQ(f.posX, x);
  EXPECT_EQ(f.posY, y);
  EXPECT_EQ(informer->playerShipsLost + informer->enemyShipsLost, lost);  // a price, not a loss
}

// Speed 0: no turn in orbit, a spin of 10 while departing, 11 per tick in
// flight, arrival in the tick after landing on the aim point.
TEST_F(FlyerTest, SpeedZeroShip) {
  const int s = IdleShipAt(0);
  TFlyer& f = ship(s);
  f.speed = 0.0f;
  const float a0 = f.angle;
  Tick();
  EXPECT_EQ(f.angle, a0);

  f.angle = static_cast<float>(kPi / 2);  // facing planet 1 from the start
  f.OrderFlight(1, 13.0f, planets()[1].posX, planets()[1].posY);
  Tick();
  EXPECT_NEAR(f.angle, kPi / 2 + kTurn * 10 / 3.5, 1e-6);
  EXPECT_EQ(f.speed, 0.0f);
  int ticks = 0;
  while (f.motion == kMotionDepart && ticks < 200) Tick(), ++ticks;
  ASSERT_EQ(f.motion, kMotionFlight);
  const float aimX = f.centerX, aimY = f.centerY;
  bool landed = false;
  while (f.motion == kMotionFlight && ticks < 400) {
    const float x0 = f.posX, y0 = f.posY;
    const bool wasOnAim = (x0 == aimX && y0 == aimY);
    Tick();
    ++ticks;
    if (wasOnAim) {
      EXPECT_EQ(f.motion, kMotionArrive);
      landed = true;
    } else if (f.posX == aimX && f.posY == aimY) {
      EXPECT_LE(Dist(x0, y0, aimX, aimY), 11.0 + 1e-3);  // the last step lands on the aim point
    } else {
      EXPECT_NEAR(Dist(f.posX, f.posY, x0, y0), 11.0, 1e-3);
    }
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(f.planet, 1);
}

// The departure takes 120 fuel whatever is left.
TEST_F(FlyerTest, FuelMayFallBelowZero) {
  const int s = IdleShipAt(0);
  TFlyer& f = ship(s);
  f.fuel = 50;
  f.fuelMax = 0;  // no fuel gained while spiralling out
  f.OrderFlight(1, 13.0f, planets()[1].posX, planets()[1].posY);
  for (int i = 0; i < 200 && f.motion == kMotionDepart; ++i) field->MoveShips();
  ASSERT_EQ(f.motion, kMotionFlight);
  EXPECT_EQ(f.fuel, -70);
}

TEST_F(FlyerTest, OrderFlightOnlyWhenIdle) {
  const int s = ships().LaunchAt(0, planets());
  TFlyer& f = ship(s);
  for (int ev : {3, 4, 7, 12, 0}) {
    f.event = ev;
    f.OrderFlight(1, 13.0f, 800, 500);
    EXPECT_EQ(f.event, ev);
    EXPECT_EQ(f.motion, kMotionOrbit);
  }
  f.event = 1;
  f.orbitShift = 4.0f;
  f.OrderFlight(1, 13.0f, 800, 500);
  EXPECT_EQ(f.event, 5);
  EXPECT_EQ(f.motion, kMotionDepart);
  EXPECT_EQ(f.targetPlanet, 1);
  EXPECT_EQ(f.targetOrbit, 13.0f);
  EXPECT_EQ(f.orbitShift, 0.0f);
  EXPECT_FLOAT_EQ(f.orbitRadius, f.orbitBase + f.orbitPlanet + f.orbitJitter);
}

// Launch values: the player's ships unscaled life and the fuel bonus, the
// computer's life scaled; totals are not recomputed until event 7.
TEST_F(FlyerTest, LaunchGivesFreshShipOfThePlanet) {
  informer->enemyLifeFactor = 1.5f;
  informer->fuelBonus = 30;
  planets()[0].shipLife = 80.0f;  // side 1, the player's
  planets()[1].shipLife = 80.0f;  // side 2
  TFlyer& mine = ship(ships().LaunchAt(0, planets()));
  TFlyer& theirs = ship(ships().LaunchAt(1, planets()));
  EXPECT_EQ(mine.lifeBase, 80.0f);
  EXPECT_EQ(mine.life, 80.0f);
  EXPECT_EQ(mine.fuelMax, 200);
  EXPECT_EQ(theirs.lifeBase, 120.0f);
  EXPECT_EQ(theirs.life, 120.0f);
  EXPECT_EQ(theirs.fuelMax, 170);
  for (const TFlyer* f : {&mine, &theirs}) {
    EXPECT_TRUE(f->alive);
    EXPECT_EQ(f->event, 3);
    EXPECT_EQ(f->motion, kMotionOrbit);
    EXPECT_EQ(f->fuel, 0);
    EXPECT_EQ(f->kills, 0);
    EXPECT_EQ(f->rank, -1);
    EXPECT_EQ(f->posX, f->centerX);
    EXPECT_GE(f->power, 5.0f);
    EXPECT_LE(f->power, 14.0f);
    EXPECT_GE(std::fabs(f->speed), 2.0f);
    EXPECT_LT(std::fabs(f->speed), 4.0f);
    EXPECT_GE(f->orbitJitter, 0.0f);
    EXPECT_LE(f->orbitJitter, 0.9f);
  }
  EXPECT_EQ(theirs.side, 2);
  EXPECT_EQ(theirs.planet, 1);
}

TEST_F(FlyerTest, LaunchKeepsOldTotalsAndAddsTechnologyToPowerTotal) {
  informer->bonusModernWeapon = 1;
  informer->bonusFastShoot = 1;
  TFlyer& f = ship(0);
  f.powerTotal = 7.0f;
  f.orbitRadius = 33.0f;
  f.Launch(0, 0, planets());
  EXPECT_EQ(f.powerTotal, 77.0f);
  EXPECT_EQ(f.orbitRadius, 33.0f);
  // The recompute replaces the additions by percentages.
  f.power = 10.0f;
  f.powerPlanet = f.powerKiller1 = f.powerKiller2 = 0.0f;
  f.RecalcPower();
  EXPECT_FLOAT_EQ(f.powerTotal, 18.0f);
  EXPECT_FLOAT_EQ(informer->maxShipPower, 18.0f);
  // Computer ships get neither, but raise the greatest power too.
  TFlyer& e = ship(1);
  e.Launch(1, 1, planets());
  e.power = 30.0f;
  e.RecalcPower();
  EXPECT_EQ(e.powerTotal, 30.0f);
  EXPECT_EQ(informer->maxShipPower, 30.0f);
}

TEST_F(FlyerTest, UpdateTotalsSumsBonusSlots) {
  TFlyer f;
  f.side = 5;
  f.power = 10;
  f.powerPlanet = 1;
  f.powerKiller1 = 2;
  f.powerKiller2 = 4;
  f.lifeBase = 100;
  f.lifePlanet = 10;
  f.lifeKiller1 = 20;
  f.lifeKiller2 = 40;
  f.shield = 100;
  f.shieldPlanet = 1;
  f.shieldBonus2 = 2;
  f.shieldBonus3 = 4;
  f.shieldBonus4 = 8;
  f.speed = 2;
  f.speedPlanet = 1;
  f.speedBonus2 = 15;
  f.speedKiller1 = -1;
  f.speedKiller2 = -1;
  f.orbitBase = 2;
  f.orbitPlanet = 10;
  f.orbitJitter = 0.5f;
  f.orbitShift = 3;
  f.UpdateTotals();
  EXPECT_EQ(f.powerTotal, 17.0f);
  EXPECT_EQ(f.lifeMax, 170.0f);
  EXPECT_EQ(f.shieldTotal, 115.0f);
  EXPECT_EQ(f.speedTotal, 16.0f);
  EXPECT_EQ(f.orbitRadius, 15.5f);
  f.boss = 1;
  f.RecalcSpeed();
  EXPECT_EQ(f.speedTotal, 8.0f);
}

TEST_F(FlyerTest, DestroyedCountsTheLossAndMayExplode) {
  struct Case {
    int side;
    bool boss, lastBomb, smartBomb;
    int playerLost, enemyLost, bosses, event;
  };
  const Case cases[] = {
      {1, false, false, false, 1, 0, 0, 2},
      {2, false, false, false, 0, 1, 0, 2},
      {2, true, false, false, 0, 1, 1, 2},
      {1, false, true, false, 1, 0, 0, -1},
      {1, false, false, true, 1, 0, 0, -1},
      {2, false, true, true, 0, 1, 0, 2},  // only the player's ships explode
  };
  for (const Case& c : cases) {
    ResetInformer();
    informer->bonusLastBomb = c.lastBomb;
    informer->bonusSmartBomb = c.smartBomb;
    TFlyer f;
    f.alive = 1;
    f.side = c.side;
    f.boss = c.boss;
    f.motion = kMotionOrbit;
    f.Destroyed();
    EXPECT_FALSE(f.alive);
    EXPECT_EQ(f.life, -1.0f);
    EXPECT_EQ(f.motion, kMotionNone);
    EXPECT_EQ(f.event, c.event);
    EXPECT_EQ(informer->playerShipsLost, c.playerLost);
    EXPECT_EQ(informer->enemyShipsLost, c.enemyLost);
    EXPECT_EQ(informer->bossesDestroyed, c.bosses);
  }
  ResetInformer();
  TFlyer quiet;
  quiet.alive = 1;
  quiet.Kill();
  EXPECT_EQ(quiet.event, 2);
  EXPECT_EQ(informer->playerShipsLost + informer->enemyShipsLost, 0);
}

TEST_F(FlyerTest, PlaceAtMovesAtOnceAndAsksForTheBonus) {
  const int s = IdleShipAt(0);
  TFlyer& f = ship(s);
  f.motion = kMotionFlight;
  f.PlaceAt(2, planets());
  EXPECT_EQ(f.planet, 2);
  EXPECT_EQ(f.targetPlanet, 2);
  EXPECT_EQ(f.event, 7);
  EXPECT_EQ(f.motion, kMotionFlight);  // the mode is kept
  EXPECT_EQ(f.posX, 200.0f);
  EXPECT_EQ(f.centerY, 900.0f);
  EXPECT_GE(f.angle, 0.0f);
  EXPECT_LT(f.angle, 2 * kPi);
  f.event = 1;
  f.PlaceAt(51, planets());  // no such planet
  EXPECT_EQ(f.planet, 2);
  EXPECT_EQ(f.event, 1);
}

// The ship record: every field at its offset, little-endian.
TEST_F(FlyerTest, RecordBytes) {
  TFlyer f;
  f.centerX = 12.5f;  // rounded half to even: 12
  f.centerY = -13.5f;  // -14
  f.alive = 1;
  f.life = 1.0f;
  f.lifeBase = 2.0f;
  f.power = 3.0f;
  f.speed = -2.5f;
  f.shield = 100.0f;
  f.posX = 4.0f;
  f.posY = 5.0f;
  f.fuelMax = 0x01020304;
  f.planet = 7;
  f.targetPlanet = 8;
  f.motion = 6;
  f.kills = 25;
  f.side = 11;
  f.targetX = 6.0f;
  f.targetY = 7.0f;
  f.orbitBase = 9.0f;
  f.targetOrbit = 13.0f;
  f.angle = 0.5f;
  f.event = -2;
  f.slot = 10000;
  TDFileRec rec;
  f.WriteTo(rec);
  auto bytesAt = [&](int off) {
    return std::array<int, 4>{rec.bytes[off], rec.bytes[off + 1], rec.bytes[off + 2], rec.bytes[off + 3]};
  };
  using B = std::array<int, 4>;
  EXPECT_EQ(bytesAt(0), (B{12, 0, 0, 0}));
  EXPECT_EQ(bytesAt(4), (B{0xF2, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(rec.bytes[8], 1);
  EXPECT_EQ(rec.bytes[12], 1);
  EXPECT_EQ(bytesAt(16), (B{0, 0, 0x80, 0x3F}));  // 1.0f
  EXPECT_EQ(bytesAt(20), (B{0, 0, 0, 0x40}));     // 2.0f
  EXPECT_EQ(bytesAt(24), (B{0, 0, 0x40, 0x40}));  // 3.0f
  EXPECT_EQ(bytesAt(28), (B{0, 0, 0x20, 0xC0}));  // -2.5f
  EXPECT_EQ(bytesAt(32), (B{0, 0, 0xC8, 0x42}));  // 100.0f
  EXPECT_EQ(bytesAt(36), (B{0, 0, 0x80, 0x40}));  // 4.0f
  EXPECT_EQ(bytesAt(40), (B{0, 0, 0xA0, 0x40}));  // 5.0f
  EXPECT_EQ(bytesAt(44), (B{4, 3, 2, 1}));
  EXPECT_EQ(rec.GetFloat(48), 12.5f);
  EXPECT_EQ(rec.GetFloat(52), -13.5f);
  EXPECT_EQ(bytesAt(56), (B{7, 0, 0, 0}));
  EXPECT_EQ(bytesAt(60), (B{8, 0, 0, 0}));
  EXPECT_EQ(bytesAt(64), (B{6, 0, 0, 0}));
  EXPECT_EQ(bytesAt(68), (B{25, 0, 0, 0}));
  EXPECT_EQ(bytesAt(72), (B{11, 0, 0, 0}));
  EXPECT_EQ(rec.GetFloat(76), 6.0f);
  EXPECT_EQ(rec.GetFloat(80), 7.0f);
  EXPECT_EQ(rec.GetFloat(84), 9.0f);
  EXPECT_EQ(rec.GetFloat(88), 13.0f);
  EXPECT_EQ(rec.GetFloat(92), 0.5f);
  EXPECT_EQ(bytesAt(96), (B{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesAt(100), (B{0x10, 0x27, 0, 0}));
  // Unnamed bytes stay 0.
  for (int off : {9, 10, 11, 13, 14, 15}) EXPECT_EQ(rec.bytes[off], 0) << off;

  // Reading takes every value back, forces orbitBase to 2 and recomputes.
  TFlyer g;
  g.lifePlanet = 5.0f;
  g.ReadFrom(rec);
  EXPECT_EQ(g.alive, 1);
  EXPECT_EQ(g.life, 1.0f);
  EXPECT_EQ(g.lifeBase, 2.0f);
  EXPECT_EQ(g.lifeMax, 7.0f);
  EXPECT_EQ(g.speed, -2.5f);
  EXPECT_EQ(g.fuelMax, 0x01020304);
  EXPECT_EQ(g.centerX, 12.5f);
  EXPECT_EQ(g.centerY, -13.5f);
  EXPECT_EQ(g.planet, 7);
  EXPECT_EQ(g.targetPlanet, 8);
  EXPECT_EQ(g.motion, 6);
  EXPECT_EQ(g.kills, 25);
  EXPECT_EQ(g.side, 11);
  EXPECT_EQ(g.targetOrbit, 13.0f);
  EXPECT_EQ(g.angle, 0.5f);
  EXPECT_EQ(g.event, -2);
  EXPECT_EQ(g.slot, 10000);
  EXPECT_EQ(g.orbitBase, 2.0f);
}

TEST_F(FlyerTest, RecordOfWrongKindIsReadWithNotice) {
  TFlyer f;
  f.power = 42.0f;
  f.planet = 3;
  TDFileRec rec;
  f.WriteTo(rec);
  rec.SetByte(8, 2);
  TFlyer g;
  g.ReadFrom(rec);
  EXPECT_EQ(CountMessages("loadError Fly"), 1);
  EXPECT_EQ(g.power, 42.0f);
  EXPECT_EQ(g.planet, 3);
}

// Planet numbers from a file are checked: out of the list means no planet.
TEST_F(FlyerTest, RecordWithPlanetOutsideTheListReadsAsNoPlanet) {
  TFlyer f;
  TDFileRec rec;
  f.WriteTo(rec);
  for (int bad : {51, -7, 1000000}) {
    rec.SetInt(56, bad);
    rec.SetInt(60, bad);
    TFlyer g;
    g.ReadFrom(rec);
    EXPECT_EQ(g.planet, -1) << bad;
    EXPECT_EQ(g.targetPlanet, -1) << bad;
  }
  // And launching at such a planet leaves the slot alone.
  TFlyer g;
  g.Launch(51, 3, planets());
  EXPECT_EQ(g.event, 0);
  EXPECT_EQ(g.slot, -1);
}

// Whatever a file holds, a ship is loaded with values the battle and the
// drawing can compute with; the values the game writes come back as they
// were (RecordBytes above).
TEST_F(FlyerTest, RecordValuesOutOfRangeAreBroughtIntoRange) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    float value;     // every float field
    std::int32_t n;  // fuel ceiling, kills and side
  };
  for (const Case c : {Case{nan, -5}, Case{inf, 2147483647}, Case{-inf, -2147483647 - 1}, Case{-3e38f, 12}}) {
    TFlyer f;
    TDFileRec rec;
    f.WriteTo(rec);
    for (const int at : {16, 20, 24, 28, 32, 36, 40, 48, 52, 76, 80, 84, 88, 92}) rec.SetFloat(at, c.value);
    for (const int at : {44, 68, 72}) rec.SetInt(at, c.n);
    TFlyer g;
    g.ReadFrom(rec);
    SCOPED_TRACE(c.value);
    for (const float v : {g.life, g.lifeBase, g.power, g.speed, g.shield, g.posX, g.posY, g.centerX, g.centerY,
                          g.targetX, g.targetY, g.targetOrbit, g.angle}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_LE(std::fabs(v), 1e6f);
    }
    EXPECT_GE(g.shield, 1.0f);  // it divides the damage the ship takes
    EXPECT_LE(std::fabs(g.posX), 15000.0f);
    EXPECT_LE(std::fabs(g.speed), 100.0f);
    EXPECT_LT(std::fabs(g.angle), 2 * kPi);
    EXPECT_GE(g.fuelMax, 0);
    EXPECT_LE(g.fuelMax, 1000000000);
    EXPECT_GE(g.kills, 0);
    EXPECT_LE(g.kills, 1000000000);
    EXPECT_GE(g.side, 0);
    EXPECT_LE(g.side, 11);
    EXPECT_TRUE(std::isfinite(g.powerTotal) && std::isfinite(g.shieldTotal) && std::isfinite(g.speedTotal));
  }
}
