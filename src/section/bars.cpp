#include "section/bars.h"

#include <cmath>

#include "numeric/elementary.h"


namespace colstr {

const float BARDIA[14] = {0.0f,   0.0f,  0.25f, 0.375f, 0.5f, 0.625f, 0.75f,
                          0.875f, 1.0f,  1.128f, 1.27f, 1.41f, 1.693f, 2.257f};
const float BARAREA[14] = {0.0f, 0.0f, 0.05f, 0.11f, 0.2f,  0.31f, 0.44f,
                           0.6f, 0.79f, 1.0f, 1.27f, 1.56f, 2.25f, 4.0f};

int32_t size_index(int32_t code) {
  if (code < 2) return 0;
  if (code <= 13) return code;
  if (code == 14) return 12;
  return 13;
}

void z_direction(const ColumnProblem& p, float& zx, float& zy) {
  if (p.KTYPE == 1) {
    zx = 0.7071068f;
    zy = 0.7071068f;
  } else {
    zx = p.T / p.DIAG;
    zy = p.B / p.DIAG;
  }
}

void place_on_circle(BarSet& b, int32_t nbar, float rho) {
  const float delta = 6.2831855f / float(nbar);
  for (int i = 1; i <= nbar; ++i) {
    float angle = float(i - 1) * delta;
    b.X[i] = rho * elementary::sinf(angle);
    b.Y[i] = rho * elementary::cosf(angle);
  }
}

float max_axial_strength(const ColumnProblem& p, float AST) {
  return p.PHIC * (p.FCC * (p.AG - AST) + p.FY * AST);
}

namespace {

// Places the bars of rows 1 to 4 (faces at +y and -y with the corner bars,
// sides at +x and -x between them), numbered row by row.
void place_rows(State& st) {
  ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  const float* COVER = st.reinf.COVER;
  int n = 0;
  float y1 = 0, y2 = 0;
  for (int row = 1; row <= 4; ++row) {
    int nrow = p.NROW[row];
    if (row >= 3 && nrow <= 0) continue;
    float d = BARDIA[p.NSIZE[row]];
    float a = BARAREA[p.NSIZE[row]];
    p.NSZ = p.NSIZE[row];
    if (row <= 2) {
      float y = row == 1 ? p.HT - COVER[1] - d / 2.0f
                         : -p.HT + COVER[2] + d / 2.0f;
      (row == 1 ? y1 : y2) = y;
      float x0 = p.HB - COVER[3] - d / 2.0f;
      float s = (p.B - COVER[3] - COVER[4] - d) / float(nrow - 1);
      for (int j = 1; j <= nrow; ++j) {
        ++n;
        b.AB[n] = a;
        b.X[n] = x0 - float(j - 1) * s;
        b.Y[n] = y;
      }
    } else {
      float x = row == 3 ? p.HB - COVER[3] - d / 2.0f
                         : -p.HB + COVER[4] + d / 2.0f;
      for (int k = 1; k <= nrow; ++k) {
        ++n;
        b.AB[n] = a;
        b.X[n] = x;
        b.Y[n] = y1 - float(k) * (y1 - y2) / float(nrow + 1);
      }
    }
  }
}

// Places NBAR bars of size NSZ evenly on a circle inside the smaller
// dimension: bar 1 on the +y axis, then clockwise.
void place_circle(State& st) {
  ColumnProblem& p = st.prob;
  float d = BARDIA[p.NSZ];
  float a = BARAREA[p.NSZ];
  float h = p.B > p.T ? p.HT : p.HB;
  float rho = h - st.reinf.COVER[1] - d / 2.0f;
  for (int i = 1; i <= p.NBAR; ++i) st.bars.AB[i] = a;
  place_on_circle(st.bars, p.NBAR, rho);
}

}  // namespace

Step REINF(State& st) {
  ColumnProblem& p = st.prob;
  BarSet& b = st.bars;
  b.AST = 0;
  if (p.KBAR == 3) {
    // The bars were read from their cards into the bar set by the driver.
    if (p.NBAR < 1 || p.NBAR > MAXBAR) return Step::OK;
  } else {
    if (p.NSZ <= 0) p.NSZ = p.NSIZE[1];
    p.NSZ = size_index(p.NSZ);
    if (p.NSZ < 2) return Step::OK;
    for (int i = 1; i <= 4; ++i) {
      if (p.NSIZE[i] <= 0) p.NSIZE[i] = p.NSZ;
      p.NSIZE[i] = size_index(p.NSIZE[i]);
      if (p.NSIZE[i] < 2) return Step::OK;
    }
    if (p.KBAR == 2) {
      // Rows given.  A negative side count cannot be placed: refused.
      if (p.NROW[1] < 2 || p.NROW[2] < 2) return Step::OK;
      if (p.NROW[3] < 0 || p.NROW[4] < 0) return Step::OK;
      int64_t sum = int64_t(p.NROW[1]) + p.NROW[2] + p.NROW[3] + p.NROW[4];
      if (sum > MAXBAR) return Step::OK;
      p.NBAR = int32_t(sum);
      place_rows(st);
    } else {
      if (p.NBAR < 4 || p.NBAR > MAXBAR) return Step::OK;
      if (p.KTYPE == 3) {
        if (p.NBAR % 2 != 0) return Step::OK;
        int q = p.NBAR / 4;
        p.NROW[1] = p.NROW[2] = (p.NBAR - 4 * q > 0) ? q + 2 : q + 1;
        p.NROW[3] = p.NROW[4] = q - 1;
        place_rows(st);
      } else {
        place_circle(st);
      }
    }
  }
  // Completion: Z coordinates, total steel, maximum axial strength.
  float zx = 0, zy = 0;
  z_direction(p, zx, zy);
  float ast = 0;
  for (int i = 1; i <= p.NBAR; ++i) {
    b.Z[i] = b.X[i] * zx + b.Y[i] * zy;
    ast = ast + b.AB[i];
  }
  b.AST = ast;
  b.PMAX = max_axial_strength(p, b.AST);
  return Step::OK;
}

}  // namespace colstr
