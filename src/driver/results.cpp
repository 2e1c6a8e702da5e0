#include "driver/results.h"

#include <algorithm>
#include <cmath>

#include "solvers/analysis.h"
#include "state.h"

namespace colstr {

namespace {


const char* report_note(uint8_t notes) {
  if (notes & NOTE_CAPPED) return "NOT CONVERGED";
  if (notes & NOTE_CONTOUR) return "STRAIGHT-LINE LOAD CONTOUR";
  return "";
}

char axis_char(int32_t code) { return code == AXIS_X ? 'X' : code == AXIS_Y ? 'Y' : 'B'; }

// A case judged by the strength on its load line.
CaseStatus line_status(const LoadCase& L, float PMAX, bool design) {
  if (L.AP - PMAX >= 0) return CaseStatus::OVER_PMAX;
  if (L.NOTES & NOTE_CAPPED) return CaseStatus::NOT_CONVERGED;
  if (L.RATIO >= 1.0f) return CaseStatus::OK;
  // Every case of a chosen design passed the design rule, which takes a
  // moment strength at AP down to 99 percent of the moment; the report
  // measures along the load line, so its RATIO can fall a little below 1.
  if (design) return CaseStatus::OK_WITHIN_1PCT;
  return CaseStatus::NG;  // below 1, or not a number
}

void control_rows(const State& st, ProblemResult& pr) {
  Axis axes[3];
  const int n = axes_of(st.prob.KAXIS, axes);
  for (int k = 0; k < n; ++k) {
    const ControlPoints& cp = st.CP[axes[k]];
    CaseResult c;
    c.axis = axes[k] == AXIS_X ? 'X' : axes[k] == AXIS_Y ? 'Y' : 'Z';
    c.status = cp.CAPPED ? CaseStatus::NOT_CONVERGED : CaseStatus::CONTROL_POINTS;
    if (cp.CAPPED) c.note = "NOT CONVERGED";
    c.has_control = true;
    c.PZ = cp.PZ;
    c.PB = cp.PB;
    c.MB = cp.MB;
    c.MZ = cp.MZ;
    pr.cases.push_back(c);
  }
}

void given_load_rows(const State& st, ProblemResult& pr) {
  const ColumnProblem& p = st.prob;
  for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
    const LoadCase& L = st.loads.L[i];
    CaseResult c;
    c.number = i;
    c.axis = axis_char(p.KAXIS);
    c.has_load = true;
    c.AP = L.AP;
    c.note = report_note(L.NOTES);
    // The analysis skips a load at or above PMAX: its zeros are no strength.
    if (L.AP - st.bars.PMAX >= 0) {
      c.status = CaseStatus::OVER_PMAX;
      pr.cases.push_back(c);
      continue;
    }
    c.status = L.NOTES & NOTE_CAPPED ? CaseStatus::NOT_CONVERGED : CaseStatus::OK;
    if (p.KAXIS == AXIS_X) {
      c.has_given_x = true;
      c.MX_AT_AP = L.SMX;
    } else if (p.KAXIS == AXIS_Y) {
      c.has_given_y = true;
      c.MY_AT_AP = L.SMY;
    } else {
      c.has_given_x = c.has_given_y = c.has_diagonal = true;
      c.MX_AT_AP = L.MX0;
      c.MY_AT_AP = L.MY0;
      c.DXM = L.SMX;
      c.DYM = L.SMY;
      c.DRM = L.SMR;
      c.BETA = L.BETA;
      c.BETAEXP = L.BETAEXP;
    }
    pr.cases.push_back(c);
  }
}

void line_rows(const State& st, ProblemResult& pr, bool design) {
  const ColumnProblem& p = st.prob;
  for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
    const LoadCase& L = st.loads.L[i];
    CaseResult c;
    c.number = i;
    c.axis = axis_char(design ? p.KMOM : p.KAXIS);
    c.has_load = true;
    c.AP = L.AP;
    c.AMX = L.AMX;
    c.AMY = L.AMY;
    c.note = report_note(L.NOTES);
    if (design && !st.design.DESIGNED) {
      c.status = CaseStatus::NO_DESIGN;
    } else {
      c.has_line = true;
      c.UP = L.UP;
      c.UMX = L.UMX;
      c.UMY = L.UMY;
      c.RATIO = L.RATIO;
      c.status = line_status(L, st.bars.PMAX, design);
    }
    pr.cases.push_back(c);
  }
}

}  // namespace


ProblemResult record_problem(const State& st) {
  const ColumnProblem& p = st.prob;
  ProblemResult pr;
  pr.ordinal = st.problem_number;
  pr.line = st.problem_line;
  pr.title = st.FIRST_TITLE;
  pr.member = p.KTYPE;
  pr.mode = p.MODE;
  const bool design = p.MODE != INVESTIGATION;
  pr.designed = design && st.design.DESIGNED;
  pr.has_pmax = !design || pr.designed;
  if (pr.has_pmax) {
    pr.PMAX = st.bars.PMAX;
    pr.AST = st.bars.AST;
  }
  if (pr.designed) {
    pr.bars = p.NBAR;
    pr.bar_size = p.NSZ;
    if (p.KTYPE == TIED) {
      pr.face_bars = st.design.chosen.NB12;
      pr.side_bars = st.design.chosen.NB34;
    }
  }
  if (design && p.KLOAD <= CONTROL_POINTS) {
    // No search was made: the report says the column cannot be reinforced.
    CaseResult c;
    c.axis = axis_char(p.KMOM);
    c.status = CaseStatus::NO_DESIGN;
    pr.cases.push_back(c);
  } else if (design || p.KLOAD == LOADS_WITH_MOMENTS) {
    line_rows(st, pr, design);
  } else if (p.KLOAD <= CONTROL_POINTS) {
    control_rows(st, pr);
  } else {
    given_load_rows(st, pr);
  }
  return pr;
}

void failing_cases(const std::vector<ProblemResult>& problems, std::vector<CaseRef>& below,
                   std::vector<CaseRef>& not_converged) {
  for (const ProblemResult& pr : problems)
    for (const CaseResult& c : pr.cases) {
      CaseRef ref{pr.ordinal, c.number, c.status, c.RATIO};
      if (below_strength(c.status)) below.push_back(ref);
      if (c.status == CaseStatus::NOT_CONVERGED) not_converged.push_back(ref);
    }
  // Lowest first; a load at or above PMAX has no ratio and comes first, and
  // a ratio that is not a number after it.  Ties keep the deck order.
  auto key = [](const CaseRef& r) -> double {
    if (r.status == CaseStatus::OVER_PMAX || !(r.RATIO == r.RATIO)) return -INFINITY;
    return double(r.RATIO);
  };
  std::stable_sort(below.begin(), below.end(),
                   [&](const CaseRef& a, const CaseRef& b) { return key(a) < key(b); });
}

bool strict_failure(const std::vector<ProblemResult>& problems, size_t refused) {
  if (refused > 0) return true;
  for (const ProblemResult& pr : problems)
    for (const CaseResult& c : pr.cases)
      if (below_strength(c.status) || c.status == CaseStatus::NOT_CONVERGED ||
          c.status == CaseStatus::NO_DESIGN)
        return true;
  return false;
}

}  // namespace colstr
