#include "report/plot.h"

#include "report/plot_page.h"

namespace colstr {

using namespace plot;

void plot_problem(const State& st, std::vector<Drawing>& out) {
  const ColumnProblem& p = st.prob;
  if (p.MODE != DESIGN && p.MODE != INVESTIGATION) return;
  // A design without an adequate trial has no section to draw.
  if (p.MODE == DESIGN && !st.design.DESIGNED) return;
  const AnalysisKind a = analysis_kind(p);
  const Axis* axes = a.axes;
  char name[64];
  for (int k = 0; k < a.naxes; ++k) {
    std::snprintf(name, sizeof name, "%d-%s.svg", st.problem_number, axis_letter(axes[k]));
    out.push_back(Drawing{name, {}});
    plot_axis(st, out.back().svg, axes[k]);
  }
  if (a.code == 3 && a.cases != CaseKind::CONTROL_POINTS) {
    for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
      std::snprintf(name, sizeof name, "%d-case%d.svg", st.problem_number, i);
      out.push_back(Drawing{name, {}});
      plot_contour(st, out.back().svg, i);
    }
  }
}

}  // namespace colstr
