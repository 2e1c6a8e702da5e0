#include "solvers/state_adapters.h"

#include "solvers/analysis.h"
#include "solvers/investigation.h"

namespace colstr {

void INVST(State& st) {
  const AnalysisKind k = analysis_kind(st.prob);
  const Analysis a = analyse(st.prob, st.bars, k.code, st.ws.EVALS);
  for (int r = 0; r <= 3; ++r) st.CP[r] = a.CP[r];
  solve_cases(a, k, st.loads, st.prob.NLOAD);
}

void control_points_for(State& st, int kaxis) {
  const Analysis a = analyse(st.prob, st.bars, kaxis, st.ws.EVALS);
  for (int r = 0; r <= 3; ++r) st.CP[r] = a.CP[r];
}

}  // namespace colstr
