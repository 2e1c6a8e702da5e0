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
#include "section/bars.h"
#include "section/zone_forces.h"

namespace colstr {

// The strength reduction rule.  By the axial load (BASIS 0): phi is PHIC
// while the nominal axial force exceeds the transition load PT, and moves
// linearly to PHIB as the force falls from PT to zero; PHIB below that.  By
// the net tensile strain (BASIS 1), the strain ECU (DT - C) / C of the bar
// farthest from the compression face, DT deep: PHIC up to the yield strain
// EPSTY, PHIB from EPSTY + SPAN on, linear between.
struct ReductionRule {
  float PHIC = 0, PHIB = 0;
  float PT = 0;  // the transition load, kips
  int32_t BASIS = 0;  // PhiBasis
  float DT = 0;       // depth of the farthest bar of the axis (rule_for_axis)
  float EPSTY = 0, ECU = 0, SPAN = 0;
};

// The problem's own rule, from its PHIC and PHIB.
ReductionRule reduction_rule(const ColumnProblem& p);

// The rule for the bars bs bent about axis r: a rule by the net tensile
// strain takes the depth of the farthest bar from the compression face.
inline ReductionRule rule_for_axis(ReductionRule rule, const ColumnProblem& p, const BarSet& bs,
                                   Axis r) {
  if (rule.BASIS != 0) rule.DT = farthest_bar_depth(p, bs, r);
  return rule;
}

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

// The factor of the rule by the axial load at the nominal force Pn.
inline float load_phi(float Pn, const ReductionRule& rule) {
  if (Pn > rule.PT) return rule.PHIC;
  if (Pn > 0.0f) return rule.PHIB - (rule.PHIB - rule.PHIC) * Pn / rule.PT;
  return rule.PHIB;
}

// The factor of the rule by the net tensile strain at the depth C > 0.
inline float strain_phi(float C, const ReductionRule& rule) {
  const float et = rule.ECU * (rule.DT - C) / C;
  const float x = (et - rule.EPSTY) / rule.SPAN;
  if (!(x > 0.0f)) return rule.PHIC;
  if (x >= 1.0f) return rule.PHIB;
  return rule.PHIC + (rule.PHIB - rule.PHIC) * x;
}

// A nominal state factored by phi: the moments in kip-feet, the signed
// resultant MR and the factor PHIF.
inline SectionForces factored_by(const NominalForces& n, float phi) {
  SectionForces f;
  f.PHIF = phi;
  f.P = n.P * phi;
  f.MX = n.MX * phi / 12.0f;
  f.MY = n.MY * phi / 12.0f;
  f.MR = std::sqrt(f.MX * f.MX + f.MY * f.MY);
  if (f.MX < 0.0f || f.MY < 0.0f) f.MR = -f.MR;
  f.nominal = n;
  return f;
}

// The factored forces of a nominal state under a rule by the axial load.  (PHI)
inline SectionForces factored_forces(const NominalForces& n, const ReductionRule& rule) {
  return factored_by(n, load_phi(n.P, rule));
}

// The factored forces of the nominal state at the depth C under the rule
// (made by rule_for_axis when it follows the net tensile strain).  (PHI)
inline SectionForces factored_forces(const NominalForces& n, const ReductionRule& rule,
                                     float C) {
  return factored_by(n, rule.BASIS != 0 ? strain_phi(C, rule) : load_phi(n.P, rule));
}

// The nominal forces of the section of problem p with the bars bs, for the
// neutral axis at depth C > 0 from the extreme compression fibre: bending
// about x (compression at +y), about y (compression at +x) or across the
// diagonal (compression at +Z).  About x MY is zero, about y MX is.
NominalForces nominal_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C);

// The nominal forces of one axis under the problem's concrete law, as a
// function of the depth.
using NominalAt = NominalForces (*)(const ColumnProblem& p, const BarSet& bs, float C);
NominalAt nominal_of(const ColumnProblem& p, Axis axis);

// The same state factored by the rule.  (RECX, RECY, RECZ)
SectionForces section_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C,
                             const ReductionRule& rule);

// The forces of one axis of the section of problem p with the bars under a
// reduction rule, at trial depths: the callable the searches are handed.
// Each evaluation is counted in a counter its caller keeps.
struct AxisForces {
  AxisForces(const ColumnProblem& p, const BarSet& bars, Axis axis, const ReductionRule& rule,
             int64_t& evaluations)
      : p(p),
        bars(bars),
        nominal(nominal_of(p, axis)),
        rule(rule_for_axis(rule, p, bars, axis)),
        evaluations(evaluations) {}
  SectionForces operator()(float C) const {
    ++evaluations;
    return factored_forces(nominal(p, bars, C), rule, C);
  }
  // The same under a rule known to follow the axial load, or the net
  // tensile strain: the searches' DepthForces chooses one of them once.
  SectionForces by_axial_load(float C) const {
    ++evaluations;
    const NominalForces n = nominal(p, bars, C);
    return factored_by(n, load_phi(n.P, rule));
  }
  SectionForces by_strain(float C) const {
    ++evaluations;
    return factored_by(nominal(p, bars, C), strain_phi(C, rule));
  }

  const ColumnProblem& p;
  const BarSet& bars;
  NominalAt nominal;
  ReductionRule rule;
  int64_t& evaluations;
};

}  // namespace colstr
