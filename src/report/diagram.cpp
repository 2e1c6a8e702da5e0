#include "report/diagram.h"

#include <cmath>

#include "format/appendf.h"
#include "section/section_forces.h"
#include "solvers/control_points.h"

namespace colstr {

namespace {

SectionRoutine routine_of(int r) { return r == 1 ? RECX : r == 2 ? RECY : RECZ; }

// Reflects the bars through the centre of the section: the concrete is
// symmetric, so the reflected section bent with compression on its positive
// side is the real one with compression on the negative side.
void reflect_bars(State& st) {
  for (int i = 1; i <= st.prob.NBAR; ++i) {
    st.bars.X[i] = -st.bars.X[i];
    st.bars.Y[i] = -st.bars.Y[i];
    st.bars.Z[i] = -st.bars.Z[i];
  }
}

CurvePoint evaluate(State& st, int r, float C, bool reflected) {
  routine_of(r)(st, C);
  CurvePoint q{C, st.sf.P, st.sf.MX, st.sf.MY, st.sf.MR, st.sf.PHIF};
  if (reflected) {
    q.MX = -q.MX;
    q.MY = -q.MY;
    q.MR = std::sqrt(q.MX * q.MX + q.MY * q.MY);
    if (q.MX < 0 || q.MY < 0) q.MR = -q.MR;
  }
  return q;
}

// Samples one face of the curve of axis r from pure tension to pure
// compression: depths spaced geometrically, then more depths wherever the
// curve turns sharply or a step is long, until it is smooth.
int sample_face(State& st, int r, bool reflected, CurvePoint* out) {
  const ColumnProblem& p = st.prob;
  const float H = r == 1 ? p.HT : r == 2 ? p.HB : p.R;
  const float* s = r == 1 ? st.bars.Y : r == 2 ? st.bars.X : st.bars.Z;
  const float depth = 2.0f * H;
  float cmax = pure_compression_depth(st, H, s);
  if (!(cmax > 0) || !std::isfinite(cmax)) cmax = 4.0f * depth;
  // A depth so small that the section carries net tension, and so close to
  // pure tension that the two faces nearly meet.  A thin circular segment or
  // corner triangle loses accuracy in single precision, so those zones start
  // a little deeper.
  const bool rectangle_zone = p.KTYPE != 1 && r != AXIS_Z;
  float cmin = (rectangle_zone ? 0.002f : 0.02f) * depth;
  for (int k = 0; k < 30 && evaluate(st, r, cmin, reflected).P >= 0; ++k) cmin /= 2.0f;

  int n = DIAGRAM_BASE_POINTS;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n - 1);
    float C = cmin * std::pow(cmax / cmin, t);
    if (i == n - 1) C = cmax;
    out[i] = evaluate(st, r, C, reflected);
  }
  // Scales of the curve, so that turning and length are judged on the plot.
  float pmin = out[0].P, pmax = out[0].P, mmax = 0;
  for (int i = 0; i < n; ++i) {
    pmin = std::fmin(pmin, out[i].P);
    pmax = std::fmax(pmax, out[i].P);
    mmax = std::fmax(mmax, std::fabs(out[i].MR));
  }
  const float ps = pmax - pmin > 0 ? pmax - pmin : 1.0f;
  const float ms = mmax > 0 ? mmax : 1.0f;
  auto dx = [&](const CurvePoint& a, const CurvePoint& b) { return (b.MR - a.MR) / ms; };
  auto dy = [&](const CurvePoint& a, const CurvePoint& b) { return (b.P - a.P) / ps; };

  for (int pass = 0; pass < 6 && n < DIAGRAM_MAX_POINTS; ++pass) {
    bool refined = false;
    for (int i = 0; i + 1 < n && n < DIAGRAM_MAX_POINTS; ++i) {
      float len = std::hypot(dx(out[i], out[i + 1]), dy(out[i], out[i + 1]));
      float turn = 0;
      if (i + 2 < n) {
        float a1 = std::atan2(dy(out[i], out[i + 1]), dx(out[i], out[i + 1]));
        float a2 = std::atan2(dy(out[i + 1], out[i + 2]), dx(out[i + 1], out[i + 2]));
        turn = std::fabs(std::remainder(a2 - a1, 6.2831855f));
      }
      if (len > 0.04f || turn > 0.08f) {
        for (int j = n; j > i + 1; --j) out[j] = out[j - 1];
        out[i + 1] = evaluate(st, r, 0.5f * (out[i].C + out[i + 2].C), reflected);
        ++n;
        ++i;
        refined = true;
      }
    }
    if (!refined) break;
  }
  return n;
}

void write_row(std::string& f, int problem, char axis, const CurvePoint& q, const char* face) {
  appendf(f, "%d,%c,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%s\n", problem, axis, double(q.C),
               double(q.P), double(q.MX), double(q.MY), double(q.MR), double(q.PHIF), face);
}

}  // namespace

int diagram_face(State& st, int r, CurvePoint* out) {
  const SectionForces saved = st.sf;
  const float savedC = st.ws.C;
  int n = sample_face(st, r, false, out);
  st.sf = saved;
  st.ws.C = savedC;
  return n;
}

void diagram_header(std::string& f) { f += "PROBLEM,AXIS,C,P,MX,MY,MR,PHI,FACE\n"; }

void diagram_curves(State& st, std::string& f, const int* axes, int naxes) {
  static const char LABEL[4] = {' ', 'X', 'Y', 'Z'};
  // The curve is sampled into a fixed buffer: nothing is allocated.
  CurvePoint pts[DIAGRAM_MAX_POINTS + 1];
  const SectionForces saved = st.sf;
  const float savedC = st.ws.C;
  for (int k = 0; k < naxes; ++k) {
    const int r = axes[k];
    int n = sample_face(st, r, false, pts);
    for (int i = 0; i < n; ++i) write_row(f, st.problem_number, LABEL[r], pts[i], "POS");
    reflect_bars(st);
    n = sample_face(st, r, true, pts);
    reflect_bars(st);
    for (int i = n - 1; i >= 0; --i) write_row(f, st.problem_number, LABEL[r], pts[i], "NEG");
  }
  st.sf = saved;
  st.ws.C = savedC;
}

void diagram_problem(State& st, std::string& f) {
  const ColumnProblem& p = st.prob;
  // The axes the analysis used: those of the axis code in an investigation,
  // those of the moments in a design.
  int code = p.MODE == 2 ? p.KAXIS : p.KMOM;
  int axes[3] = {AXIS_X, AXIS_Y, AXIS_Z};
  int naxes = 3;
  if (code == 1 || code == 2) {
    axes[0] = code;
    naxes = 1;
  }
  diagram_curves(st, f, axes, naxes);
}

}  // namespace colstr
