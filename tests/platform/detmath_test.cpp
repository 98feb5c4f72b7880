// The battle's own sine, cosine, arc tangent and logarithm: as accurate as
// the C library's over the angles and values the battle meets, with the
// same answers at the edges (zeros, signs, quadrants, infinities).
#include <gtest/gtest.h>

#include <cmath>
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
