#include "solvers/control_points.h"

#include "section/bars.h"
#include "section/section_forces.h"
#include "solvers/neutral_axis.h"

namespace colstr {

namespace {

// Coordinate of the bar farthest from the compression face (-H without bars).
float farthest_bar(const BarSet& bs, float H, const float* s) {
  float sfar = bs.NBAR >= 1 ? s[1] : -H;
  for (int i = 1; i <= bs.NBAR; ++i)
    if (s[i] < sfar) sfar = s[i];
  return sfar;
}

}  // namespace

float pure_compression_depth(const ColumnProblem& p, const BarSet& bs, Axis r) {
  const float H = half_extent(p, r);
  const float d = H - farthest_bar(bs, H, bar_coordinates(bs, r));
  float C;
  if (1.0f - p.EPS0R > 0) C = (H + H) / (1.0f - p.EPS0R);
  else C = 10.0f * H;
  if (1.0f - p.EPSYR > 0) {
    float cy = d / (1.0f - p.EPSYR);
    if (C < cy) C = cy;
  } else {
    C = 2.0f * C;
  }
  return C;
}

void FCPM(State& st, float H, const float* s, int r, SectionRoutine routine) {
  const ColumnProblem& p = st.prob;
  SolverWorkspace& ws = st.ws;
  ControlPoints& cp = st.CP[r];
  cp.CAPPED = false;
  bool capped_before = ws.CAPPED;
  ws.CAPPED = false;
  auto evaluate = [&](float C) {
    ws.C = C;
    routine(st, C);
  };

  float C = pure_compression_depth(st.prob, st.bars, Axis(r));
  // The balanced depth puts the farthest bar at the yield strain in tension.
  const float d = H - farthest_bar(st.bars, H, s);

  // Points A and B are factored by PHIC: the reduction rule gives PHIC for
  // every state of a material whose PHIB is PHIC.
  ColumnProblem phic = p;
  phic.PHIB = p.PHIC;
  ws.FACTORS = &phic;
  ws.CPMODE = true;
  evaluate(C);
  cp.CPZ = ws.C;
  cp.PZ = st.sf.P;
  cp.MPZ = st.sf.MR;

  C = d / (1.0f + p.EPSYR);
  evaluate(C);
  cp.CB = ws.C;
  cp.PB = st.sf.P;
  cp.MB = st.sf.MR;

  if (st.sf.P <= 0) {
    // The balanced state is not in compression: pure bending is taken at
    // the balanced depth, under the problem's own rule.
    ws.FACTORS = nullptr;
    evaluate(C);
    cp.PBR = st.sf.P;
    cp.MBR = st.sf.MR;
  } else {
    SENDL(st, ws.C, st.sf.P, st.sf.MR, 2);
    ws.FACTORS = nullptr;
    evaluate(C);
    cp.PBR = st.sf.P;
    cp.MBR = st.sf.MR;
    if (!(st.sf.P - cp.PB / 100.0f > 0)) ws.FACTORS = &phic;
    else SENDL(st, ws.C, st.sf.P, st.sf.MR, 2);
    // Halve the depth until the section no longer carries compression.
    int halvings = 0;
    for (;;) {
      C = ws.C / 2.0f;
      evaluate(C);
      if (!(st.sf.P > 0)) break;
      SENDL(st, ws.C, st.sf.P, st.sf.MR, 2);
      if (++halvings >= HALVING_CAP) {
        ws.CAPPED = true;
        break;
      }
    }
    if (st.sf.P < 0) {
      SENDL(st, ws.C, st.sf.P, st.sf.MR, 1);
      FINDM(st, 0.0f, r, routine);
    }
    // Pure bending is taken under the problem's own rule (evaluated once
    // more when it was found under PHIC alone, or when the two rules agree).
    if (ws.FACTORS || p.PHIB == p.PHIC) {
      ws.FACTORS = nullptr;
      evaluate(ws.C);
    }
  }
  ws.FACTORS = nullptr;
  cp.CMZ = ws.C;
  cp.PMZ = st.sf.P;
  cp.MZ = st.sf.MR;
  ws.CPMODE = false;
  cp.CAPPED = ws.CAPPED;
  ws.CAPPED = capped_before || ws.CAPPED;
}

void control_points_for(State& st, int kaxis) {
  ColumnProblem& p = st.prob;
  if (kaxis == 1) {
    FCPM(st, p.HT, st.bars.Y, AXIS_X, RECX);
  } else if (kaxis == 2) {
    FCPM(st, p.HB, st.bars.X, AXIS_Y, RECY);
  } else {
    FCPM(st, p.R, st.bars.Z, AXIS_Z, RECZ);
    FCPM(st, p.HB, st.bars.X, AXIS_Y, RECY);
    FCPM(st, p.HT, st.bars.Y, AXIS_X, RECX);
  }
}

}  // namespace colstr
