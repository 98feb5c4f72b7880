#pragma once
// The battle's own sine, cosine, arc tangent and logarithm. The C library
// picks its versions of these by the processor it runs on (with or without
// fused multiply-add) and may change them between releases, and one last
// bit of difference grows into another battle. These use nothing but
// additions, multiplications, divisions and exact operations, compiled
// without contraction, so every machine computes the same bits, and they
// are as accurate as the C library's to within a unit or two of the last
// place (sine and cosine for angles up to a million). The battle's rules
// call only these; drawing may use the C library's.
#include <cmath>

#include "DetMathKernels.h"

double DetSin(double x);
double DetCos(double x);
double DetAtan2(double y, double x);
double DetLog(double x);

// Sine and cosine at once, from one range reduction: the same bits as DetSin
// and DetCos.
struct TSinCos {
  double sin;
  double cos;
};
inline TSinCos DetSinCos(double x) {
  using namespace det_math;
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
