// The neutral-axis searches and the search on the biaxial load line without
// the mends for the loads they never finish, each with a large evaluation
// limit that tells whether it ended.  The tests compare the program's
// searches with them: wherever these end, the program must reach the same
// state.
#pragma once

#include <cmath>

#include "numeric/elementary.h"
#include "section/section_forces.h"
#include "solvers/analysis.h"
#include "solvers/biaxial.h"
#include "solvers/neutral_axis.h"

namespace unmended {

using namespace colstr;

constexpr int LIMIT = 20000;
constexpr int LOAD_LINE_LIMIT = 2000;  // iterations on the axial load

// The section at trial depths, keeping the last state evaluated.
struct Trials {
  DepthForces forces;
  SearchResult last;
  TrialPoint at(float C) {
    last.C = C;
    last.forces = forces(C);
    return {C, last.forces.P, last.forces.MR};
  }
};

// The state at the axial load Pt into out.  Returns false if the search did
// not end within LIMIT evaluations.
inline bool findm(DepthForces forces, const ControlPoints& cp, float Pt, SearchResult& out) {
  Trials tr{forces, {}};
  auto done = [&](bool ended) { out = tr.last; return ended; };
  if (Pt - cp.PZ >= 0) { tr.at(cp.CPZ); return done(true); }
  if (Pt - cp.PMZ <= 0) { tr.at(cp.CMZ); return done(true); }
  const float tol = 0.5f;
  TrialPoint HI, LO, OLD;
  if (Pt > cp.PB) { HI = {cp.CPZ, cp.PZ, cp.MPZ}; LO = {cp.CB, cp.PB, cp.MB}; }
  else { HI = {cp.CB, cp.PB, cp.MB}; LO = {cp.CMZ, cp.PMZ, cp.MZ}; }
  int n = 1;
  TrialPoint t = tr.at(abscissa_at(LO.C, LO.P, HI.C, HI.P, Pt));
  if (!(std::fabs(t.P - Pt) - tol >= 0)) return done(true);
  while (n < LIMIT) {
    float C;
    if (t.P > Pt) { OLD = HI; HI = t; C = abscissa_at(OLD.C, OLD.P, HI.C, HI.P, Pt); }
    else { OLD = LO; LO = t; C = abscissa_at(LO.C, LO.P, OLD.C, OLD.P, Pt); }
    if (C >= HI.C || C <= LO.C) {
      t = tr.at(abscissa_at(LO.C, LO.P, HI.C, HI.P, Pt)); ++n;
      if (!(std::fabs(t.P - Pt) - tol >= 0)) return done(true);
      continue;
    }
    t = tr.at(C); ++n;
    if (!(std::fabs(t.P - Pt) - tol >= 0)) return done(true);
    if (t.P > Pt) HI = t; else if (t.P < Pt) LO = t;
    t = tr.at(abscissa_at(LO.C, LO.P, HI.C, HI.P, Pt)); ++n;
    if (!(std::fabs(t.P - Pt) - tol >= 0)) return done(true);
  }
  return done(false);
}

// The state on the line of the load (Pa, Ma) into out; D is the section's
// depth in the bending direction.  Returns false if the search did not end
// within LIMIT evaluations.
inline bool finde(DepthForces forces, const ControlPoints& cp, float D, float Pa, float Ma,
                  SearchResult& out) {
  Trials tr{forces, {}};
  auto done = [&](bool ended) { out = tr.last; return ended; };
  if (Pa * D - Ma <= 0) { tr.at(cp.CMZ); return done(true); }
  float e = Ma / Pa;
  if (e <= 0) { tr.at(cp.CPZ); return done(true); }
  TrialPoint HI, LO, OLD;
  if (e - cp.MB / cp.PB > 0) { HI = {cp.CB, cp.PB, cp.MB}; LO = {cp.CMZ, cp.PMZ, cp.MZ}; }
  else { HI = {cp.CPZ, cp.PZ, cp.MPZ}; LO = {cp.CB, cp.PB, cp.MB}; }
  bool chord = true;
  float Ps = meets_load_line(LO.M, LO.P, HI.M, HI.P, e);
  float C = 0;
  bool given = false;
  for (int n = 0; n < LIMIT; ++n) {
    if (!given) {
      C = abscissa_at(LO.C, LO.P, HI.C, HI.P, Ps);
      if (C >= HI.C || C <= LO.C) C = (LO.C + HI.C) / 2;
    }
    given = false;
    TrialPoint t = tr.at(C);
    float ep = t.M / t.P;
    if (!(std::fabs(ep - e) / e - 0.005f >= 0)) return done(true);
    if (ep > e) {
      if (t.P > LO.P) {
        OLD = LO; LO = t;
        if (chord) { Ps = meets_load_line(OLD.M, OLD.P, LO.M, LO.P, e); chord = false; }
        else { chord = true; Ps = meets_load_line(LO.M, LO.P, HI.M, HI.P, e); }
      } else if (t.P < LO.P) {
        OLD = t; Ps = meets_load_line(OLD.M, OLD.P, LO.M, LO.P, e); chord = false;
      } else { C = (LO.C + HI.C) / 2; given = true; }
    } else if (ep < e) {
      if (t.P < HI.P) {
        OLD = HI; HI = t;
        if (chord) { Ps = meets_load_line(HI.M, HI.P, OLD.M, OLD.P, e); chord = false; }
        else { chord = true; Ps = meets_load_line(LO.M, LO.P, HI.M, HI.P, e); }
      } else if (t.P > HI.P) {
        OLD = t; Ps = meets_load_line(HI.M, HI.P, OLD.M, OLD.P, e); chord = false;
      } else { C = (LO.C + HI.C) / 2; given = true; }
    }
  }
  return done(false);
}

// The biaxial strength on the direction of (AMX, AMY) at Pa by the load
// contour, with no stand-in where the contour is missing.  Sets *missing
// when it met one.  The searches beneath are the program's.
inline void moment_strength(const Analysis& a, float Pa, float AMX, float AMY, float& UMX,
                            float& UMY, bool* missing) {
  if (Pa - a.bars.PMAX >= 0) { UMX = 0; UMY = 0; return; }
  if (AMY <= 0 || AMX <= 0) {
    const SearchResult s = strength_at_load(a, AMY <= 0 ? AXIS_X : AXIS_Y, Pa);
    UMX = s.forces.MX; UMY = s.forces.MY;
    return;
  }
  const BiaxialStrength b = biaxial_strength_at(a, Pa);
  const float MX0 = b.MX0, MY0 = b.MY0, BETA = b.BETA, BETAEXP = b.BETAEXP;
  if (!(MX0 > 0) || !(MY0 > 0) || !(BETAEXP > 0) || !std::isfinite(BETAEXP)) *missing = true;
  float ra = AMX / MX0, rb = AMY / MY0;
  if (ra > rb) {
    UMX = MX0 / elementary::powf(1.0f + elementary::powf(rb / ra, BETAEXP), 1.0f / BETAEXP);
    UMY = UMX * AMY / AMX;
  } else if (ra < rb) {
    UMY = MY0 / elementary::powf(1.0f + elementary::powf(ra / rb, BETAEXP), 1.0f / BETAEXP);
    UMX = UMY * AMX / AMY;
  } else {
    UMX = BETA * MX0;
    UMY = BETA * MY0;
  }
}

// The strength on the load line without mends.  Returns false if the
// iteration did not end within LOAD_LINE_LIMIT steps, or met an
// eccentricity that cannot be compared (it has no step for it).
inline bool load_line(const Analysis& a, float AP, float AMX, float AMY, LineStrength& out,
                      bool* missing) {
  struct B { float P = 0, M = 0, e = 0; bool valid = false; };
  const float PMAX = a.bars.PMAX;
  float UP = AP, UMX = 0, UMY = 0;
  float m = magnitude(AMX, AMY);
  if (m <= 0) { out = {PMAX, 0, 0, PMAX / AP, 0}; return true; }
  moment_strength(a, AP, AMX, AMY, UMX, UMY, missing);
  float mu = magnitude(UMX, UMY);
  bool ended = true;
  if (AP > 0) {
    float e = m / AP, eu = mu / AP;
    B LB, UB, SB;
    int last = 0;  // 1 LB, 2 UB
    bool go = true;
    if (eu > e) { LB = {AP, mu, eu, true}; UB.P = PMAX; last = 1; }
    else if (eu < e) { if (eu == 0) UP = PMAX; UB = {UP, mu, eu, true}; LB.P = 0; last = 2; }
    else if (eu == e) go = false;
    else return false;
    if (go) {
      const float PX = strength_on_eccentricity(a, AXIS_X, AP, AMX).forces.P;
      const float PY = strength_on_eccentricity(a, AXIS_Y, AP, AMY).forces.P;
      UP = PMAX / (PMAX / PX + PMAX / PY - 1.0f);
      ended = false;
      for (int n = 0; n < LOAD_LINE_LIMIT; ++n) {
        moment_strength(a, UP, UP / AP * AMX, UP / AP * AMY, UMX, UMY, missing);
        mu = magnitude(UMX, UMY);
        eu = mu / UP;
        if (std::fabs(eu - e) / e - 0.005f <= 0) { ended = true; break; }
        int side;
        if (eu > e) {
          side = 1;
          if (LB.valid && eu - LB.e >= 0) { UP = (LB.P + UB.P) / 2; continue; }
          if (LB.valid) SB = LB;
          LB = {UP, mu, eu, true};
        } else if (eu < e) {
          side = 2;
          if (UB.valid && eu - UB.e <= 0) { UP = (LB.P + UB.P) / 2; continue; }
          if (UB.valid) SB = UB;
          UB = {UP, mu, eu, true};
        } else {
          return false;
        }
        if (side == last) {
          UP = side == 1 ? meets_load_line(SB.M, SB.P, LB.M, LB.P, e)
                         : meets_load_line(UB.M, UB.P, SB.M, SB.P, e);
        } else {
          UP = meets_load_line(LB.M, LB.P, UB.M, UB.P, e);
        }
        last = side;
      }
    }
  }
  out = {UP, UMX, UMY, magnitude(UP, mu) / magnitude(AP, m), 0};
  return ended;
}

}  // namespace unmended
