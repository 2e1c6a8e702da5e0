// The neutral-axis searches exactly as they were first written, without the
// mends for the loads they never finish, each with a large evaluation limit
// that tells whether they ended.  The tests compare the program's searches
// with them: wherever these end, the program must reach the same state.
#pragma once

#include <cmath>

#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/neutral_axis.h"
#include "state.h"

namespace as_written {

using namespace colstr;

constexpr int LIMIT = 20000;
constexpr int FBBUC_LIMIT = 2000;  // iterations on the axial load

inline TrialPoint eval(State& st, SectionRoutine rt, float C) {
  st.ws.C = C;
  rt(st, C);
  return {C, st.sf.P, st.sf.MR};
}

// Returns false if the search did not end within LIMIT evaluations.
inline bool findm(State& st, float Pt, int r, SectionRoutine rt) {
  SolverWorkspace& ws = st.ws;
  const ControlPoints& cp = st.CP[r];
  float tol = 0.05f;
  if (!ws.CPMODE) {
    if (Pt - cp.PZ >= 0) { eval(st, rt, cp.CPZ); return true; }
    if (Pt - cp.PMZ <= 0) { eval(st, rt, cp.CMZ); return true; }
    tol = 0.5f;
    if (Pt > cp.PB) { ws.HI = {cp.CPZ, cp.PZ, cp.MPZ}; ws.LO = {cp.CB, cp.PB, cp.MB}; }
    else { ws.HI = {cp.CB, cp.PB, cp.MB}; ws.LO = {cp.CMZ, cp.PMZ, cp.MZ}; }
  }
  int n = 1;
  TrialPoint t = eval(st, rt, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt));
  if (!(std::fabs(t.P - Pt) - tol >= 0)) return true;
  while (n < LIMIT) {
    float C;
    if (t.P > Pt) { ws.OLD = ws.HI; ws.HI = t; C = FIX(ws.OLD.C, ws.OLD.P, ws.HI.C, ws.HI.P, Pt); }
    else { ws.OLD = ws.LO; ws.LO = t; C = FIX(ws.LO.C, ws.LO.P, ws.OLD.C, ws.OLD.P, Pt); }
    if (C >= ws.HI.C || C <= ws.LO.C) {
      t = eval(st, rt, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt)); ++n;
      if (!(std::fabs(t.P - Pt) - tol >= 0)) return true;
      continue;
    }
    t = eval(st, rt, C); ++n;
    if (!(std::fabs(t.P - Pt) - tol >= 0)) return true;
    if (t.P > Pt) ws.HI = t; else if (t.P < Pt) ws.LO = t;
    t = eval(st, rt, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt)); ++n;
    if (!(std::fabs(t.P - Pt) - tol >= 0)) return true;
  }
  return false;
}

inline bool finde(State& st, float Pa, float Ma, int r, SectionRoutine rt) {
  SolverWorkspace& ws = st.ws;
  const ControlPoints& cp = st.CP[r];
  float D = r == 2 ? st.prob.B : r == 3 ? st.prob.DIAG : st.prob.T;
  if (Pa * D - Ma <= 0) { eval(st, rt, cp.CMZ); return true; }
  float e = Ma / Pa;
  if (e <= 0) { eval(st, rt, cp.CPZ); return true; }
  if (e - cp.MB / cp.PB > 0) { ws.HI = {cp.CB, cp.PB, cp.MB}; ws.LO = {cp.CMZ, cp.PMZ, cp.MZ}; }
  else { ws.HI = {cp.CPZ, cp.PZ, cp.MPZ}; ws.LO = {cp.CB, cp.PB, cp.MB}; }
  bool chord = true;
  float Ps = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e);
  float C = 0;
  bool given = false;
  for (int n = 0; n < LIMIT; ++n) {
    if (!given) {
      C = FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Ps);
      if (C >= ws.HI.C || C <= ws.LO.C) C = (ws.LO.C + ws.HI.C) / 2;
    }
    given = false;
    TrialPoint t = eval(st, rt, C);
    float ep = t.M / t.P;
    if (!(std::fabs(ep - e) / e - 0.005f >= 0)) return true;
    if (ep > e) {
      if (t.P > ws.LO.P) {
        ws.OLD = ws.LO; ws.LO = t;
        if (chord) { Ps = FIY(ws.OLD.M, ws.OLD.P, ws.LO.M, ws.LO.P, e); chord = false; }
        else { chord = true; Ps = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e); }
      } else if (t.P < ws.LO.P) {
        ws.OLD = t; Ps = FIY(ws.OLD.M, ws.OLD.P, ws.LO.M, ws.LO.P, e); chord = false;
      } else { C = (ws.LO.C + ws.HI.C) / 2; given = true; }
    } else if (ep < e) {
      if (t.P < ws.HI.P) {
        ws.OLD = ws.HI; ws.HI = t;
        if (chord) { Ps = FIY(ws.HI.M, ws.HI.P, ws.OLD.M, ws.OLD.P, e); chord = false; }
        else { chord = true; Ps = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e); }
      } else if (t.P > ws.HI.P) {
        ws.OLD = t; Ps = FIY(ws.HI.M, ws.HI.P, ws.OLD.M, ws.OLD.P, e); chord = false;
      } else { C = (ws.LO.C + ws.HI.C) / 2; given = true; }
    }
  }
  return false;
}

