#include "solvers/biaxial.h"

#include <cmath>

#include "section/section_forces.h"
#include "solvers/neutral_axis.h"

namespace colstr {

void FINDB(State& st, float Pa, float& MX0, float& MY0, float& BETA, float& BETAEXP) {
  FINDM(st, Pa, AXIS_X, RECX);
  MX0 = st.sf.MX;
  FINDM(st, Pa, AXIS_Y, RECY);
  MY0 = st.sf.MY;
  FINDM(st, Pa, AXIS_Z, RECZ);
  float a = st.sf.MX / MX0;
  float b = st.sf.MY / MY0;
  float q = (a - b) * (a - b);
  BETA = ((a + b - q) / (1.0f - q)) / 2.0f;
  BETAEXP = -(std::log(2.0f) / std::log(BETA));
}

void FUMXY(State& st, float Pa, float AMX, float AMY, float& UMX, float& UMY) {
  if (Pa - st.bars.PMAX >= 0) {
    UMX = 0;
    UMY = 0;
    return;
  }
  if (AMY <= 0) {
    FINDM(st, Pa, AXIS_X, RECX);
    UMX = st.sf.MX;
    UMY = st.sf.MY;
    return;
  }
  if (AMX <= 0) {
    FINDM(st, Pa, AXIS_Y, RECY);
    UMX = st.sf.MX;
    UMY = st.sf.MY;
    return;
  }
  float MX0, MY0, BETA, BETAEXP;
  FINDB(st, Pa, MX0, MY0, BETA, BETAEXP);
  // Without moment strength about either axis at this load there is none in
  // any direction between them.
  if (!(MX0 > 0) || !(MY0 > 0)) {
    UMX = 0;
    UMY = 0;
    return;
  }
  // BETA outside (0, 1) gives no load contour (the exponent is infinite,
  // negative or undefined): the straight-line contour, BETA = 0.5, is used
  // and the case is marked.
  if (!(BETAEXP > 0) || !std::isfinite(BETAEXP)) {
    BETA = 0.5f;
    BETAEXP = 1.0f;
    st.ws.CONTOUR = true;
  }
  float a = AMX / MX0;
  float b = AMY / MY0;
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

namespace {

// A point of the strength surface on the load's plane: axial load,
// resultant moment, eccentricity.
struct Bound {
  float P = 0, M = 0, e = 0;
  bool valid = false;
};

}  // namespace

void FBBUC(State& st, float AP, float AMX, float AMY, float& UP, float& UMX,
           float& UMY, float& RATIO) {
  const float PMAX = st.bars.PMAX;
  UP = AP;
  float m = RST(AMX, AMY);
  if (m <= 0) {
    UP = PMAX;
    UMX = 0;
    UMY = 0;
    RATIO = UP / AP;
    return;
  }
  FUMXY(st, AP, AMX, AMY, UMX, UMY);
  float mu = RST(UMX, UMY);
  if (AP > 0) {
    float e = m / AP;
    float eu = mu / AP;
    Bound LB, UB, SB;
    enum Side { NONE, LOWER, UPPER } last = NONE;
    bool iterate = true;
    if (eu > e) {
      LB = Bound{AP, mu, eu, true};
      UB.P = PMAX;
      last = LOWER;
    } else if (eu < e) {
      if (eu == 0) UP = PMAX;
      UB = Bound{UP, mu, eu, true};
      LB.P = 0;
      last = UPPER;
    } else {
      iterate = false;
    }
    if (iterate) {
      // Starting estimate by the reciprocal-load relation.
      FINDE(st, AP, AMX, AXIS_X, RECX);
      float PX = st.sf.P;
      FINDE(st, AP, AMY, AXIS_Y, RECY);
      float PY = st.sf.P;
      UP = PMAX / (PMAX / PX + PMAX / PY - 1.0f);
      for (int it = 0;; ++it) {
        // A search beneath that gave up makes every further step as
        // uncertain: the case is marked and the iteration ends.
        if (it >= FBBUC_CAP || st.ws.CAPPED) {
          st.ws.CAPPED = true;
          break;
        }
        float MXt = UP / AP * AMX;
        float MYt = UP / AP * AMY;
        FUMXY(st, UP, MXt, MYt, UMX, UMY);
        mu = RST(UMX, UMY);
        eu = mu / UP;
        if (std::fabs(eu - e) / e - 0.005f <= 0) break;
        Side side;
        if (eu > e) {
          side = LOWER;
          if (LB.valid && eu - LB.e >= 0) {
            UP = (LB.P + UB.P) / 2.0f;  // no progress: bisect
            continue;
          }
          if (LB.valid) SB = LB;
          LB = Bound{UP, mu, eu, true};
        } else if (eu < e) {
          side = UPPER;
          if (UB.valid && eu - UB.e <= 0) {
            UP = (LB.P + UB.P) / 2.0f;
            continue;
          }
          if (UB.valid) SB = UB;
          UB = Bound{UP, mu, eu, true};
        } else {
          // An eccentricity that cannot be compared: bisect.
          UP = (LB.P + UB.P) / 2.0f;
          continue;
        }
        if (side == last) {
          UP = side == LOWER ? FIY(SB.M, SB.P, LB.M, LB.P, e)
                             : FIY(UB.M, UB.P, SB.M, SB.P, e);
        } else {
          UP = FIY(LB.M, LB.P, UB.M, UB.P, e);
        }
        last = side;
      }
    }
  }
  RATIO = RST(UP, mu) / RST(AP, m);
}

}  // namespace colstr
