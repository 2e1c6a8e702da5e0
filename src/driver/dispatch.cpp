#include "driver/dispatch.h"

#include <string>
#include <vector>

#include "design/design_finish.h"
#include "driver/results.h"
#include "report/diagram.h"
#include "report/investigation_report.h"
#include "report/plot.h"
#include "report/results_csv.h"
#include "solvers/analysis.h"
#include "solvers/curves_and_contours.h"
#include "solvers/investigation.h"

namespace colstr {

namespace {

// Hands the curves and the drawings of the problem just solved to the
// run's outputs.  False, with the run marked stopped, when an output could
// not be kept.
bool emit_curves_and_drawings(State& st) {
  if (st.want_curves) {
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

// Hands the results rows of the problem just solved to the run's outputs.
// False, with the run marked stopped, when they could not be kept.
bool emit_results(State& st) {
  if (!st.want_results) return true;
  std::string rows;
  results_rows(st.outcomes.back(), rows);
  if (!st.out->results(rows.data(), rows.size())) st.stopped = true;
  return !st.stopped;
}

// The design search; when it finds a design, the chosen section becomes the
// problem's section.  False when no design was found.
bool search_design(State& st) {
  st.design = design(st.prob, st.loads, st.design_options, st.evaluations);
  st.design_counters.LAID += st.design.counters.LAID;
  st.design_counters.TESTED += st.design.counters.TESTED;
  if (!st.design.DESIGNED) return false;
  st.prob.NBAR = st.design.chosen.NBAR;
  st.prob.NSZ = st.design.chosen.NSZ;
  st.bars = st.design.bars;
  return true;
}

}  // namespace

Step solve_and_report(State& st) {
  const AnalysisKind kind = analysis_kind(st.prob);
  st.design = DesignResult{};
  // A design without loads is not searched: the column is reported as not
  // reinforceable.
  const bool solved = kind.design ? kind.cases != CaseKind::CONTROL_POINTS && search_design(st)
                                  : true;
  if (solved) {
    const Analysis a = kind.design
                           ? analysis_with(st.prob, st.bars, st.design.CP, kind.code, st.evaluations)
                           : analyse(st.prob, st.bars, kind.code, st.evaluations);
    for (int r = 0; r <= 3; ++r) st.CP[r] = a.CP[r];
    solve_cases(a, kind, st.loads, st.prob.NLOAD);
    if (st.want_curves || st.want_drawings)
      curves_and_contours(a, kind, st.loads, st.prob.NLOAD, st.curves);
  }
  st.outcomes.push_back(record_problem(st));
  REPRT(st);
  if (!emit_results(st)) return Step::FAILED;
  // The curves and drawings of the section analysed.
  if (solved && !emit_curves_and_drawings(st)) return Step::FAILED;
  return Step::OK;
}

}  // namespace colstr
