// Polynomials and reductions after the well-known freely distributable
// kernels (Sun's fdlibm), written anew for double precision.
#include "DetMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLo = 1.22464679914735317720e-16;
constexpr double kPiOver2 = 1.57079632679489655800e+00;
constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// Pi / 2 in three parts, the first two with trailing zero bits, so that a
// multiple n * part is exact for the n the reduction meets.
constexpr double kPio2a = 1.57079632673412561417e+00;
constexpr double kPio2b = 6.07710050630396597660e-11;
constexpr double kPio2c = 2.02226624879595063154e-21;
// Past this the three parts lose exactness; angles there are brought down
// with the exact remainder by the double nearest 2 pi first, which keeps
// the result the same everywhere but only near the true sine (a float
// angle that large is itself coarser than 0.06).
constexpr double kReduceLimit = 1.0e6;
constexpr double kTwoPi = 6.28318530717958623200e+00;

// The kernels' polynomial coefficients.
constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03, S3 = -1.98412698298579493134e-04,
                 S4 = 2.75573137070700676789e-06, S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                 C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// sin and cos of r in [-pi/4, pi/4].
double KernelSin(double r) {
  const double z = r * r;
  const double v = z * r;
  const double p = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return r + v * (S1 + z * p);
}

double KernelCos(double r) {
  const double z = r * r;
  const double p = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + z * p);
}

// Both kernels at once, with the same bits. With SSE2 the two polynomials
// go side by side in the two halves of one register: the low half takes
// KernelSin's operations, the high half KernelCos's, each in its own order
// (the sine's chain is one step shorter and its tail, z * p then S1 + and
// v *, runs beside the cosine's last steps). Packed additions and
// multiplications round each half exactly as the single ones do.
void KernelSinCos(double r, double& sine, double& cosine) {
#if defined(__SSE2__)
  const double z = r * r;
  const double v = z * r;
  const __m128d zz = _mm_set1_pd(z);
  __m128d t = _mm_mul_pd(zz, _mm_set_pd(C6, S6));
  t = _mm_add_pd(_mm_set_pd(C5, S5), t);
  t = _mm_mul_pd(zz, t);
  t = _mm_add_pd(_mm_set_pd(C4, S4), t);
  t = _mm_mul_pd(zz, t);
  t = _mm_add_pd(_mm_set_pd(C3, S3), t);
  t = _mm_mul_pd(zz, t);
  t = _mm_add_pd(_mm_set_pd(C2, S2), t);  // low: the sine's p
  t = _mm_mul_pd(zz, t);
  t = _mm_add_pd(_mm_set_pd(C1, S1), t);
  t = _mm_mul_pd(_mm_set_pd(z, v), t);  // low: v * (S1 + z * p); high: the cosine's p
  sine = r + _mm_cvtsd_f64(t);
  const double p = _mm_cvtsd_f64(_mm_unpackhi_pd(t, t));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  cosine = w + (((1.0 - w) - hz) + z * p);
#else
  sine = KernelSin(r);
  cosine = KernelCos(r);
#endif
}

// t rounded to the nearest whole number, halves to even, for |t| below
// 2^51: adding 1.5 * 2^52 leaves no bits below the units, and taking it off
// again is exact (what nearbyint gives in the default rounding mode, without
// the library's call).
double RoundToWhole(double t) {
  constexpr double kShifter = 6755399441055744.0;  // 1.5 * 2^52
  return (t + kShifter) - kShifter;
}

// x = n * pi/2 + r with r in [-pi/4, pi/4] for |x| up to kReduceLimit;
// returns n mod 4.
int ReduceNear(double x, double& r) {
  const double n = RoundToWhole(x * kTwoOverPi);
  r = ((x - n * kPio2a) - n * kPio2b) - n * kPio2c;
  return static_cast<int>(static_cast<long long>(n) & 3);
}

// The same for any finite x.
int Reduce(double x, double& r) {
  if (std::fabs(x) > kReduceLimit) x = std::fmod(x, kTwoPi);  // exact
  return ReduceNear(x, r);
}

// atan of x >= 0.
double AtanPositive(double x) {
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
  return kHi[id] - ((x * (s1 + s2) - kLo[id]) - x);
}

}  // namespace

// Below 2^-27 sin x is x and cos x is 1 to the last bit.
constexpr double kTiny = 7.450580596923828125e-09;

double DetSin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) < kTiny) return x;
  double r = 0;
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

TSinCos DetSinCos(double x) {
  // The orbits' and headings' angles take the first way; the rest are
  // DetSin's and DetCos's edges.
  const double size = std::fabs(x);
  if (!(size >= kTiny && size <= kReduceLimit)) return {DetSin(x), DetCos(x)};
  double r = 0;
  const int quadrant = ReduceNear(x, r);
  double s = 0, c = 0;
  KernelSinCos(r, s, c);
  switch (quadrant) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

double DetAtan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const bool yNeg = std::signbit(y);
  const bool xNeg = std::signbit(x);
  double a = 0;
  if (std::isinf(x) && std::isinf(y)) {
    a = xNeg ? 3.0 * kPiOver4 : kPiOver4;
  } else if (y == 0.0 || std::isinf(x)) {
    a = xNeg ? kPi : 0.0;
  } else if (x == 0.0 || std::isinf(y)) {
    a = kPiOver2;
  } else {
    const double t = AtanPositive(std::fabs(y / x));
    a = xNeg ? kPi - (t - kPiLo) : t;
  }
  return yNeg ? -a : a;
}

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
  int k = static_cast<int>(bits >> 52) - 1022;
  if (k == -1022) {  // subnormal: scaled into the normal range first (exact)
    bits = std::bit_cast<std::uint64_t>(x * 18014398509481984.0);  // 2^54
    k = static_cast<int>(bits >> 52) - 1022 - 54;
  }
  constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
  double m = std::bit_cast<double>((bits & kMantissa) | (std::uint64_t{1022} << 52));
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    k -= 1;
  }
  const double f = m - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 = w * (L2 + w * (L4 + w * L6));
  const double t2 = z * (L1 + w * (L3 + w * (L5 + w * L7)));
  const double r = t2 + t1;
  const double hfsq = 0.5 * f * f;
  const double dk = k;
  return dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
}
