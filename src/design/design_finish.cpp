#include "design/design_finish.h"

#include "solvers/investigation.h"

namespace colstr {

bool design_found(const State& st) {
  return st.best.FOUND && st.prob.ASBEST - st.prob.ASMAX <= 0;
}

void design_line(State& st) {
  const ColumnProblem& p = st.prob;
  ProblemResults& res = st.results;
  res.PCTST = st.bars.AST * 100.0f / p.AG + 0.005f;
  res.COVER12 = (p.T - p.CORT) / 2.0f;
  res.COVER34 = (p.B - p.CORB) / 2.0f;
  res.COVERMIN = res.COVER12 - res.COVER34 >= 0 ? res.COVER34 : res.COVER12;
}

void SUMRY(State& st) {
  ColumnProblem& p = st.prob;
  st.results.DESIGNED = design_found(st);
  if (!st.results.DESIGNED) return;  // no design within the limits

  const BestTrial& b = st.best;
  p.NBAR = b.NBAR;
  p.NSZ = b.NSZ;
  st.NB12 = b.NB12;
  st.NB34 = b.NB34;
  st.bars = b.bars;
  for (int r = 0; r <= 3; ++r) st.CP[r] = b.CP[r];
  design_line(st);

  const Analysis a = analysis_with(p, st.bars, st.CP, p.KMOM, st.ws.EVALS);
  solve_cases(a, analysis_kind(p), st.loads, p.NLOAD);
}

}  // namespace colstr
