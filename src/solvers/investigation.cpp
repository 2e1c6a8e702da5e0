#include "solvers/investigation.h"

#include <cmath>

#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/control_points.h"
#include "solvers/neutral_axis.h"

namespace colstr {

void strength_on_load_line(State& st, int axes, float AP, float AMX, float AMY, float& UP,
                           float& UMX, float& UMY, float& RATIO) {
  if (axes == 3) {
    FBBUC(st, AP, AMX, AMY, UP, UMX, UMY, RATIO);
    return;
  }
  float AM;
  if (axes == 2) {
    FINDE(st, AP, AMY, AXIS_Y, RECY);
    AM = AMY;
  } else {
    FINDE(st, AP, AMX, AXIS_X, RECX);
    AM = AMX;
  }
  SABC(st.sf.P, st.sf.MX, st.sf.MY, UP, UMX, UMY);
  RATIO = RST(UP, st.sf.MR) / RST(AP, AM);
}

uint8_t case_notes(const State& st) {
  return uint8_t((st.ws.CAPPED ? NOTE_CAPPED : 0) | (st.ws.CONTOUR ? NOTE_CONTOUR : 0));
}

void INVST(State& st) {
  ColumnProblem& p = st.prob;
  st.ws.CAPPED = false;
  control_points_for(st, p.KAXIS);
  // Every search starts from the control points: if finding one of them hit
  // the cap, no result built on them is trusted either.
  const bool points_capped = st.ws.CAPPED;
  if (p.KLOAD <= CONTROL_POINTS) return;

  for (int i = 1; i <= p.NLOAD; ++i) {
    LoadCase& L = st.loads.L[i];
    const float AP = L.AP, AMX = L.AMX, AMY = L.AMY;
    st.ws.CAPPED = points_capped;
    st.ws.CONTOUR = false;
    if (p.KLOAD == LOADS_WITH_MOMENTS) {
      strength_on_load_line(st, p.KAXIS, AP, AMX, AMY, L.UP, L.UMX, L.UMY, L.RATIO);
    } else {
      if (AP - st.bars.PMAX >= 0) continue;  // beyond the section: zeros
      float MX0 = 0, MY0 = 0, BETA = 0, BETAEXP = 0;
      if (p.KAXIS == AXIS_Y) FINDM(st, AP, AXIS_Y, RECY);
      else if (p.KAXIS == AXIS_Z) FINDB(st, AP, MX0, MY0, BETA, BETAEXP);
      else FINDM(st, AP, AXIS_X, RECX);
      L.SMX = st.sf.MX;
      L.SMY = st.sf.MY;
      L.SMR = st.sf.MR;
      L.MX0 = MX0;
      L.MY0 = MY0;
      L.BETA = BETA;
      L.BETAEXP = BETAEXP;
    }
    L.NOTES = case_notes(st);
  }
}

}  // namespace colstr
