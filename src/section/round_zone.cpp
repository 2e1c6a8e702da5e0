#include "section/round_zone.h"

#include <cmath>

#include "numeric/elementary.h"

namespace colstr {

float angle_of(float y, float x) {
  if (y == 0.0f) return 0.0f;
  if (y > 0.0f) {
    if (x - y >= 0.0f) return elementary::atanf(y / x);
    return 1.5707963f - elementary::atanf(x / y);
  }
  if (x + y >= 0.0f) return elementary::atanf(y / x);
  return -1.5707963f - elementary::atanf(x / y);
}

namespace {

// Antiderivatives, in u (radii from the centre toward the compression face,
// w = sqrt(1 - u*u), a = arcsin u), of what the parabola lacks below the
// plateau: G of (u0 - u)^2 * 2w and H of the same times u (the deficit
// (u0 - u)^2 / k0^2 is applied by the caller).  L = 4 u0/3,
// N = u0*u0.
float G(float u, float w, float a, float L, float N) {
  return w * (u * (u * (u / 2.0f - L) + N - 0.25f) + L) + a * (N + 0.25f);
}

float H(float u, float w, float a, float u0, float N) {
  return 2.0f * w *
             (u * (u * (u * (u / 5.0f - u0 / 2.0f) + (5.0f * N - 1.0f) / 15.0f) + u0 / 4.0f) -
              (5.0f * N + 2.0f) / 15.0f) -
         a * u0 / 2.0f;
}

}  // namespace

ZoneForces round_zone(const ColumnProblem& p, float C) {
  // Levels in radii from the centre, +1 at the extreme compression fibre.
  const float k = 2.0f * C / p.T;     // depth of the zone
  float un = 1.0f - k;                // neutral axis
  const float k0 = k * p.EPS0R;       // from the neutral axis to strain EPS0
  const float u0 = un + k0;           // where the plateau begins
  float F, M;                         // force and moment factors
  if (u0 + 1.0f <= 0.0f) {
    // The whole circle is on the plateau.
    F = 3.1415925f;
    M = 0.0f;
  } else {
    const float w0 = std::sqrt(1.0f - u0 * u0);
    const float a0 = angle_of(u0, w0);
    float wn, an;
    if (un + 1.0f > 0.0f) {
      wn = std::sqrt(1.0f - un * un);
      an = angle_of(un, wn);
    } else {
      // Neutral axis at or beyond the far edge: the zone starts at the edge.
      un = -1.0f;
      wn = 0.0f;
      an = -1.5707963f;
    }
    const float L = 4.0f * u0 / 3.0f;
    const float N = u0 * u0;
    const float k02 = k0 * k0;
    // Segment beyond the neutral axis at full FCC, less the parabola's
    // deficit between un and u0.
    F = (1.5707963f - an - wn * un) - (G(u0, w0, a0, L, N) - G(un, wn, an, L, N)) / k02;
    M = wn * wn * wn / 1.5f - (H(u0, w0, a0, u0, N) - H(un, wn, an, u0, N)) / k02;
  }
  return {p.R * p.R * p.FCC * F, p.R * p.R * p.FCC * M * p.R};
}

}  // namespace colstr
