// Reference values for the concrete compression zones, by numerical
// integration in double precision, written without the closed forms.
//
// The section is cut into strips parallel to the neutral axis.  For each
// strip the chord of the section (its length and its midpoint) is found from
// the geometry alone: by clipping the line against the four faces of a
// rectangle, or from the circle's equation.  The concrete stress law is then
// integrated across the compressed depth:
//
//   F  = integral of stress(s) * len(s) ds
//   MX = integral of stress(s) * len(s) * ymid(s) ds   (sum of force * y)
//   MY = integral of stress(s) * len(s) * xmid(s) ds   (sum of force * x)
//
// where s is the distance from the centre along the bending direction n.
// The range is split wherever the integrand changes its form (the neutral
// axis, the level where the strain reaches EPS0, the levels of the corners),
// and each piece is integrated with composite 5-point Gauss-Legendre.  On a
// circle the variable is changed to s = R sin(theta), which removes the
// square-root behaviour of the chord at the edges, so every piece is smooth
// and the rule converges far below the float rounding of the routines.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace colstr_test {

struct ZoneValues {
  double F = 0, MX = 0, MY = 0;
};

// The concrete law: stress at strain ratio x = strain / EPS0.
inline double concrete_stress(double fcc, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return fcc;
  return fcc * (2.0 * x - x * x);
}

// A convex section: a B x T rectangle centred on the origin, or a circle of
// radius `radius`.
struct RefSection {
  bool circle = false;
  double B = 0, T = 0, radius = 0;
};

struct ChordInfo {
  double len = 0, xm = 0, ym = 0;
};

// The chord of the section on the line {p : p . n = s}.
inline ChordInfo chord(const RefSection& sec, double nx, double ny, double s) {
  ChordInfo c;
  if (sec.circle) {
    double q = sec.radius * sec.radius - s * s;
    if (q <= 0) return c;
    c.len = 2.0 * std::sqrt(q);
    c.xm = s * nx;
    c.ym = s * ny;
    return c;
  }
  // Points s n + lambda t, t = (-ny, nx); clip lambda against |x| <= B/2
  // and |y| <= T/2.
  const double tx = -ny, ty = nx;
  const double px = s * nx, py = s * ny;
  double lo = -1e300, hi = 1e300;
  auto clip = [&](double p, double t, double half) {
    if (std::fabs(t) < 1e-15) {
      if (std::fabs(p) > half) hi = lo - 1;  // empty
      return;
    }
    double a = (-half - p) / t, b = (half - p) / t;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  clip(px, tx, sec.B / 2);
  clip(py, ty, sec.T / 2);
  if (hi <= lo) return c;
  c.len = hi - lo;
  const double mid = (lo + hi) / 2;
  c.xm = px + mid * tx;
  c.ym = py + mid * ty;
  return c;
}

// Extreme extent of the section along n (the level of the extreme
// compression fibre) and the levels of its corners.
inline double extent(const RefSection& sec, double nx, double ny,
                     std::vector<double>* corners = nullptr) {
  if (sec.circle) return sec.radius;
  double h = -1e300;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2) {
      double v = i * sec.B / 2 * nx + j * sec.T / 2 * ny;
      if (corners) corners->push_back(v);
      h = std::max(h, v);
    }
  return h;
}

// Integrates the concrete law over the compressed part of the section for
// bending along the unit direction n, neutral axis at depth C below the
// extreme fibre, EPS0 / ECU = r.  panels: Gauss panels per piece.
inline ZoneValues integrate_zone(const RefSection& sec, double nx, double ny, double fcc,
                                 double r, double C, int panels = 16) {
  static const double gx[5] = {-0.9061798459386640, -0.5384693101056831, 0.0,
                               0.5384693101056831, 0.9061798459386640};
  static const double gw[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                               0.4786286704993665, 0.2369268850561891};
  std::vector<double> cuts;
  const double h = extent(sec, nx, ny, &cuts);
  const double sn = h - C;       // neutral axis
  const double s0 = sn + r * C;  // strain reaches EPS0
  cuts.push_back(sn);
  cuts.push_back(s0);
  cuts.push_back(h);
  cuts.push_back(-h);
  std::vector<double> pts;
  const double lo = std::max(-h, sn);
  for (double v : cuts)
    if (v >= lo && v <= h) pts.push_back(v);
  std::sort(pts.begin(), pts.end());

  // The integrand at level s, times the Jacobian jac.
  ZoneValues out;
  auto add = [&](double s, double weight) {
    ChordInfo ch = chord(sec, nx, ny, s);
    double f = concrete_stress(fcc, (s - sn) / (r * C)) * ch.len * weight;
    out.F += f;
    out.MX += f * ch.ym;
    out.MY += f * ch.xm;
  };
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    double a = pts[k], b = pts[k + 1];
    if (b - a <= 0) continue;
    if (sec.circle) {
      // s = R sin(theta): ds = R cos(theta) dtheta.
      const double R = sec.radius;
      double ta = std::asin(std::clamp(a / R, -1.0, 1.0));
      double tb = std::asin(std::clamp(b / R, -1.0, 1.0));
      double w = (tb - ta) / panels;
      for (int p = 0; p < panels; ++p) {
        double c = ta + (p + 0.5) * w;
        for (int g = 0; g < 5; ++g) {
          double th = c + gx[g] * w / 2;
          add(R * std::sin(th), gw[g] * w / 2 * R * std::cos(th));
        }
      }
    } else {
      double w = (b - a) / panels;
      for (int p = 0; p < panels; ++p) {
        double c = a + (p + 0.5) * w;
        for (int g = 0; g < 5; ++g) add(c + gx[g] * w / 2, gw[g] * w / 2);
      }
    }
  }
  return out;
}

}  // namespace colstr_test
