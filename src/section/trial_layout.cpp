#include "section/trial_layout.h"

#include <cmath>

#include "section/bars.h"

namespace colstr {

void LIMIT(State& st, float& d, float& a) {
  const ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  if (p.NBAR > MAXBAR) {
    b.AST = 0;
    return;
  }
  d = BARDIA[p.NSZ];
  a = BARAREA[p.NSZ];
  b.AST = a * float(p.NBAR);
  // Equal to the best area is not lighter: among equal areas the first
  // adequate trial of the search stays.
  if (b.AST < p.ASMIN || b.AST >= p.ASBEST) b.AST = 0;
}

float CLEAR(float s, float d, float SMIN) {
  float g = s - d;
  if (g - SMIN < 0) return g - SMIN;
  return g - 1.5f * d;
}

void REINS(State& st) {
  const ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  float d = 0, a = 0;
  LIMIT(st, d, a);
  if (b.AST <= 0) return;
  float rho = (p.CORT - d) / 2.0f;
  float delta = 6.2831855f / float(p.NBAR);
  // The spacing along the circle is the arc between neighbouring centres.
  float s = rho * delta;
  if (CLEAR(s, d, p.SMIN) < 0) {
    b.AST = 0;
    return;
  }
  place_on_circle(b, p.NBAR, rho);
  float zx = 0, zy = 0;
  z_direction(p, zx, zy);
  COMPZ(st, zx, zy, a);
}

void REINT(State& st) {
  ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  p.NBAR = 2 * (st.NB12 + st.NB34);
  float d = 0, a = 0;
  LIMIT(st, d, a);
  if (b.AST <= 0) return;
  float sx = (p.CORB - d) / float(st.NB12 - 1);
  if (CLEAR(sx, d, p.SMIN) < 0) {
    b.AST = 0;
    return;
  }
  // Without side bars this is the clear distance between the two faces.
  float sy = (p.CORT - d) / float(st.NB34 + 1);
  if (CLEAR(sy, d, p.SMIN) < 0) {
    b.AST = 0;
    return;
  }
  float x1 = (p.CORB - d) / 2.0f;
  float y1 = (p.CORT - d) / 2.0f;
  for (int i = 1; i <= st.NB12; ++i) {
    float x = x1 - float(i - 1) * sx;
    b.X[i] = x;
    b.Y[i] = y1;
    b.X[st.NB12 + i] = x;
    b.Y[st.NB12 + i] = -y1;
  }
  for (int k = 1; k <= st.NB34; ++k) {
    float y = y1 - float(k) * sy;
    b.X[2 * st.NB12 + k] = x1;
    b.Y[2 * st.NB12 + k] = y;
    b.X[2 * st.NB12 + st.NB34 + k] = -x1;
    b.Y[2 * st.NB12 + st.NB34 + k] = y;
  }
  float zx = 0, zy = 0;
  z_direction(p, zx, zy);
  COMPZ(st, zx, zy, a);
}

void COMPZ(State& st, float zx, float zy, float a) {
  const ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  b.NBAR = p.NBAR;
  for (int i = 1; i <= p.NBAR; ++i) {
    b.AB[i] = a;
    b.Z[i] = b.X[i] * zx + b.Y[i] * zy;
  }
  b.PMAX = max_axial_strength(p, b.AST);
}

}  // namespace colstr
