#include "section/diagonal_zone.h"

namespace colstr {

namespace {

// Antiderivatives in D (distance from the diagonal toward the compressed
// corner) of what the parabola lacks below the plateau, weighted by the
// length of the section's line at D, which is proportional to R - |D|:
// Phi of (y0 - D)^2 (R - |D|) and Psi of the same times D.  Both vanish at
// D = 0, so a range across the diagonal needs no split.  lack_moment<k> is
// the k-th moment in D of (y0 - D)^2 from 0 to D.  (P1, P2, P3)
float lack_moment0(float D, float y0) { return D * ((y0 - D) * y0 + D * D / 3.0f); }
float lack_moment1(float D, float y0) { return D * D * ((y0 / 2.0f - D / 1.5f) * y0 + D * D / 4.0f); }
float lack_moment2(float D, float y0) { return D * D * D * ((y0 / 3.0f - D / 2.0f) * y0 + D * D / 5.0f); }

float Phi(float D, float y0, float R) {
  if (D >= 0.0f) return R * lack_moment0(D, y0) - lack_moment1(D, y0);
  return R * lack_moment0(D, y0) + lack_moment1(D, y0);
}

float Psi(float D, float y0, float R) {
  if (D >= 0.0f) return R * lack_moment1(D, y0) - lack_moment2(D, y0);
  return R * lack_moment1(D, y0) + lack_moment2(D, y0);
}

}  // namespace

ZoneForcesXY diagonal_zone(const ColumnProblem& p, float C) {
  const float R = p.R;
  const float yn = R - C;               // neutral axis
  const float k0 = C * p.EPS0R;         // from the neutral axis to strain EPS0
  const float y0 = yn + k0;             // where the plateau begins
  const float SC = p.DIAG * p.FCC / R;  // stress times line length per (R - |D|)
  // A, Q: area and first moment about the diagonal of the zone at full FCC
  // (per SC); lo: lower limit of the parabolic part.
  float A, Q, lo;
  if (C <= R) {
    // Corner triangle.
    A = C * C / 2.0f;
    Q = C * C / 2.0f * (R - C / 1.5f);
    lo = yn;
  } else if (C < 2.0f * R) {
    // Rectangle with the opposite corner cut off.
    A = R * R - (R + yn) * (R + yn) / 2.0f;
    Q = -((R + yn) * (R + yn) / 2.0f) * (R - 2.0f * C) / 3.0f;
    lo = yn;
  } else {
    // Whole section.
    A = R * R;
    Q = 0.0f;
    if (y0 + R <= 0.0f) return {SC * A, 0.0f, 0.0f};
    lo = -R;
  }
  const float k02 = k0 * k0;
  const float dA = (Phi(y0, y0, R) - Phi(lo, y0, R)) / k02;
  const float dQ = (Psi(y0, y0, R) - Psi(lo, y0, R)) / k02;
  const float F = SC * (A - dA);
  const float Mz = SC * (Q - dQ);
  // Every line parallel to the diagonal has its midpoint on the other
  // diagonal, so the resultant lies on the line from the centre to the
  // compressed corner.
  return {F, Mz * p.DIAG / (2.0f * p.B), Mz * p.DIAG / (2.0f * p.T)};
}

}  // namespace colstr
