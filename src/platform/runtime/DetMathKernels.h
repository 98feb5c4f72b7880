#pragma once
// The polynomials and the range reduction of the battle's sine and cosine
// (DetMath.h): here so that DetSinCos, which the orbit step calls for every
// ship every tick, is inlined where it is called. The same operations in the
// same order wherever they are compiled: the build allows no contraction.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace det_math {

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
// Below 2^-27 sin x is x and cos x is 1 to the last bit.
constexpr double kTiny = 7.450580596923828125e-09;

// The kernels' polynomial coefficients.
constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03, S3 = -1.98412698298579493134e-04,
                 S4 = 2.75573137070700676789e-06, S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                 C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// sin and cos of r in [-pi/4, pi/4].
inline double KernelSin(double r) {
  const double z = r * r;
  const double v = z * r;
  const double p = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return r + v * (S1 + z * p);
}

inline double KernelCos(double r) {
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
inline void KernelSinCos(double r, double& sine, double& cosine) {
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
inline double RoundToWhole(double t) {
  constexpr double kShifter = 6755399441055744.0;  // 1.5 * 2^52
  return (t + kShifter) - kShifter;
}

// x = n * pi/2 + r with r in [-pi/4, pi/4] for |x| up to kReduceLimit;
// returns n mod 4.
inline int ReduceNear(double x, double& r) {
  const double n = RoundToWhole(x * kTwoOverPi);
  r = ((x - n * kPio2a) - n * kPio2b) - n * kPio2c;
  return static_cast<int>(static_cast<long long>(n) & 3);
}

}  // namespace det_math
