#include "solvers/curves_and_contours.h"

#include <cmath>
#include <initializer_list>

#include "solvers/biaxial.h"
#include "solvers/analysis.h"
#include "solvers/curve.h"

namespace colstr {

namespace {

// The contour at the axial load P, from the biaxial analysis.
LoadContour contour_at(const Analysis& a, float P) {
  LoadContour c;
  c.P = P;
  if (!std::isfinite(P) || P - a.bars.PMAX >= 0) return c;
  const BiaxialStrength b = biaxial_strength_at(a, P);
  c.MX0 = b.MX0;
  c.MY0 = b.MY0;
  c.BETA = b.BETA;
  c.BETAEXP = b.BETAEXP;
  c.FOUND = true;
  return c;
}

}  // namespace

void curves_and_contours(State& st) {
  const ColumnProblem& p = st.prob;
  ProblemResults& res = st.results;
  // The axes the analysis used: those of the axis code in an
  // investigation, those of the moments in a design.
  res.NAXES = axes_of(p.MODE == INVESTIGATION ? p.KAXIS : p.KMOM, res.AXES);
  res.HAS_CURVES = false;
  res.HAS_CONTOURS = false;
  if (!st.want_curves && !st.want_drawings) return;

  for (int k = 0; k < res.NAXES; ++k) {
    InteractionCurve& c = res.CURVE[res.AXES[k]];
    for (Face face : {Face::POS, Face::NEG})
      c.N[int(face)] = sample_curve(p, st.bars, res.AXES[k], face, c.PTS[int(face)]);
  }
  res.HAS_CURVES = true;

  // Loads with moments on a biaxial problem: the contour at the load and at
  // its strength.  The evaluations of the drawings are not counted.
  const bool loads_with_moments = p.MODE == DESIGN || p.KLOAD == LOADS_WITH_MOMENTS;
  if (res.NAXES != 3 || !loads_with_moments) return;
  int64_t uncounted = 0;
  const Analysis a = analysis_with(p, st.bars, st.CP, 3, uncounted);
  for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
    const LoadCase& L = st.loads.L[i];
    res.AT_AP[i] = contour_at(a, L.AP);
    res.AT_UP[i] = contour_at(a, L.UP);
  }
  res.HAS_CONTOURS = true;
}

}  // namespace colstr
