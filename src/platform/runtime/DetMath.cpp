// Polynomials and reductions after the well-known freely distributable
// kernels (Sun's fdlibm), written anew for double precision.
#include "DetMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace det_math;

constexpr double kPi = 3.14159265358979311600e+00;
// The part of pi that kPi loses to rounding; DetAtan2 puts it back when it subtracts from kPi.
constexpr double kPiLo = 1.22464679914735317720e-16;
constexpr double kPiOver2 = 1.57079632679489655800e+00;
constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kTwoPi = 6.28318530717958623200e+00;

// x = n * pi/2 + r with r in [-pi/4, pi/4] for any finite x; returns n mod 4.
int Reduce(double x, double& r) {
  // The remainder keeps the sign of x and stays below kTwoPi in magnitude, so ReduceNear gets a
  // small argument however large x was.
  if (std::fabs(x) > kReduceLimit) x = std::fmod(x, kTwoPi);  // exact
  return ReduceNear(x, r);
}

// atan of x >= 0.
double AtanPositive(double x) {
  // Entry id holds the arctangent of 0.5, 1, 1.5 and infinity, as a double here and its rounding
  // remainder in kLo.
  constexpr double kHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                            1.57079632679489655800e+00};
  constexpr double kLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                            6.12323399573676603587e-17};
  constexpr double T[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                          -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                          6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                          -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  if (x > 7.3786976294838206464e19) return kPiOver2;  // 2^66: atan is pi/2 to the last bit
  int id = -1;
  // Uses atan(x) = atan(c) + atan((x - c) / (1 + c * x)) to bring x below 0.4375 in magnitude,
  // where the polynomial holds. For x = 1, id is 1 and x becomes 0, so the result is kHi[1] +
  // kLo[1], pi/4.
  if (x >= 0.4375) {
    if (x < 0.6875) {
      id = 0;
      x = (2.0 * x - 1.0) / (2.0 + x);
    } else if (x < 1.1875) {
      id = 1;
      x = (x - 1.0) / (x + 1.0);
    } else if (x < 2.4375) {
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {
      id = 3;
      x = -1.0 / x;
    }
  }
  const double z = x * x;
  const double w = z * z;
  const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
  const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
  if (id < 0) return x - x * (s1 + s2);
  // The small terms are combined first and kHi joins last, so that their low bits count in the
  // rounding.
  return kHi[id] - ((x * (s1 + s2) - kLo[id]) - x);
}

}  // namespace

double DetSin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) < kTiny) return x;
  double r = 0;
  // The quarter turn n picks the kernel and the sign: x = 3 gives n = 2 and r about -0.1416, and
  // -KernelSin(r) is about 0.1411.
  switch (Reduce(x, r)) {
    case 0: return KernelSin(r);
    case 1: return KernelCos(r);
    case 2: return -KernelSin(r);
    default: return -KernelCos(r);
  }
}

double DetCos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) < kTiny) return 1.0;
  double r = 0;
  switch (Reduce(x, r)) {
    case 0: return KernelCos(r);
    case 1: return -KernelSin(r);
    case 2: return -KernelCos(r);
    default: return KernelSin(r);
  }
}

double DetAtan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  // The sign bit also tells -0.0 from 0.0, which y < 0 would not: y = -0.0 with x = -1 gives -pi.
  const bool yNeg = std::signbit(y);
  const bool xNeg = std::signbit(x);
  double a = 0;
  // These cases come before the division because inf/inf and 0/0 would give NaN.
  if (std::isinf(x) && std::isinf(y)) {
    a = xNeg ? 3.0 * kPiOver4 : kPiOver4;
  } else if (y == 0.0 || std::isinf(x)) {
    a = xNeg ? kPi : 0.0;
  } else if (x == 0.0 || std::isinf(y)) {
    a = kPiOver2;
  } else {
    // A quotient that overflows to infinity is still fine: AtanPositive answers pi/2 for it.
    const double t = AtanPositive(std::fabs(y / x));
    a = xNeg ? kPi - (t - kPiLo) : t;
  }
  return yNeg ? -a : a;
}

// Computes k * ln 2 + log(m) with m near 1. ln 2 is split so that k * kLn2Hi is exact, and kLn2Lo
// carries the rest.
double DetLog(double x) {
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
  constexpr double L1 = 6.666666666666735130e-01, L2 = 3.999999999940941908e-01, L3 = 2.857142874366239149e-01,
                   L4 = 2.222219843214978396e-01, L5 = 1.818357216161805012e-01, L6 = 1.531383769920937332e-01,
                   L7 = 1.479819860511658591e-01;
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  // x = m * 2^k with m in [0.5, 1), read from the bits (exact).
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  // The sign bit is clear by now, so the shift leaves only the biased exponent. For x = 8 that is
  // 1026, giving k = 4 and m = 0.5, which the step below turns into m = 1 and k = 3.
  int k = static_cast<int>(bits >> 52) - 1022;
  if (k == -1022) {  // subnormal: scaled into the normal range first (exact)
    bits = std::bit_cast<std::uint64_t>(x * 18014398509481984.0);  // 2^54
    k = static_cast<int>(bits >> 52) - 1022 - 54;
  }
  constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
  double m = std::bit_cast<double>((bits & kMantissa) | (std::uint64_t{1022} << 52));
  // Centres m on 1, between sqrt(0.5) and sqrt(2). An x just below or above 1 then gets k = 0, and
  // no multiple of ln 2 has to cancel.
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    k -= 1;
  }
  const double f = m - 1.0;
  // With this s, log(1 + f) = log((1 + s) / (1 - s)), a series in odd powers of s; r sums the
  // terms after 2s, divided by s.
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 = w * (L2 + w * (L4 + w * L6));
  const double t2 = z * (L1 + w * (L3 + w * (L5 + w * L7)));
  const double r = t2 + t1;
  const double hfsq = 0.5 * f * f;
  const double dk = k;
  // Since 2s equals f - hfsq + s * hfsq, the large part f enters unrounded and only small
  // corrections carry error.
  return dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
}
