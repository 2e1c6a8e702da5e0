#include "design/design_search.h"

#include "design/design_finish.h"
#include "section/trial_layout.h"
#include "solvers/analysis.h"
#include "solvers/biaxial.h"

namespace colstr {

namespace {

// Lays out the current trial and tests it if it passed the screens.
void try_trial(State& st, void (*layout)(State&)) {
  ++st.counters.LAID;
  layout(st);
  if (st.bars.AST > 0) CHECK(st);
}

// Moment test of load case i at its axial load; false when the strength
// falls short or cannot be trusted.
bool carries_moment(const Analysis& a, const LoadCase& L) {
  float m = magnitude(L.AMX, L.AMY);
  if (!(m > 0)) return true;  // only the axial load, already tested
  const MomentStrength s = moment_strength(a, L.AP, L.AMX, L.AMY);
  if (s.capped) return false;
  float mu = magnitude(s.UMX, s.UMY);
  // The straight-line contour that FUMXY falls back on when BETA gives no
  // load contour is the least strength any convex contour through the two
  // uniaxial strengths can give, so judging by it is safe.
  return mu / m - 0.99f >= 0;  // a ratio that cannot be compared fails
}

void save_best(State& st) {
  BestTrial& b = st.best;
  b.FOUND = true;
  b.NBAR = st.prob.NBAR;
  b.NSZ = st.prob.NSZ;
  b.NB12 = st.NB12;
  b.NB34 = st.NB34;
  b.bars = st.bars;
  for (int r = 0; r <= 3; ++r) b.CP[r] = st.CP[r];
  st.prob.ASBEST = st.bars.AST;
}

}  // namespace

void CHECK(State& st) {
  const ColumnProblem& p = st.prob;
  ++st.counters.TESTED;
  // The axial-load test needs no strength search: it runs over every case
  // before the control points are computed.
  for (int i = 1; i <= p.NLOAD; ++i) {
    if (!(st.loads.L[i].AP - st.bars.PMAX < 0)) return;
  }
  const Analysis a = analyse(p, st.bars, p.KMOM, st.ws.EVALS);
  for (int r = 0; r <= 3; ++r) st.CP[r] = a.CP[r];
  if (a.points_capped) return;  // every strength search starts from them
  const int first = st.FAILFIRST ? st.LASTFAIL : 0;
  if (first >= 1 && first <= p.NLOAD && !carries_moment(a, st.loads.L[first])) return;
  for (int i = 1; i <= p.NLOAD; ++i) {
    if (i == first) continue;
    if (!carries_moment(a, st.loads.L[i])) {
      st.LASTFAIL = i;
      return;
    }
  }
  save_best(st);
}

void DESRS(State& st) {
  ColumnProblem& p = st.prob;
  st.LASTFAIL = 0;
  const int32_t nlast = p.NROW[2];
  for (int32_t n = p.NROW[1]; n <= nlast; ++n) {
    const int32_t zlast = p.NSIZE[2];
    for (int32_t z = p.NSIZE[1]; z <= zlast; ++z) {
      p.NBAR = n;
      p.NSZ = z;
      try_trial(st, REINS);
    }
  }
  SUMRY(st);
}

void DESTT(State& st) {
  ColumnProblem& p = st.prob;
  st.LASTFAIL = 0;
  auto faces = [&st, &p] {
    const int32_t flast = p.NROW[2];
    for (int32_t f = p.NROW[1]; f <= flast; ++f) {
      st.NB12 = f;
      if (p.KBAR != BARS_ROWS) st.NB34 = f - 2;
      const int32_t zlast = p.NSIZE[2];
      for (int32_t z = p.NSIZE[1]; z <= zlast; ++z) {
        p.NSZ = z;
        try_trial(st, REINT);
      }
    }
  };
  if (p.KBAR == BARS_ROWS) {
    const int32_t klast = p.NROW[4];
    for (int32_t k = p.NROW[3]; k <= klast; ++k) {
      st.NB34 = k - 1;
      faces();
    }
  } else {
    faces();
  }
  SUMRY(st);
}

}  // namespace colstr
