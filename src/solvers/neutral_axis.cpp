#include "solvers/neutral_axis.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace colstr {

namespace {

void evaluate_into(State& st, Axis r, float C) {
  ++st.ws.EVALS;
  const ReductionRule rule = st.ws.FACTORS ? compression_rule(st.prob) : reduction_rule(st.prob);
  st.sf = section_forces(st.prob, st.bars, r, C, rule);
}

}  // namespace

void RECX(State& st, float C) { evaluate_into(st, AXIS_X, C); }
void RECY(State& st, float C) { evaluate_into(st, AXIS_Y, C); }
void RECZ(State& st, float C) { evaluate_into(st, AXIS_Z, C); }

SectionRoutine routine_of(Axis r) {
  return r == AXIS_X ? RECX : r == AXIS_Y ? RECY : RECZ;
}

float FIX(float x1, float y1, float x2, float y2, float y) {
  if (std::fabs(y2 - y1) - 1e-30f > 0) return x1 + (x2 - x1) * (y - y1) / (y2 - y1);
  return (x1 + x2) * 0.5f;
}

float FIY(float x1, float y1, float x2, float y2, float e) {
  float dx = x2 - x1;
  float dy = y2 - y1;
  float den = dx - dy * e;
  if (den == 0) return (y1 + y2) * 0.5f;
  return (y1 * dx - x1 * dy) / den;
}

void SENDL(State& st, float c, float p, float m, int selector) {
  TrialPoint& t = selector == 2 ? st.ws.HI : st.ws.LO;
  t = TrialPoint{c, p, m};
}

void SABC(float a, float b, float c, float& a2, float& b2, float& c2) {
  a2 = a;
  b2 = b;
  c2 = c;
}

float RST(float a, float b) { return std::sqrt(a * a + b * b); }

