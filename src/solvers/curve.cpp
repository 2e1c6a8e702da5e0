#include "solvers/curve.h"

#include <cmath>

#include "numeric/elementary.h"
#include "section/bars.h"
#include "section/section_forces.h"
#include "solvers/control_points.h"

namespace colstr {

namespace {

// The bars reflected through the centre of the section: the concrete is
// symmetric, so the reflected section bent with compression on its positive
// side is the real one with compression on the negative side.
void reflect(const BarSet& bs, BarSet& out) {
  out = bs;
  for (int i = 1; i <= bs.NBAR; ++i) {
    out.X[i] = -bs.X[i];
    out.Y[i] = -bs.Y[i];
    out.Z[i] = -bs.Z[i];
  }
}

// The signed resultant: negative when either component is.
float resultant(float mx, float my) {
  const float mr = std::sqrt(mx * mx + my * my);
  return mx < 0 || my < 0 ? -mr : mr;
}

CurvePoint evaluate(const ColumnProblem& p, const BarSet& bs, Axis r, float C, bool reflected) {
  const SectionForces sf = section_forces(p, bs, r, C, reduction_rule(p));
  // The nominal state is the factored one with the reduction taken off; a
  // factor that is not positive leaves no nominal value.
  const float phi = sf.PHIF > 0 ? sf.PHIF : NAN;
  CurvePoint q{C, sf.P, sf.MX, sf.MY, sf.MR, sf.PHIF, sf.P / phi, sf.MX / phi, sf.MY / phi, 0};
  if (reflected) {
    q.MX = -q.MX;
    q.MY = -q.MY;
    q.MXN = -q.MXN;
    q.MYN = -q.MYN;
  }
  q.MR = resultant(q.MX, q.MY);
  q.MRN = resultant(q.MXN, q.MYN);
  return q;
}

// The geometric spread of depths from net tension to pure compression.
int spread(const ColumnProblem& p, const BarSet& bs, Axis r, bool reflected, CurvePoint* out) {
  const float depth = 2.0f * half_extent(p, r);
  float cmax = pure_compression_depth(p, bs, r);
  if (!(cmax > 0) || !std::isfinite(cmax)) cmax = 4.0f * depth;
  // A depth so small that the section carries net tension, and so close to
  // pure tension that the two faces nearly meet.  A thin circular segment or
  // corner triangle loses accuracy in single precision, so those zones start
  // a little deeper.
  const bool rectangle_zone = p.KTYPE != ROUND && r != AXIS_Z;
  float cmin = (rectangle_zone ? 0.002f : 0.02f) * depth;
  for (int k = 0; k < 30 && evaluate(p, bs, r, cmin, reflected).P >= 0; ++k) cmin /= 2.0f;

  const int n = CURVE_BASE_POINTS;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n - 1);
    float C = cmin * elementary::powf(cmax / cmin, t);
    if (i == n - 1) C = cmax;
    out[i] = evaluate(p, bs, r, C, reflected);
  }
  return n;
}

// Halves the steps of the curve in out[0..n) that turn sharply or are long
// on the scales of the curve itself; returns the new count.
int refine(const ColumnProblem& p, const BarSet& bs, Axis r, bool reflected, CurvePoint* out,
           int n) {
  float pmin = out[0].P, pmax = out[0].P, mmax = 0;
  for (int i = 0; i < n; ++i) {
    pmin = std::fmin(pmin, out[i].P);
    pmax = std::fmax(pmax, out[i].P);
    mmax = std::fmax(mmax, std::fabs(out[i].MR));
  }
  const float ps = pmax - pmin > 0 ? pmax - pmin : 1.0f;
  const float ms = mmax > 0 ? mmax : 1.0f;
  auto dx = [&](const CurvePoint& a, const CurvePoint& b) { return (b.MR - a.MR) / ms; };
  auto dy = [&](const CurvePoint& a, const CurvePoint& b) { return (b.P - a.P) / ps; };

  for (int pass = 0; pass < 6 && n < CURVE_MAX_POINTS; ++pass) {
    bool refined = false;
    for (int i = 0; i + 1 < n && n < CURVE_MAX_POINTS; ++i) {
      float len = elementary::hypotf(dx(out[i], out[i + 1]), dy(out[i], out[i + 1]));
      float turn = 0;
      if (i + 2 < n) {
        float a1 = elementary::atan2f(dy(out[i], out[i + 1]), dx(out[i], out[i + 1]));
        float a2 = elementary::atan2f(dy(out[i + 1], out[i + 2]), dx(out[i + 1], out[i + 2]));
        turn = std::fabs(std::remainder(a2 - a1, 6.2831855f));
      }
      if (len > 0.04f || turn > 0.08f) {
        for (int j = n; j > i + 1; --j) out[j] = out[j - 1];
        out[i + 1] = evaluate(p, bs, r, 0.5f * (out[i].C + out[i + 2].C), reflected);
        ++n;
        ++i;
        refined = true;
      }
    }
    if (!refined) break;
  }
  return n;
}

}  // namespace

int sample_curve(const ColumnProblem& p, const BarSet& bs, Axis r, Face face, CurvePoint* out) {
  if (face == Face::NEG) {
    BarSet reflected;
    reflect(bs, reflected);
    return refine(p, reflected, r, true, out, spread(p, reflected, r, true, out));
  }
  return refine(p, bs, r, false, out, spread(p, bs, r, false, out));
}

}  // namespace colstr
