#include "solvers/biaxial.h"

#include <cmath>

#include "numeric/elementary.h"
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
  BETAEXP = -(elementary::logf(2.0f) / elementary::logf(BETA));
}

void FUMXY(State& st, float Pa, float AMX, float AMY, float& UMX, float& UMY) {
  st.ws.CONTOUR = false;
  st.ws.NOCONTOUR = false;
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
  // The load contour exists only with moment strength about both axes and
  // BETA inside (0, 1); otherwise its exponent is infinite, negative or
  // undefined (a negative exponent gives more than the uniaxial strength
  // near an axis, without bound).  With ASCOMPUTED the relation is evaluated
  // as it stands, for the search on the load line to follow; otherwise the
  // stand-ins below are used, as in judging a design trial.
  st.ws.NOCONTOUR = !(MX0 > 0) || !(MY0 > 0) || !(BETAEXP > 0) || !std::isfinite(BETAEXP);
  if (st.ws.NOCONTOUR && !st.ws.ASCOMPUTED) {
    // Without moment strength about either axis at this load there is none
    // in any direction between them.
    if (!(MX0 > 0) || !(MY0 > 0)) {
      UMX = 0;
      UMY = 0;
      return;
    }
    // BETA outside (0, 1): the straight-line contour, BETA = 0.5, is used.
    BETA = 0.5f;
    BETAEXP = 1.0f;
    st.ws.CONTOUR = true;
  }
  float a = AMX / MX0;
  float b = AMY / MY0;
  if (a > b) {
    UMX = MX0 / elementary::powf(1.0f + elementary::powf(b / a, BETAEXP), 1.0f / BETAEXP);
    UMY = UMX * AMY / AMX;
  } else if (a < b) {
    UMY = MY0 / elementary::powf(1.0f + elementary::powf(a / b, BETAEXP), 1.0f / BETAEXP);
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
  bool line = false;  // its strength used the straight-line contour
};

// One search for the strength on the load line.  Returns false when the
// search met a missing load contour (FUMXY's NOCONTOUR) and did not end by
// its own test, unmended, with a strength that can be compared.
bool load_line_search(State& st, float AP, float AMX, float AMY, float& UP,
                      float& UMX, float& UMY, float& RATIO) {
  bool missing = false;  // some FUMXY call met a missing contour
  const float PMAX = st.bars.PMAX;
  UP = AP;
  float m = RST(AMX, AMY);
  if (m <= 0) {
    UP = PMAX;
    UMX = 0;
    UMY = 0;
    RATIO = UP / AP;
    return true;
  }
  FUMXY(st, AP, AMX, AMY, UMX, UMY);
  missing = missing || st.ws.NOCONTOUR;
  float mu = RST(UMX, UMY);
  bool ended = true;    // the search ended (not by its cap)
  bool mended = false;  // a bisection that would repeat for ever was mended
  if (AP > 0) {
    float e = m / AP;
    float eu = mu / AP;
    Bound LB, UB, SB;
    enum Side { NONE, LOWER, UPPER } last = NONE;
    bool iterate = true;
    if (eu > e) {
      LB = Bound{AP, mu, eu, true, st.ws.CONTOUR};
      UB.P = PMAX;
      last = LOWER;
    } else if (eu < e) {
      if (eu == 0) UP = PMAX;
      UB = Bound{UP, mu, eu, true, st.ws.CONTOUR};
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
      // A step that made no progress: bisect the bracket.  A trial that is
      // itself the midpoint would be repeated for ever; it narrows the
      // bracket instead.  When the bracket can narrow no further, the load
      // line crosses the strength surface between two neighbouring axial
      // loads (at a jump of the surface, such as its flat top at PMAX): the
      // strength is the trial load at the load's own eccentricity.  Returns
      // true when that ends the search.
      auto no_progress = [&](Bound& bound) {
        float mid = (LB.P + UB.P) / 2.0f;
        if (mid == UP) {
          mended = true;
          SB = bound;
          bound = Bound{UP, mu, eu, true, st.ws.CONTOUR};
          mid = (LB.P + UB.P) / 2.0f;
          if (mid == UP) {
            UMX = UP / AP * AMX;
            UMY = UP / AP * AMY;
            mu = RST(UMX, UMY);
            st.ws.CONTOUR = LB.line || UB.line;
            return true;
          }
        }
        UP = mid;
        return false;
      };
      for (int it = 0;; ++it) {
        // A search beneath that gave up makes every further step as
        // uncertain: the case is marked and the iteration ends.
        if (it >= FBBUC_CAP || st.ws.CAPPED) {
          st.ws.CAPPED = true;
          ended = false;
          break;
        }
        float MXt = UP / AP * AMX;
        float MYt = UP / AP * AMY;
        FUMXY(st, UP, MXt, MYt, UMX, UMY);
        missing = missing || st.ws.NOCONTOUR;
        mu = RST(UMX, UMY);
        eu = mu / UP;
        if (missing && st.ws.ASCOMPUTED && std::isnan(eu)) return false;
        if (std::fabs(eu - e) / e - 0.005f <= 0) break;
        Side side;
        if (eu > e) {
          side = LOWER;
          if (LB.valid && eu - LB.e >= 0) {
            if (no_progress(LB)) break;
            continue;
          }
          if (LB.valid) SB = LB;
          LB = Bound{UP, mu, eu, true, st.ws.CONTOUR};
        } else if (eu < e) {
          side = UPPER;
          if (UB.valid && eu - UB.e <= 0) {
            if (no_progress(UB)) break;
            continue;
          }
          if (UB.valid) SB = UB;
          UB = Bound{UP, mu, eu, true, st.ws.CONTOUR};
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
  return !missing || (ended && !mended && std::isfinite(mu));
}

}  // namespace

// The search follows the load contours as computed, also where BETA lies
// outside (0, 1) or a one-axis strength is not positive: there the relation
// still gives a number, and the search usually ends on the Z analysis itself
// or close beside it.  Only when such a search does not end by its own test
// (it needs a mend of its bisection, or reaches its cap) or meets a number
// that cannot be compared, is it made again with FUMXY's stand-ins (the
// straight-line contour, no strength without moment strength about an axis)
// at every trial; CONTOUR then tells whether the strength printed rests on
// the straight line.
void FBBUC(State& st, float AP, float AMX, float AMY, float& UP, float& UMX,
           float& UMY, float& RATIO) {
  const bool capped = st.ws.CAPPED;
  st.ws.ASCOMPUTED = true;
  const bool sound = load_line_search(st, AP, AMX, AMY, UP, UMX, UMY, RATIO);
  st.ws.ASCOMPUTED = false;
  if (sound) return;
  st.ws.CAPPED = capped;
  load_line_search(st, AP, AMX, AMY, UP, UMX, UMY, RATIO);
}

}  // namespace colstr