namespace {

// Evaluates the section at depth C and returns the trial point.
TrialPoint evaluate(State& st, SectionRoutine routine, float C) {
  st.ws.C = C;
  routine(st, C);
  return TrialPoint{C, st.sf.P, st.sf.MR};
}

TrialPoint point_A(const ControlPoints& cp) { return {cp.CPZ, cp.PZ, cp.MPZ}; }
TrialPoint point_B(const ControlPoints& cp) { return {cp.CB, cp.PB, cp.MB}; }
TrialPoint point_Z(const ControlPoints& cp) { return {cp.CMZ, cp.PMZ, cp.MZ}; }

// The eccentricity of a trial as the search judges it: a state with a
// positive moment and no compressive force lies on the tension side of any
// load line of positive eccentricity.
float eccentricity(const TrialPoint& t) {
  if (t.P <= 0 && t.M > 0) return std::numeric_limits<float>::infinity();
  return t.M / t.P;
}

// Everything an iteration of a search carries to the next one.  When it
// comes back unchanged the search repeats itself for ever.
struct IterationState {
  TrialPoint LO, HI, OLD, trial;
  float next = 0;      // FINDE: the target force of the next step
  int32_t mode = 0;    // FINDE: step kind and whether a depth is given
  float depth = 0;     // FINDE: the given depth
};

bool same(const IterationState& a, const IterationState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Detects that a sequence of iteration states has entered a cycle (Brent):
// the state is compared with a saved one whose distance doubles.
class CycleWatch {
 public:
  bool repeats(const IterationState& s) {
    if (steps_ > 0 && same(s, saved_)) return true;
    if (++steps_ == power_) {
      saved_ = s;
      power_ *= 2;
      steps_ = 0;
    }
    return false;
  }

 private:
  IterationState saved_;
  int32_t power_ = 1, steps_ = 0;
};

// The rounding noise of a section-force evaluation in single precision,
// relative to the full concrete block FCC*AG: the closed forms of thin
// circular segments and corner triangles subtract nearly equal terms.
constexpr float FORCE_NOISE = 4e-5f;

// The last resort of a search that can no longer progress: plain bisection
// of the depth between lo (the tension side) and hi, deciding the side of
// each trial by side(trial) > 0 meaning the tension side; done(trial) ends
// it.  When the depth cannot be split any further, the better of the two
// last bracket ends is the answer if near(trial) says that it misses only by
// the rounding noise of the evaluation: the depth is then resolved as far as
// single precision allows.  Returns false if no answer was found.
template <class Side, class Done, class Near, class Miss>
bool bisect(State& st, SectionRoutine routine, float lo, float hi, Side side, Done done,
            Near near, Miss miss) {
  TrialPoint tlo{}, thi{};
  bool have_lo = false, have_hi = false;
  for (int k = 0; k < 200; ++k) {
    float mid = (lo + hi) / 2;
    if (!(mid > lo && mid < hi)) break;
    TrialPoint t = evaluate(st, routine, mid);
    if (done(t)) return true;
    if (side(t) > 0) {
      lo = mid;
      tlo = t;
      have_lo = true;
    } else {
      hi = mid;
      thi = t;
      have_hi = true;
    }
  }
  const TrialPoint* best = nullptr;
  if (have_lo && near(tlo)) best = &tlo;
  if (have_hi && near(thi) && (!best || miss(thi) < miss(tlo))) best = &thi;
  if (!best) return false;
  evaluate(st, routine, best->C);
  return true;
}

}  // namespace

void FINDM(State& st, float Pt, int r, SectionRoutine routine) {
  SolverWorkspace& ws = st.ws;
  const ControlPoints& cp = st.CP[r];
  float tol = 0.05f;
  if (!ws.CPMODE) {
    // Loads beyond the diagram are answered by its end points.
    if (Pt - cp.PZ >= 0) {
      evaluate(st, routine, cp.CPZ);
      return;
    }
    if (Pt - cp.PMZ <= 0) {
      evaluate(st, routine, cp.CMZ);
      return;
    }
    tol = 0.5f;
    if (Pt > cp.PB) {
      ws.HI = point_A(cp);
      ws.LO = point_B(cp);
      // The stored balanced force is factored by PHIC; at the balanced depth
      // the search meets the force under the problem's own rule.  When that
      // force already exceeds the target by the tolerance, the target lies
      // below the balanced depth and only the balanced-to-pure-bending
      // bracket can reach it.
      if (cp.PBR - Pt - tol >= 0) {
        ws.HI = TrialPoint{cp.CB, cp.PBR, cp.MBR};
        ws.LO = point_Z(cp);
      }
    } else {
      ws.HI = point_B(cp);
      ws.LO = point_Z(cp);
      // The mirror case: the force met at the balanced depth falls short of
      // the target by the tolerance (a balanced state in tension), so the
      // target lies above the balanced depth.
      if (Pt - cp.PBR - tol >= 0) {
        ws.HI = point_A(cp);
        ws.LO = TrialPoint{cp.CB, cp.PBR, cp.MBR};
      }
    }
  }
  // A force that cannot be compared (not a number) never counts as found.
  auto converged = [&](const TrialPoint& t) { return std::fabs(t.P - Pt) - tol < 0; };
  const float lo0 = ws.CPMODE ? ws.LO.C : cp.CMZ;
  const float hi0 = ws.CPMODE ? ws.HI.C : cp.CPZ;

  int evals = 1;
  TrialPoint t = evaluate(st, routine, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt));
  if (converged(t)) return;
  CycleWatch watch;
  for (;;) {
    if (evals >= SEARCH_CAP || watch.repeats(IterationState{ws.LO, ws.HI, ws.OLD, t})) break;
    // Secant step through the two latest points on the trial's side.
    float C;
    if (t.P > Pt) {
      ws.OLD = ws.HI;
      ws.HI = t;
      C = FIX(ws.OLD.C, ws.OLD.P, ws.HI.C, ws.HI.P, Pt);
    } else {
      ws.OLD = ws.LO;
      ws.LO = t;
      C = FIX(ws.LO.C, ws.LO.P, ws.OLD.C, ws.OLD.P, Pt);
    }
    if (C >= ws.HI.C || C <= ws.LO.C) {
      // Outside the bracket: a chord step instead.
      t = evaluate(st, routine, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt));
      ++evals;
      if (converged(t)) return;
      continue;
    }
    t = evaluate(st, routine, C);
    ++evals;
    if (converged(t)) return;
    if (t.P > Pt) ws.HI = t;
    else if (t.P < Pt) ws.LO = t;
    t = evaluate(st, routine, FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pt));
    ++evals;
    if (converged(t)) return;
  }
  // The steps no longer progress: bisect the depth over the whole range.
  const float noise = FORCE_NOISE * st.prob.FCC * st.prob.AG;
  auto miss = [&](const TrialPoint& x) { return std::fabs(x.P - Pt); };
  if (bisect(st, routine, lo0, hi0, [&](const TrialPoint& x) { return Pt - x.P; }, converged,
             [&](const TrialPoint& x) { return miss(x) < tol + noise; }, miss))
    return;
  ws.CAPPED = true;
}

