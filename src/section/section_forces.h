// Material laws and the section forces of a trial neutral-axis depth.
//
// The strength solvers never integrate stresses themselves: they evaluate
// section_forces at trial depths C.  An evaluation adds the concrete
// compression zone (in closed form) and the bar forces, which give the
// nominal forces, and applies the strength reduction rule it is handed.
//
// Signs: compressive strain, stress and force are positive; a moment is
// positive when the resultant compression lies on the positive side of the
// coordinate (MX = sum of force * y, MY = sum of force * x).  Forces in
// kips; the zones and the bar sums give kip-inches, the factored forces
// kip-feet.
//
// Everything here is a pure function of its arguments: nothing is kept
// between calls and nothing is allocated.
#pragma once

#include <cmath>
#include <cstdint>

#include "problem.h"
#include "section/zone_forces.h"

namespace colstr {

// The strength reduction rule: phi is PHIC while the nominal axial force
// exceeds the transition load PT, and moves linearly to PHIB as the force
// falls from PT to zero; PHIB below that.
struct ReductionRule {
  float PHIC = 0, PHIB = 0;
  float PT = 0;  // the transition load, kips
};

// The problem's own rule, from its PHIC and PHIB.
ReductionRule reduction_rule(const ColumnProblem& p);

// PHIC at every state (the rule of the control points' pure-compression
// and balanced states).
ReductionRule compression_rule(const ColumnProblem& p);

// The unfactored sums of the concrete zone and the bars.
struct NominalForces {
  float P = 0;   // axial force, kips
  float MX = 0;  // moment about x, kip-in
  float MY = 0;  // moment about y, kip-in
};

// The forces of a section state, factored by its rule.
struct SectionForces {
  float P = 0;     // axial force, kips, compression positive
  float MX = 0;    // moment about x, kip-ft
  float MY = 0;    // moment about y, kip-ft
  float MR = 0;    // signed resultant moment, kip-ft: negative when MX or MY is
  float PHIF = 0;  // the strength reduction factor applied
  NominalForces nominal;  // the same state unfactored
};

// Net stress (ksi) of a bar at strain eps: elastic-perfectly-plastic steel,
// less the stress of the concrete the bar displaces when in compression.
// (FES)
float steel_stress(const ColumnProblem& p, float eps);

// Concrete zone of a rectangle of depth h (in the bending direction) and
// width b, compression face at +h/2, neutral axis at depth C below it: the
// force and the moment about mid-depth, positive toward the compression
// face.  (UNCPM)
ZoneForces rectangle_zone(const ColumnProblem& p, float C, float h, float b);

// The bars' force and moment about the centre for the strain profile with
// the extreme compression fibre at half-extent h and the neutral axis C
// below it; s[1..NBAR] are the coordinates of the bars of bs in the bending
// direction.  (UNSPM)
ZoneForces bar_forces(const ColumnProblem& p, const BarSet& bs, float C, float h,
                      const float* s);

// The bars' force and moments MX = sum f*Y, MY = sum f*X for the strain
// profile across the diagonal (Z direction, extreme fibre at R).  (BISPM)
ZoneForcesXY bar_forces_across_diagonal(const ColumnProblem& p, const BarSet& bs, float C);

// The factored forces of a nominal state under the rule: the moments in
// kip-feet, the signed resultant MR and the factor PHIF.  (PHI)
inline SectionForces factored_forces(const NominalForces& n, const ReductionRule& rule) {
  const float Pn = n.P;
  float phi;
  if (Pn > rule.PT) {
    phi = rule.PHIC;
  } else if (Pn > 0.0f) {
    phi = rule.PHIB - (rule.PHIB - rule.PHIC) * Pn / rule.PT;
  } else {
    phi = rule.PHIB;
  }
  SectionForces f;
  f.PHIF = phi;
  f.P = Pn * phi;
  f.MX = n.MX * phi / 12.0f;
  f.MY = n.MY * phi / 12.0f;
  f.MR = std::sqrt(f.MX * f.MX + f.MY * f.MY);
  if (f.MX < 0.0f || f.MY < 0.0f) f.MR = -f.MR;
  f.nominal = n;
  return f;
}

// The nominal forces of the section of problem p with the bars bs, for the
// neutral axis at depth C > 0 from the extreme compression fibre: bending
// about x (compression at +y), about y (compression at +x) or across the
// diagonal (compression at +Z).  About x MY is zero, about y MX is.
NominalForces nominal_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C);

// The nominal forces of one axis, as a function of the depth.
using NominalAt = NominalForces (*)(const ColumnProblem& p, const BarSet& bs, float C);
NominalAt nominal_of(Axis axis);

// The same state factored by the rule.  (RECX, RECY, RECZ)
SectionForces section_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C,
                             const ReductionRule& rule);

// The forces of one axis of the section of problem p with the bars under a
// reduction rule, at trial depths: the callable the searches are handed.
// Each evaluation is counted in a counter its caller keeps.
struct AxisForces {
  AxisForces(const ColumnProblem& p, const BarSet& bars, Axis axis, const ReductionRule& rule,
             int64_t& evaluations)
      : p(p), bars(bars), nominal(nominal_of(axis)), rule(rule), evaluations(evaluations) {}
  SectionForces operator()(float C) const {
    ++evaluations;
    return factored_forces(nominal(p, bars, C), rule);
  }

  const ColumnProblem& p;
  const BarSet& bars;
  NominalAt nominal;
  ReductionRule rule;
  int64_t& evaluations;
};

}  // namespace colstr
