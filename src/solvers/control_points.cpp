#include "solvers/control_points.h"

#include "section/bars.h"
#include "section/section_forces.h"

namespace colstr {

namespace {

// A depth and the forces there: the state a step of the control points
// ends on.
struct AtDepth {
  float C = 0;
  SectionForces f;
  TrialPoint point() const { return {C, f.P, f.MR}; }
};

}  // namespace

float pure_compression_depth(const ColumnProblem& p, const BarSet& bs, Axis r) {
  const float H = half_extent(p, r);
  const float d = farthest_bar_depth(p, bs, r);
  // The fraction of the depth C fully stressed: beyond EPS0 on the
  // parabola, the block's depth BETA1 C.
  const float full = p.LAW != 0 ? p.BETA1 : 1.0f - p.EPS0R;
  float C;
  if (full > 0) C = (H + H) / full;
  else C = 10.0f * H;
  if (1.0f - p.EPSYR > 0) {
    float cy = d / (1.0f - p.EPSYR);
    if (C < cy) C = cy;
  } else {
    C = 2.0f * C;
  }
  return C;
}

ControlPoints find_control_points(const ColumnProblem& p, const BarSet& bs, Axis r,
                                  DepthForces under_phic, DepthForces under_own_rule) {
  ControlPoints cp;
  auto at = [](DepthForces forces, float C) { return AtDepth{C, forces(C)}; };

  // Points A and B are factored by PHIC: the reduction rule gives PHIC for
  // every state of a material whose PHIB is PHIC.
  AtDepth s = at(under_phic, pure_compression_depth(p, bs, r));
  cp.CPZ = s.C;
  cp.PZ = s.f.P;
  cp.MPZ = s.f.MR;

  // The balanced depth puts the farthest bar at the yield strain in tension.
  const float d = farthest_bar_depth(p, bs, r);
  const float CB = d / (1.0f + p.EPSYR);
  s = at(under_phic, CB);
  cp.CB = s.C;
  cp.PB = s.f.P;
  cp.MB = s.f.MR;
  const bool balanced_in_compression = !(s.f.P <= 0);
  TrialPoint HI = s.point();

  // The balanced state under the problem's own rule.
  s = at(under_own_rule, CB);
  cp.PBR = s.f.P;
  cp.MBR = s.f.MR;
  if (balanced_in_compression) {
    // Pure bending is searched under PHIC alone when the problem's own
    // rule leaves the balanced state with hardly any compression.
    const bool by_phic = !(s.f.P - cp.PB / 100.0f > 0);
    const DepthForces forces = by_phic ? under_phic : under_own_rule;
    if (!by_phic) HI = s.point();
    // Halve the depth until the section no longer carries compression.
    int halvings = 0;
    for (;;) {
      s = at(forces, s.C / 2.0f);
      if (!(s.f.P > 0)) break;
      HI = s.point();
      if (++halvings >= HALVING_CAP) {
        cp.CAPPED = true;
        break;
      }
    }
    if (s.f.P < 0) {
      const SearchResult z = find_depth_in_bracket(forces, force_noise(p), s.point(), HI, 0.0f);
      s = AtDepth{z.C, z.forces};
      if (z.capped) cp.CAPPED = true;
    }
    // Pure bending is taken under the problem's own rule (evaluated once
    // more when it was found under PHIC alone, or when the two rules agree).
    if (by_phic || p.PHIB == p.PHIC) s = at(under_own_rule, s.C);
  }
  // Otherwise the balanced state is not in compression: pure bending is
  // taken at the balanced depth, under the problem's own rule.
  cp.CMZ = s.C;
  cp.PMZ = s.f.P;
  cp.MZ = s.f.MR;
  return cp;
}

ControlPoints control_points(const ColumnProblem& p, const BarSet& bs, Axis r,
                             int64_t& evaluations) {
  const AxisForces phic{p, bs, r, compression_rule(p), evaluations};
  const AxisForces own{p, bs, r, reduction_rule(p), evaluations};
  return find_control_points(p, bs, r, phic, own);
}

}  // namespace colstr
