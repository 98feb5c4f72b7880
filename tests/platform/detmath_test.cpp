// The battle's own sine, cosine, arc tangent and logarithm: as accurate as
// the C library's over the angles and values the battle meets, with the
// same answers at the edges (zeros, signs, quadrants, infinities).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/Random.h"

namespace {
// Within a few units of the last place of the larger of the two, or of 1
// (an absolute error near the zeros of sine and cosine).
void ExpectClose(double got, double want, double x) {
  const double scale = std::fmax(1.0, std::fabs(want));
  EXPECT_LE(std::fabs(got - want), 4e-16 * scale) << "at " << x << ": " << got << " vs " << want;
}

std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// FNV-1a over the bytes of a sequence of results.
struct TResultHash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(double d) {
    for (int i = 0; i < 8; ++i) {
      value ^= (Bits(d) >> (8 * i)) & 0xffu;
      value *= 1099511628211ull;
    }
  }
};
}  // namespace

TEST(DetMath, SineAndCosineMatchTheLibraryOverTheAnglesABattleMeets) {
  SetRandomSeed(3);
  for (int i = 0; i < 200000; ++i) {
    // Orbit angles run from about -1e5 up to 2 pi; flight headings within pi.
    const double x = i < 100000 ? (rnd() - 0.5) * 20.0 : (rnd() - 0.9) * 2e5;
    ExpectClose(DetSin(x), std::sin(x), x);
    ExpectClose(DetCos(x), std::cos(x), x);
    if (HasFailure()) break;
  }
  for (const double x : {0.0, -0.0, 3.14159265358979323846, 1e-300, 1e-8, 999999.5}) {
    ExpectClose(DetSin(x), std::sin(x), x);
    ExpectClose(DetCos(x), std::cos(x), x);
  }
  // Past a million the reduction is coarser (no float angle is that fine).
  for (const double x : {1e6 + 0.5, -3e7}) {
    EXPECT_NEAR(DetSin(x), std::sin(x), 1e-8) << x;
    EXPECT_NEAR(DetCos(x), std::cos(x), 1e-8) << x;
  }
  EXPECT_TRUE(std::signbit(DetSin(-0.0)));
  EXPECT_EQ(DetCos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(DetSin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(DetCos(std::numeric_limits<double>::quiet_NaN())));
}

TEST(DetMath, ArcTangentMatchesTheLibraryInEveryQuadrantAndAtTheEdges) {
  SetRandomSeed(4);
  for (int i = 0; i < 200000; ++i) {
    const double scale = std::pow(10.0, rnd(12) - 6);
    const double y = (rnd() - 0.5) * scale, x = (rnd() - 0.5) * (i % 3 ? scale : 1.0);
    ExpectClose(DetAtan2(y, x), std::atan2(y, x), y / x);
    if (HasFailure()) break;
  }
  const double inf = std::numeric_limits<double>::infinity();
  const double edges[][2] = {{0.0, 0.0},  {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}, {1.0, 0.0},  {-1.0, 0.0},
                             {0.0, 1.0},  {0.0, -1.0}, {-0.0, -1.0}, {inf, 1.0},  {1.0, inf},  {1.0, -inf},
                             {-1.0, -inf}, {inf, inf}, {-inf, -inf}, {1e300, 1e-300}, {1e-300, -1e300}};
  for (const auto& e : edges) {
    const double got = DetAtan2(e[0], e[1]), want = std::atan2(e[0], e[1]);
    ExpectClose(got, want, e[0]);
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << e[0] << " " << e[1];
  }
  EXPECT_TRUE(std::isnan(DetAtan2(std::nan(""), 1.0)));
}

TEST(DetMath, LogarithmMatchesTheLibrary) {
  SetRandomSeed(5);
  for (int i = 0; i < 200000; ++i) {
    const double x = rnd() * std::pow(10.0, rnd(40) - 20);
    if (x == 0.0) continue;
    ExpectClose(DetLog(x), std::log(x), x);
    if (HasFailure()) break;
  }
  for (const double x : {1.0, 2.0, 0.5, 5.0, 15.0, 1e-310, 1.7976931348623157e308}) ExpectClose(DetLog(x), std::log(x), x);
  EXPECT_EQ(DetLog(1.0), 0.0);
  EXPECT_EQ(DetLog(0.0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(DetLog(-1.0)));
  EXPECT_EQ(DetLog(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// Every battle's proof depends on these bits: a faster way of computing the
// same functions must give them to the last bit. The values were taken from
// the first version of these functions.
TEST(DetMath, ResultsAreTheReferenceBits) {
  struct TAngle {
    double x;
    std::uint64_t sin, cos;
  };
  const TAngle angles[] = {
      {0x0p+0, 0x0000000000000000ull, 0x3ff0000000000000ull},
      {-0x0p+0, 0x8000000000000000ull, 0x3ff0000000000000ull},
      {0x1.12e0be826d695p-30, 0x3e112e0be826d695ull, 0x3ff0000000000000ull},
      {0x1p-1, 0x3fdeaee8744b05f0ull, 0x3fec1528065b7d50ull},
      {0x1.921fb54442d18p-1, 0x3fe6a09e667f3bccull, 0x3fe6a09e667f3bcdull},
      {0x1.921fb54442d18p+0, 0x3ff0000000000000ull, 0x3c91a62633145c07ull},
      {0x1p+1, 0x3fed18f6ead1b446ull, 0xbfdaa22657537205ull},
      {0x1.921fb54442d18p+1, 0x3ca1a62633145c07ull, 0xbff0000000000000ull},
      {0x1p+2, 0xbfe837b9dddc1eaeull, 0xbfe4eaa606db24c1ull},
      {0x1.6p+2, 0xbfe693c94e0ab057ull, 0x3fe6ad6c3c07d448ull},
      {0x1.921fb54442d18p+2, 0xbcb1a62633145c07ull, 0x3ff0000000000000ull},
      {-0x1.4p+1, 0xbfe326af0dcfcab0ull, 0xbfe9a2f7ef858b7dull},
      {-0x1.91p+6, 0x3fd1bf00980dc35dull, 0x3feebec72ba6b0ecull},
      {-0x1.81cd6e9e1b08ap+16, 0xbfa5a0fd0d209b99ull, 0x3feff8afef125a18ull},
      {0x1.e847fp+19, 0xbfe833357b1489f3ull, 0x3fe4efdfc640fc4dull},
      {0x1.2d687p+20, 0x3fd7532f36de7939ull, 0xbfedcc924dca57c5ull},  // past a million
  };
  for (const TAngle& a : angles) {
    EXPECT_EQ(Bits(DetSin(a.x)), a.sin) << a.x;
    EXPECT_EQ(Bits(DetCos(a.x)), a.cos) << a.x;
    const TSinCos both = DetSinCos(a.x);
    EXPECT_EQ(Bits(both.sin), a.sin) << a.x;
    EXPECT_EQ(Bits(both.cos), a.cos) << a.x;
  }
  const std::pair<double, std::uint64_t> logs[] = {
      {0x1p+0, 0x0000000000000000ull},         {0x1p+1, 0x3fe62e42fefa39efull},
      {0x1.8p+1, 0x3ff193ea7aad030aull},       {0x1.4p+3, 0x40026bb1bbb55516ull},
      {0x1.ep+3, 0x4005aa16394d481full},       {0x1.9ap+7, 0x40154ac320c2b974ull},
      {0x1.6666666666666p-1, 0xbfd6d3c324e13f50ull}, {0x1.6a09e667f3bcdp-1, 0xbfd62e42fefa39eeull},
      {0x0.012688b70e62bp-1022, 0xc0864e69394d9508ull},  // subnormal
      {0x0.0000000000001p-1022, 0xc0874385446d71c3ull},  // the smallest double
      {0x1.fffffffffffffp+1023, 0x40862e42fefa39efull},
  };
  for (const auto& [x, bits] : logs) EXPECT_EQ(Bits(DetLog(x)), bits) << x;

  // And over many values at once, as fingerprints of the results.
  SetRandomSeed(11);
  TResultHash angleResults;
  for (int i = 0; i < 100000; ++i) {
    const double x = i % 2 ? (rnd() - 0.5) * 20.0 : (rnd() - 0.9) * 2e6;
    const TSinCos both = DetSinCos(x);
    ASSERT_EQ(Bits(both.sin), Bits(DetSin(x))) << x;
    ASSERT_EQ(Bits(both.cos), Bits(DetCos(x))) << x;
    angleResults.Add(both.sin);
    angleResults.Add(both.cos);
  }
  EXPECT_EQ(angleResults.value, 0x5f414594dea4b87eull);
  TResultHash logResults;
  for (int i = 0; i < 100000; ++i) {
    const double big = rnd() * 400.0;
    const double x = i % 7 == 0 ? big + 1e-312 * rnd() : big;
    logResults.Add(DetLog(i % 5 == 0 ? rnd() * 1e-310 : x));
  }
  EXPECT_EQ(logResults.value, 0x2a5f315096852b79ull);
}
