// The neutral-axis searches exactly as they were first written, without the
// mends for the loads they never finish, each with a large evaluation limit
// that tells whether they ended.  The tests compare the program's searches
// with them: wherever these end, the program must reach the same state.
#pragma once

#include <cmath>

#include "solvers/neutral_axis.h"
#include "state.h"

namespace as_written {

using namespace colstr;

constexpr int LIMIT = 20000;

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

}  // namespace as_written
