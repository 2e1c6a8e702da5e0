#include "design/design_finish.h"

#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/neutral_axis.h"

namespace colstr {

void SUMRY(State& st) {
  ColumnProblem& p = st.prob;
  if (!(p.ASBEST - p.ASMAX <= 0)) return;  // no design within the limits

  const BestTrial& b = st.best;
  p.NBAR = b.NBAR;
  p.NSZ = b.NSZ;
  st.NB12 = b.NB12;
  st.NB34 = b.NB34;
  st.bars = b.bars;
  for (int r = 0; r <= 3; ++r) st.CP[r] = b.CP[r];

  for (int i = 1; i <= p.NLOAD; ++i) {
    LoadCase& L = st.loads.L[i];
    const float AP = L.AP, AMX = L.AMX, AMY = L.AMY;
    float UP = 0, UMX = 0, UMY = 0, RATIO = 0;
    st.ws.CAPPED = false;
    st.ws.CONTOUR = false;
    if (p.KMOM == 3) {
      FBBUC(st, AP, AMX, AMY, UP, UMX, UMY, RATIO);
    } else {
      float AM;
      if (p.KMOM == 2) {
        FINDE(st, AP, AMY, AXIS_Y, RECY);
        AM = AMY;
      } else {
        FINDE(st, AP, AMX, AXIS_X, RECX);
        AM = AMX;
      }
      SABC(st.sf.P, st.sf.MX, st.sf.MY, UP, UMX, UMY);
      RATIO = RST(UP, st.sf.MR) / RST(AP, AM);
    }
    L = LoadCase{AP, AMX, AMY, UP, UMX, UMY, RATIO, L.BETAEXP};
    st.loads.NOTES[i] = uint8_t((st.ws.CAPPED ? NOTE_CAPPED : 0) |
                                (st.ws.CONTOUR ? NOTE_CONTOUR : 0));
  }
}

}  // namespace colstr
