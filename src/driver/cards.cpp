#include "driver/cards.h"

#include <algorithm>

#include "design/design_search.h"
#include "design/design_finish.h"
#include "driver/problem_record.h"
#include "report/diagram.h"
#include "solvers/curves_and_contours.h"
#include "report/investigation_report.h"
#include "report/plot.h"
#include "format/layout.h"
#include "section/bars.h"
#include "solvers/investigation.h"

namespace colstr {

namespace {

// Bounds of the design's bar-size range.
int32_t bound_size(int32_t n, int32_t below5) {
  if (n < 5) return below5;
  if (n == 14) return 12;
  if (n >= 15) return 13;
  return n;
}

void design_ranges(State& st) {
  ColumnProblem& p = st.prob;
  const ReinforcementCard& rc = st.reinf;
  DESLIM(st);
  p.NSIZE[1] = bound_size(p.NSIZE[1], 5);
  p.NSIZE[2] = bound_size(p.NSIZE[2], 11);
  if (p.KTYPE != 3) {
    if (p.NROW[1] < 6 || p.NROW[1] > 200) p.NROW[1] = 6;
    if (p.NROW[2] < 6 || p.NROW[2] > 200) p.NROW[2] = 200;
    p.CORB = std::min(p.B, p.T) - 2.0f * rc.COVER0;
    p.CORT = p.CORB;
    return;
  }
  p.CORB = p.B - 2.0f * rc.COVER[3];
  p.CORT = p.T - 2.0f * rc.COVER[1];
  if (p.NROW[1] < 2) p.NROW[1] = 2;
  if (p.KBAR == 2) {
    if (p.NROW[1] > 100) p.NROW[1] = 2;
    if (p.NROW[2] > 100) p.NROW[2] = 100;
    // A side cannot hold fewer than no bars: a negative least count is zero.
    if (p.NROW[3] < 0) p.NROW[3] = 0;
    if (p.NROW[3] > 98) p.NROW[3] = 0;
    if (p.NROW[4] > 98) p.NROW[4] = 98;
    // Stored one higher: the search runs k from NROW(3) - 1 to NROW(4) - 1.
    p.NROW[3] = p.NROW[3] + 1;
    p.NROW[4] = p.NROW[4] + 1;
  } else {
    if (p.NROW[1] > 51) p.NROW[1] = 2;
    if (p.NROW[2] < 2 || p.NROW[2] > 51) p.NROW[2] = 51;
  }
}

Step investigation_bars(State& st) {
  ColumnProblem& p = st.prob;
  const ReinforcementCard& rc = st.reinf;
  Step s = REINF(st);
  if (s != Step::OK) return s;
  if (st.bars.AST <= 0) return Step::INPUT_ERROR;
  st.PCTST = (st.bars.AST * 100.0f) / p.AG + 0.005f;
  LAYWRITE(st.rep,
           "(/' WITH' I3 ' NO.' I2 ' BARS.  AST =' F6.2 ' SQ.IN. =' F5.2 "
           "' PCT.   COVER =' F6.3 ' IN.')",
           {p.NBAR, p.NSZ, st.bars.AST, st.PCTST, rc.COVER0});
  if (p.KBAR == 1) return Step::OK;
  if (p.KBAR == 3) {
    LAYWRITE(st.rep, "(' BAR AREAS AND X,Y COORDINATES AS GIVEN')");
    return Step::OK;
  }
  LAYWRITE(st.rep,
           "(/10X 'ROW 1' 7X 'ROW 2' 7X 'ROW 3' 7X 'ROW 4'//"
           "' BARS' 4(I5 ' NO.' I2 1X)/"
           "' COVER' 4(F9.3 3X))",
           {p.NROW[1], p.NSIZE[1], p.NROW[2], p.NSIZE[2], p.NROW[3], p.NSIZE[3],
            p.NROW[4], p.NSIZE[4], rc.COVER[1], rc.COVER[2], rc.COVER[3],
            rc.COVER[4]});
  return Step::OK;
}

// Appends a load case with zero result slots; false when the table is full.
bool append_case(State& st, int32_t& n, float ap, float amx, float amy) {
  int32_t room = st.prob.MODE == 1 ? MAXLOAD_DESIGN : MAXLOAD;
  if (n >= room) return false;
  ++n;
  st.loads.L[n] = LoadCase{ap, amx, amy};
  return true;
}

// Hands the curves and the drawings of the problem just solved to the
// run's outputs.  False, with the run marked stopped, when an output could
// not be kept.
bool emit_curves_and_drawings(State& st, bool curves) {
  if (curves && st.want_curves) {
    std::string rows;
    diagram_problem(st, rows);
    if (!st.out->curves(rows.data(), rows.size())) st.stopped = true;
  }
  if (!st.stopped && st.want_drawings) {
    std::vector<Drawing> drawings;
    plot_problem(st, drawings);
    for (const Drawing& d : drawings)
      if (!st.stopped && !st.out->drawing(d.name.c_str(), d.svg.data(), d.svg.size()))
        st.stopped = true;
  }
  return !st.stopped;
}

}  // namespace

Step REINCARD(State& st) {
  ColumnProblem& p = st.prob;
  ReinforcementCard& rc = st.reinf;
  Rd r = LAYREAD(st.con, st.deck, "(I1, I2, I2, F5.3, 4(1X, I2, I2, F5.3))",
                 {p.KBAR, p.NBAR, p.NSZ, rc.COVER0,
                  p.NROW[1], p.NSIZE[1], rc.COVER[1],
                  p.NROW[2], p.NSIZE[2], rc.COVER[2],
                  p.NROW[3], p.NSIZE[3], rc.COVER[3],
                  p.NROW[4], p.NSIZE[4], rc.COVER[4]},
                 true);
  if (r != Rd::OK) return Step::FAILED;
  if (rc.COVER0 <= 0) rc.COVER0 = rc.COVER[1];
  for (int i = 1; i <= 4; ++i)
    if (rc.COVER[i] <= 0) rc.COVER[i] = rc.COVER0;

  if (p.MODE == 1) {
    if (p.KTYPE == 3 && p.KBAR == 3) return Step::INPUT_ERROR;
    design_ranges(st);
    return Step::OK;
  }
  return investigation_bars(st);
}

Step LOADCARD(State& st) {
  ColumnProblem& p = st.prob;
  int32_t xflag = 0, yflag = 0;
  Rd r = LAYREAD(st.con, st.deck, "(I1, I2, I1, I1)",
                 {p.KLOAD, p.NLOAD, xflag, yflag}, true);
  if (r != Rd::OK) return Step::FAILED;
  p.KMOM = (xflag != 0 ? 1 : 0) + (yflag != 0 ? 2 : 0);
  p.KAXIS = p.KMOM == 0 ? 3 : p.KMOM;
  float sumx = 0, sumy = 0;
  if (p.KLOAD <= 0) return Step::OK;  // control points only
  if (p.KLOAD > 3) return Step::INPUT_ERROR;

  float EMINX = 0, EMINY = 0;
  if (p.KLOAD == 3 && p.MODE == 1 && p.KMOM > 0) {
    float f = p.KTYPE == 3 ? 0.0083333f : 0.004166667f;
    EMINX = f * p.B;
    EMINY = f * p.T;
    if (EMINX <= 0.083333f) EMINX = 0.083333f;
    if (EMINY <= 0.083333f) EMINY = 0.083333f;
  }

  int32_t n = 0;  // load cases generated
  for (int32_t card = 1; card <= p.NLOAD; ++card) {
    // Column 1 not read, the count in 2-3, then fifteen values.
    LayoutReader rd(st.con, st.deck, "(1X, I2, 2X, 15F5.0)", true);
    if (rd.start() != Rd::OK) return Step::FAILED;
    int32_t N = 0;
    if (rd.get(N) != Rd::OK) return Step::FAILED;
    int32_t count = p.KLOAD == 1 ? N : 3 * std::max(N, 0);
    float v[15];
    for (int32_t k = 0; k < count; ++k) {
      // A count beyond the card's fifteen values makes the layout start
      // again on the next line, where a value meets the count field.
      float x = 0;
      if (rd.get(x) != Rd::OK || k >= 15) return Step::FAILED;
      v[k] = x;
    }
    if (p.KLOAD == 1) {
      for (int32_t k = 0; k < count; ++k)
        if (!append_case(st, n, v[k], 0, 0)) return Step::INPUT_ERROR;
    } else if (p.KLOAD == 2) {
      for (int32_t t = 0; t < N; ++t) {
        float start = v[3 * t], end = v[3 * t + 1], step = v[3 * t + 2];
        if (step <= 0) return Step::INPUT_ERROR;
        float P = start;
        for (;;) {
          if (P > end) P = end;
          // the table limit also ends a range whose step is lost in P
          if (!append_case(st, n, P, 0, 0)) return Step::INPUT_ERROR;
          if (P >= end) break;
          P = P + step;
        }
      }
    } else {
      for (int32_t t = 0; t < N; ++t) {
        float AP = v[3 * t], AMX = v[3 * t + 1], AMY = v[3 * t + 2];
        if (AP < 0 || AMX < 0 || AMY < 0) return Step::INPUT_ERROR;
        if (AMX + AMY == 0) {
          if (AP == 0) return Step::INPUT_ERROR;
          if (p.MODE == 1 && p.KMOM > 0) {
            if (p.KMOM == 1 || p.KMOM == 3) AMX = AP * EMINY;
            if (p.KMOM == 2 || p.KMOM == 3) AMY = AP * EMINX;
          }
        }
        sumx = sumx + AMX;
        sumy = sumy + AMY;
        if (!append_case(st, n, AP, AMX, AMY)) return Step::INPUT_ERROR;
      }
    }
  }
  p.NLOAD = n;

  if (p.MODE == 1) {
    p.KMOM = (sumx > 0 ? 1 : 0) + (sumy > 0 ? 2 : 0);
    if (p.KMOM == 0) return Step::INPUT_ERROR;
  }
  return Step::OK;
}

Step DISPATCH(State& st) {
  st.results.DESIGNED = false;
  if (st.prob.MODE == 2) {
    INVST(st);
    curves_and_contours(st);
    REPRT(st);
    if (!emit_curves_and_drawings(st, true)) return Step::FAILED;
  } else if (st.prob.KLOAD <= 0) {
    REPRT(st);  // no search: the column is reported as not reinforceable
  } else {
    if (st.prob.KTYPE == 3) DESTT(st);
    else DESRS(st);
    if (st.results.DESIGNED) curves_and_contours(st);
    REPRT(st);
    // The curves and drawings of the chosen section, when a design was found.
    if (!emit_curves_and_drawings(st, st.results.DESIGNED)) return Step::FAILED;
  }
  return Step::OK;
}

}  // namespace colstr
