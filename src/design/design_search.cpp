#include "design/design_search.h"

#include "section/trial_layout.h"
#include "solvers/analysis.h"
#include "solvers/biaxial.h"

namespace colstr {

DesignSearch start_search(const ColumnProblem& p, const LoadTable& loads,
                          const DesignOptions& options, int64_t& evaluations) {
  DesignSearch s{p, loads, evaluations, options};
  s.ASBEST = p.ASMAX + 0.01f;
  return s;
}

namespace {

// Moment test of a load case at its axial load; false when the strength
// falls short or cannot be trusted.
bool carries_moment(const Analysis& a, const LoadCase& L) {
  float m = magnitude(L.AMX, L.AMY);
  if (!(m > 0)) return true;  // only the axial load, already tested
  const MomentStrength s = moment_strength(a, L.AP, L.AMX, L.AMY);
  if (s.capped) return false;
  float mu = magnitude(s.UMX, s.UMY);
  // The straight-line contour that the moment strength falls back on when
  // BETA gives no load contour is the least strength any convex contour
  // through the two uniaxial strengths can give, so judging by it is safe.
  return mu / m - 0.99f >= 0;  // a ratio that cannot be compared fails
}

void save_best(DesignSearch& s, const Analysis& a) {
  BestTrial& b = s.best;
  b.FOUND = true;
  b.at = s.trial;
  b.bars = s.bars;
  for (int r = 0; r <= 3; ++r) b.CP[r] = a.CP[r];
  s.ASBEST = s.bars.AST;
}

}  // namespace

bool check_trial(DesignSearch& s) {
  const ColumnProblem& p = s.p;
  ++s.counters.TESTED;
  // The axial-load test needs no strength search: it runs over every case
  // before the control points are computed.
  for (int i = 1; i <= p.NLOAD; ++i) {
    if (!(s.loads.L[i].AP - s.bars.PMAX < 0)) return false;
  }
  const Analysis a = analyse(p, s.bars, p.KMOM, s.evaluations);
  if (a.points_capped) return false;  // every strength search starts from them
  const int first = s.options.failed_case_first ? s.LASTFAIL : 0;
  if (first >= 1 && first <= p.NLOAD && !carries_moment(a, s.loads.L[first])) return false;
  for (int i = 1; i <= p.NLOAD; ++i) {
    if (i == first) continue;
    if (!carries_moment(a, s.loads.L[i])) {
      s.LASTFAIL = i;
      return false;
    }
  }
  save_best(s, a);
  return true;
}

void try_trial(DesignSearch& s) {
  ++s.counters.LAID;
  const TrialCursor& t = s.trial;
  if (s.p.KTYPE == TIED) lay_out_tied_trial(s.p, t.NB12, t.NB34, t.NSZ, s.ASBEST, s.bars);
  else lay_out_circle_trial(s.p, t.NBAR, t.NSZ, s.ASBEST, s.bars);
  if (s.bars.AST > 0) check_trial(s);
}

namespace {

// Round and spiral members: counts, then sizes.
void circle_trials(DesignSearch& s) {
  const int32_t nfirst = s.p.NROW[1], nlast = s.p.NROW[2];
  const int32_t zfirst = s.p.NSIZE[1], zlast = s.p.NSIZE[2];
  for (int32_t n = nfirst; n <= nlast; ++n) {
    for (int32_t z = zfirst; z <= zlast; ++z) {
      s.trial.NBAR = n;
      s.trial.NSZ = z;
      ++s.counters.LAID;
      lay_out_circle_trial(s.p, n, z, s.ASBEST, s.bars);
      if (s.bars.AST > 0) check_trial(s);
    }
  }
}

// Tied members: the face counts, then sizes, for the side count set.
void face_trials(DesignSearch& s) {
  const int32_t ffirst = s.p.NROW[1], flast = s.p.NROW[2];
  const int32_t zfirst = s.p.NSIZE[1], zlast = s.p.NSIZE[2];
  for (int32_t f = ffirst; f <= flast; ++f) {
    s.trial.NB12 = f;
    if (s.p.KBAR != BARS_ROWS) s.trial.NB34 = f - 2;
    const int32_t nb34 = s.trial.NB34;
    s.trial.NBAR = 2 * (f + nb34);
    for (int32_t z = zfirst; z <= zlast; ++z) {
      s.trial.NSZ = z;
      ++s.counters.LAID;
      lay_out_tied_trial(s.p, f, nb34, z, s.ASBEST, s.bars);
      if (s.bars.AST > 0) check_trial(s);
    }
  }
}

}  // namespace

void search_every_trial(DesignSearch& s) {
  const ColumnProblem& p = s.p;
  s.LASTFAIL = 0;
  if (p.KTYPE != TIED) {
    circle_trials(s);
  } else if (p.KBAR == BARS_ROWS) {
    for (int32_t k = p.NROW[3]; k <= p.NROW[4]; ++k) {
      s.trial.NB34 = k - 1;
      face_trials(s);
    }
  } else {
    face_trials(s);
  }
}

}  // namespace colstr
