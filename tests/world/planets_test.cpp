/*
 * Checks random planet placement, slot counting, picking by screen position, the choice of a
 * side's fastest planet, and the saved record. Each test makes sure the informer exists before it
 * builds planets of its own. Constructing TPlanets already scatters the planets at random, so a
 * test either seeds the generator first or overwrites the fields its result depends on. The record
 * tests go through TDFileRec in both directions, once with values written by a planet and once
 * with values set by offset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/DConstants.h"
#include "common/sharedState.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "world/planets.h"

namespace {
double Distance(const TPlanet& a, const TPlanet& b) {
  return std::hypot(static_cast<double>(a.posX) - b.posX, static_cast<double>(a.posY) - b.posY);
}
}  // namespace

TEST(Planets, PlacementKeepsDistanceAndMutualJumpRangeOverManySeeds) {
  EnsureInformer();
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // Seeding has to come before the constructor, which draws the placement; this makes a failing
    // seed repeatable.
    SetRandomSeed(seed);
    TPlanets planets;
    for (int i = 0; i < kPlanetCount; ++i) {
      const TPlanet& p = planets[i];
      ASSERT_EQ(p.index, i);
      ASSERT_GE(p.posX, 0);
      ASSERT_LT(p.posX, worldWidth);
      ASSERT_GE(p.speed, 2.0f);
      ASSERT_GE(p.side, 1);
      ASSERT_LE(p.side, 11);
      // The first planet has no earlier one to link to. Each later planet must link to an earlier
      // one, which by induction connects the whole map.
      bool inRange = (i == 0);
      for (int j = 0; j < i; ++j) {
        const double d = Distance(p, planets[j]);
        ASSERT_GE(d, 100.0) << "seed " << seed << " planets " << i << " and " << j;
        // Both planets need the range, so the slower one decides: speeds 2 and 5 link only below a
        // distance of 200.
        if (100.0 * p.speed > d && 100.0 * planets[j].speed > d) inRange = true;
      }
      EXPECT_TRUE(inRange) << "seed " << seed << " planet " << i;
    }
  }
}

TEST(Planets, SetCountLeavesTheRightSlotsInUse) {
  EnsureInformer();
  TPlanets planets;
  struct Case {
    int n, expectCount, inUse;
  };
  // One object runs through all cases, so 10 after 0 also shows slots coming back into use. A
  // request for 80 is cut to 50, and at 50 the count is one less than the slots in use until
  // RecountExisting sets it to 51.
  for (const Case c : {Case{0, 0, 0}, Case{10, 10, 10}, Case{50, 50, 51}, Case{80, 50, 51}}) {
    planets.SetCount(c.n);
    int used = 0;
    for (const auto& p : planets.items) used += p.exists;
    EXPECT_EQ(planets.count, c.expectCount) << c.n;
    EXPECT_EQ(used, c.inUse) << c.n;
    planets.RecountExisting();
    EXPECT_EQ(planets.count, c.inUse) << c.n;
  }
}

TEST(Planets, PlanetAtPicksNearestStrictlyWithin30AndLowestOnTie) {
  EnsureInformer();
  TPlanets planets;
  for (auto& p : planets.items) p.posX = p.posY = 5000;  // far away
  screenWidth = screenHeight = 500;
  // With scale 1 and the view centred on (250, 250), pixel = world.
  planets[3].posX = 240;
  planets[3].posY = 250;
  planets[7].posX = 260;
  planets[7].posY = 250;
  EXPECT_EQ(planets.PlanetAt(250, 250, 1.0, 250, 250), 3);  // a tie: lower slot
  // Slot 3 is 22 away and slot 7 only 2, so the nearer one wins over the lower slot.
  EXPECT_EQ(planets.PlanetAt(262, 250, 1.0, 250, 250), 7);
  planets[7].posX = 5000;
  EXPECT_EQ(planets.PlanetAt(269, 250, 1.0, 250, 250), 3);   // 29 away
  EXPECT_EQ(planets.PlanetAt(270, 250, 1.0, 250, 250), -1);  // exactly 30 is outside
  planets[3].exists = 0;
  EXPECT_EQ(planets.PlanetAt(250, 250, 1.0, 250, 250), 3);  // slots not in use count too
}

TEST(Planets, FastestPlanetOfNeedsDefendersAndPrefersLowerSlotOnTie) {
  EnsureInformer();
  TPlanets planets;
  for (auto& p : planets.items) {
    p.side = 5;
    p.defenders = 0;
    p.speed = 3;
  }
  EXPECT_EQ(planets.FastestPlanetOf(5), -1);
  planets[10].speed = 9;  // fastest, but no defenders
  planets[4].defenders = 1;
  planets[8].defenders = 2;
  // Slots 4 and 8 tie at speed 3; slot 10 is passed over despite its 9.
  EXPECT_EQ(planets.FastestPlanetOf(5), 4);
  planets[8].speed = 4;
  EXPECT_EQ(planets.FastestPlanetOf(5), 8);
  // Unlike PlanetAt, this search skips slots that are not in use.
  planets[8].exists = 0;
  EXPECT_EQ(planets.FastestPlanetOf(5), 4);
  EXPECT_EQ(planets.FastestPlanetOf(6), -1);
}

TEST(Planets, RecordRoundTripKeepsSavedFieldsAndResetsLife) {
  EnsureInformer();
  TPlanet a;
  a.Reset(7);
  a.capturable = 0;
  a.exists = 1;
  a.shipShield = 130.5f;
  a.shipPower = 12;
  a.speed = 3.25f;
  a.posX = 100;
  a.posY = 1499;
  a.side = 4;
  a.visited = 1;
  a.shipLife = 55;
  TDFileRec rec;
  a.WriteTo(rec);
  EXPECT_EQ(rec.Kind(), 2);
  // Reading at fixed offsets pins the layout; a round trip alone would still pass if writer and
  // reader moved a field together.
  EXPECT_EQ(rec.GetInt(36), 4);
  EXPECT_EQ(rec.GetInt(44), 7);
  EXPECT_FLOAT_EQ(rec.GetFloat(24), 3.25f);
  EXPECT_EQ(rec.GetByte(13), 1);
  EXPECT_EQ(rec.GetByte(0), 0);  // unnamed bytes are zero
  TPlanet b;
  b.ReadFrom(rec);
  EXPECT_EQ(b.capturable, 0);
  EXPECT_FLOAT_EQ(b.shipShield, 130.5f);
  EXPECT_FLOAT_EQ(b.posY, 1499);
  EXPECT_EQ(b.side, 4);
  EXPECT_EQ(b.visited, 1);
  EXPECT_EQ(b.index, 7);
  // The 55 set above is not restored: loading gives full life.
  EXPECT_FLOAT_EQ(b.shipLife, 100.0f);
}

// Whatever a file holds, a planet is loaded with values the battle and the
// drawing can compute with: positions within the map's reach, a jump
// attribute and bonuses that are numbers in their ranges, a side of the
// battle.
TEST(Planets, RecordValuesOutOfRangeAreBroughtIntoRange) {
  EnsureInformer();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    float shield, power, speed, x, y;
    std::int32_t side;
    float wantShield, wantPower, wantSpeed, wantX, wantY;
    std::int32_t wantSide;
  };
  // NaN gets a fixed replacement per field (shield 100, speed 1), while other numbers are clamped,
  // so a shield of -5 becomes 0 and infinity 1e6. A side outside the range becomes 0 instead of
  // the nearest valid side: 12 does not turn into 11.
  const Case cases[] = {
      {130.5f, 12, 3.25f, 100, 1499, 4, 130.5f, 12, 3.25f, 100, 1499, 4},  // in range: kept
      {nan, nan, nan, nan, nan, 12, 100, 0, 1, 0, 0, 0},
      {-5, -1, -3, -inf, inf, -1, 0, 0, 0, -15000, 15000, 0},
      {inf, 3e38f, 1e9f, 2e9f, -2e9f, 2000000000, 1e6f, 1e6f, 100, 15000, -15000, 0},
  };
  for (const Case& c : cases) {
    TDFileRec rec;
    rec.SetByte(8, 2);
    rec.SetFloat(16, c.shield);
    rec.SetFloat(20, c.power);
    rec.SetFloat(24, c.speed);
    rec.SetFloat(28, c.x);
    rec.SetFloat(32, c.y);
    rec.SetInt(36, c.side);
    rec.SetByte(13, 7);  // a flag byte that is neither 0 nor 1
    TPlanet p;
    p.ReadFrom(rec);
    SCOPED_TRACE(c.x);
    EXPECT_EQ(p.shipShield, c.wantShield);
    EXPECT_EQ(p.shipPower, c.wantPower);
    EXPECT_EQ(p.speed, c.wantSpeed);
    EXPECT_EQ(p.posX, c.wantX);
    EXPECT_EQ(p.posY, c.wantY);
    EXPECT_EQ(p.side, c.wantSide);
    // The 7 must become 1, because code that adds up exists to count slots relies on 0 or 1.
    EXPECT_EQ(p.exists, 1);
  }
}
