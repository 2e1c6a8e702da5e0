#include "driver/problem_record.h"

#include <cmath>

#include "format/layout.h"

namespace colstr {

Step CTLCARD(State& st) {
  ColumnProblem& p = st.prob;
  auto cell = [&](int k, const char* code) {
    return st.CARD[2 * k - 2] == code[0] && st.CARD[2 * k - 1] == code[1];
  };
  if (cell(1, "D ")) {
    p.MODE = 1;
    LAYWRITE(st.rep, "(/' DESIGN OF')");
  } else if (cell(1, "I ")) {
    p.MODE = 2;
    LAYWRITE(st.rep, "(/' INVESTIGATION OF')");
  } else {
    return Step::INPUT_ERROR;
  }
  if (cell(2, "S ")) {
    p.KTYPE = 2;
    LAYWRITE(st.rep, "(' SPIRAL COMPRESSION MEMBERS')");
  } else if (cell(2, "R ")) {
    p.KTYPE = 1;
    LAYWRITE(st.rep, "(' ROUND COMPRESSION MEMBERS')");
  } else if (cell(2, "T ")) {
    p.KTYPE = 3;
    LAYWRITE(st.rep, "(' TIED COMPRESSION MEMBERS')");
  } else {
    return Step::INPUT_ERROR;
  }
  return Step::OK;
}

Step MATCARD(State& st) {
  ColumnProblem& p = st.prob;
  float FC = 0, EC = 0;
  // B T FC FY PHIC PHIB ratios SMIN FCC EC ES ECU
  Rd r = LAYREAD(st.con, st.deck,
                 "(4F6.3, 2F4.2, 2F5.4, F5.2, F6.3, 2F6.0, F5.4)",
                 {p.B, p.T, FC, p.FY, p.PHIC, p.PHIB, p.ASMIN, p.ASMAX, p.SMIN,
                  p.FCC, EC, p.ES, p.ECU},
                 true);
  if (r != Rd::OK) return Step::FAILED;

  static const float PHIC_DEFAULT[4] = {0.0f, 0.75f, 0.75f, 0.70f};
  static const float PHIB_DEFAULT[4] = {0.0f, 0.90f, 0.90f, 0.90f};
  p.FC = FC;
  if (p.FCC <= 0) p.FCC = 0.85f * FC;
  if (EC <= 0) {
    float f1000 = 1000.0f * FC;
    EC = 57.619f * std::sqrt(f1000);
  }
  if (p.ES <= 0) p.ES = 29000.0f;
  if (p.ECU <= 0) p.ECU = 0.003f;
  if (p.PHIC <= 0) p.PHIC = PHIC_DEFAULT[p.KTYPE];
  if (p.PHIB <= 0) p.PHIB = PHIB_DEFAULT[p.KTYPE];
  p.EPS0 = (2.0f * p.FCC) / EC;
  p.EPS0R = p.EPS0 / p.ECU;
  p.EPSY = p.FY / p.ES;
  p.EPSYR = p.EPSY / p.ECU;

  if (p.KTYPE == 1) {
    // Round member: the diameter is B when B is given, T otherwise.
    if (p.B > 0) p.T = p.B;
    else if (p.B == 0) p.B = p.T;
    else return Step::INPUT_ERROR;
    if (p.T <= 0) return Step::INPUT_ERROR;
    p.DIAG = p.T;
    p.R = p.DIAG / 2.0f;
    p.AG = (p.R * p.R) * 3.141593f;
  } else {
    // A rectangle needs both dimensions.
    if (!(p.B > 0) || !(p.T > 0)) return Step::INPUT_ERROR;
    float sum = p.B * p.B + p.T * p.T;
    p.DIAG = std::sqrt(sum);
    p.AG = p.B * p.T;
    p.R = p.AG / p.DIAG;
  }
  // Materials for which the laws degenerate:
  // - without a concrete strength the stress law and its defaults do not
  //   exist;
  // - with the peak strain at or beyond the ultimate strain the stress curve
  //   never reaches its plateau and the closed-form zones do not apply;
  // - with the peak strain below a tenth of the ultimate strain the
  //   closed-form round and diagonal zones lose their accuracy in single
  //   precision (they divide by the square of that ratio); real concretes
  //   lie well above it;
  // - a strength reduction factor above one is no reduction, and the
  //   factored force is then no longer monotonic in the depth;
  // - a negative yield stress turns the steel law inside out.
  if (!(FC > 0)) return Step::INPUT_ERROR;
  if (!(p.EPS0R < 1.0f) || !(p.EPS0R >= 0.1f)) return Step::INPUT_ERROR;
  if (p.PHIC > 1.0f || p.PHIB > 1.0f) return Step::INPUT_ERROR;
  if (p.FY < 0) return Step::INPUT_ERROR;
  p.HB = p.B / 2.0f;
  p.HT = p.T / 2.0f;

  LAYWRITE(st.rep,
           "(/' B=' F6.2 '  T=' F6.2 '  FC=' F6.3 '  FY=' F7.3 "
           "'  PHIC=' F6.3 '  PHIB=' F6.3)",
           {p.B, p.T, FC, p.FY, p.PHIC, p.PHIB});
  return Step::OK;
}

void DESLIM(State& st) {
  ColumnProblem& p = st.prob;
  if (p.ASMIN <= 0) p.ASMIN = 0.01f;
  p.ASMIN = p.ASMIN * p.AG;
  if (p.ASMAX <= 0) p.ASMAX = 0.08f;
  p.ASMAX = p.ASMAX * p.AG;
  p.ASBEST = p.ASMAX + 0.01f;
  // No adequate trial of this problem yet.  (With a very large ASMAX the
  // 0.01 is lost in single precision, so ASBEST alone cannot tell.)
  st.best.FOUND = false;
  if (p.SMIN <= 0) p.SMIN = 1.5f;
}

}  // namespace colstr