void FINDE(State& st, float Pa, float Ma, int r, SectionRoutine routine) {
  SolverWorkspace& ws = st.ws;
  const ColumnProblem& p = st.prob;
  const ControlPoints& cp = st.CP[r];
  float D = r == 2 ? p.B : r == 3 ? p.DIAG : p.T;
  // D in inches against Ma in kip-feet: the cut-off lies at an eccentricity
  // of D feet.
  if (Pa * D - Ma <= 0) {
    evaluate(st, routine, cp.CMZ);
    return;
  }
  float e = Ma / Pa;
  if (e <= 0) {
    evaluate(st, routine, cp.CPZ);
    return;
  }
  // With unsymmetric bars the pure-compression point has an eccentricity of
  // its own; a load line with a smaller one, beyond the tolerance, meets no
  // state of the searched branch and is answered by that point.
  if (cp.PZ > 0 && cp.MPZ > 0) {
    float eA = cp.MPZ / cp.PZ;
    if (eA - e > 0 && (eA - e) / e - 0.005f >= 0) {
      evaluate(st, routine, cp.CPZ);
      return;
    }
  }
  // Bracket.  A balanced state without compression lies on the tension side
  // of every load line: the load is then between pure compression and it.
  if (cp.PB > 0 && e - cp.MB / cp.PB > 0) {
    ws.HI = point_B(cp);
    ws.LO = point_Z(cp);
  } else {
    ws.HI = point_A(cp);
    ws.LO = point_B(cp);
  }
  // A relative error that cannot be compared never counts as found.
  auto converged = [&](const TrialPoint& t) {
    return std::fabs(eccentricity(t) - e) / e - 0.005f < 0;
  };

  enum : int32_t { CHORD = 0, SECANT = 1, GIVEN = 2 };
  int32_t kind = CHORD;
  bool given = false;  // the next depth is already chosen (a bisection)
  float Pstar = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e);
  float C = 0;
  TrialPoint t;
  CycleWatch watch;
  for (int evals = 0;; ++evals) {
    if (evals >= SEARCH_CAP ||
        watch.repeats(IterationState{ws.LO, ws.HI, ws.OLD, t, Pstar,
                                     kind + (given ? GIVEN : 0), given ? C : 0.0f}))
      break;
    if (!given) {
      C = FIX(ws.LO.C, ws.LO.P, ws.HI.C, ws.HI.P, Pstar);
      if (C >= ws.HI.C || C <= ws.LO.C) C = (ws.LO.C + ws.HI.C) / 2;
    }
    given = false;
    t = evaluate(st, routine, C);
    if (converged(t)) return;
    float ep = eccentricity(t);
    if (ep > e) {
      // On the tension side.
      if (t.P > ws.LO.P) {
        ws.OLD = ws.LO;
        ws.LO = t;
        if (kind == CHORD) {
          Pstar = FIY(ws.OLD.M, ws.OLD.P, ws.LO.M, ws.LO.P, e);
          kind = SECANT;
        } else {
          kind = CHORD;
          Pstar = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e);
        }
      } else if (t.P < ws.LO.P) {
        ws.OLD = t;
        Pstar = FIY(ws.OLD.M, ws.OLD.P, ws.LO.M, ws.LO.P, e);
        kind = SECANT;
      } else {
        C = (ws.LO.C + ws.HI.C) / 2;
        given = true;
      }
    } else if (ep < e) {
      // On the compression side.
      if (t.P < ws.HI.P) {
        ws.OLD = ws.HI;
        ws.HI = t;
        if (kind == CHORD) {
          Pstar = FIY(ws.HI.M, ws.HI.P, ws.OLD.M, ws.OLD.P, e);
          kind = SECANT;
        } else {
          kind = CHORD;
          Pstar = FIY(ws.LO.M, ws.LO.P, ws.HI.M, ws.HI.P, e);
        }
      } else if (t.P > ws.HI.P) {
        ws.OLD = t;
        Pstar = FIY(ws.HI.M, ws.HI.P, ws.OLD.M, ws.OLD.P, e);
        kind = SECANT;
      } else {
        C = (ws.LO.C + ws.HI.C) / 2;
        given = true;
      }
    } else {
      // An eccentricity that cannot be compared (no force and no moment, or
      // a force that is not a number): halve the bracket.
      C = (ws.LO.C + ws.HI.C) / 2;
      given = true;
    }
  }
  // The steps no longer progress (the balanced point of the bracket is
  // factored by PHIC while the search meets the problem's own factor, or
  // the section is not regular): bisect the depth over the whole branch.
  // The distance of a state from the load line, in moment units, against
  // the tolerance plus what the rounding noise of its force and moment
  // allows.
  const float noise = FORCE_NOISE * p.FCC * p.AG;
  const float H = D / 2.0f;
  auto miss = [&](const TrialPoint& x) { return std::fabs(x.M - e * x.P); };
  auto near = [&](const TrialPoint& x) {
    return x.P > 0 && miss(x) < 0.005f * e * x.P + (e + H / 12.0f) * noise;
  };
  if (bisect(st, routine, cp.CMZ, cp.CPZ,
             [&](const TrialPoint& x) { return eccentricity(x) - e; }, converged, near, miss))
    return;
  ws.CAPPED = true;
}

}  // namespace colstr