// The biaxial strength on the direction of (AMX, AMY) at Pa by the load
// contour exactly as written: no stand-in where the contour is missing.
// Sets *missing when it met one.  The searches beneath are the program's.
inline void fumxy(State& st, float Pa, float AMX, float AMY, float& UMX, float& UMY,
                  bool* missing) {
  if (Pa - st.bars.PMAX >= 0) { UMX = 0; UMY = 0; return; }
  if (AMY <= 0) { FINDM(st, Pa, AXIS_X, RECX); UMX = st.sf.MX; UMY = st.sf.MY; return; }
  if (AMX <= 0) { FINDM(st, Pa, AXIS_Y, RECY); UMX = st.sf.MX; UMY = st.sf.MY; return; }
  float MX0, MY0, BETA, BETAEXP;
  FINDB(st, Pa, MX0, MY0, BETA, BETAEXP);
  if (!(MX0 > 0) || !(MY0 > 0) || !(BETAEXP > 0) || !std::isfinite(BETAEXP)) *missing = true;
  float a = AMX / MX0, b = AMY / MY0;
  if (a > b) {
    UMX = MX0 / std::pow(1.0f + std::pow(b / a, BETAEXP), 1.0f / BETAEXP);
    UMY = UMX * AMY / AMX;
  } else if (a < b) {
    UMY = MY0 / std::pow(1.0f + std::pow(a / b, BETAEXP), 1.0f / BETAEXP);
    UMX = UMY * AMX / AMY;
  } else {
    UMX = BETA * MX0;
    UMY = BETA * MY0;
  }
}

// The strength on the load line exactly as written.  Returns false if the
// iteration did not end within FBBUC_LIMIT steps, or met an eccentricity that
// cannot be compared (the iteration as written has no step for it).
inline bool fbbuc(State& st, float AP, float AMX, float AMY, float& UP, float& UMX,
                  float& UMY, float& RATIO, bool* missing) {
  struct B { float P = 0, M = 0, e = 0; bool valid = false; };
  const float PMAX = st.bars.PMAX;
  UP = AP;
  float m = RST(AMX, AMY);
  if (m <= 0) { UP = PMAX; UMX = 0; UMY = 0; RATIO = UP / AP; return true; }
  fumxy(st, AP, AMX, AMY, UMX, UMY, missing);
  float mu = RST(UMX, UMY);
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
      FINDE(st, AP, AMX, AXIS_X, RECX);
      float PX = st.sf.P;
      FINDE(st, AP, AMY, AXIS_Y, RECY);
      float PY = st.sf.P;
      UP = PMAX / (PMAX / PX + PMAX / PY - 1.0f);
      ended = false;
      for (int n = 0; n < FBBUC_LIMIT; ++n) {
        fumxy(st, UP, UP / AP * AMX, UP / AP * AMY, UMX, UMY, missing);
        mu = RST(UMX, UMY);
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
        if (side == last) UP = side == 1 ? FIY(SB.M, SB.P, LB.M, LB.P, e) : FIY(UB.M, UB.P, SB.M, SB.P, e);
        else UP = FIY(LB.M, LB.P, UB.M, UB.P, e);
        last = side;
      }
    }
  }
  RATIO = RST(UP, mu) / RST(AP, m);
  return ended;
}

}  // namespace as_written
