#include "section/section_forces.h"

#include <cmath>

#include "section/diagonal_zone.h"
#include "section/round_zone.h"

namespace colstr {

float FES(const ColumnProblem& p, float eps) {
  float sig = p.ES * eps;
  if (sig > 0.0f) {
    if (sig > p.FY) sig = p.FY;
    // The bar displaces concrete that the concrete zone has already counted
    // at the same strain: deduct its stress.
    if (eps >= p.EPS0) {
      sig = sig - p.FCC;
    } else {
      sig = sig - p.FCC * (2.0f - eps / p.EPS0) * (eps / p.EPS0);
    }
  } else if (sig < 0.0f) {
    if (sig < -p.FY) sig = -p.FY;
  }
  return sig;
}

void UNCPM(const ColumnProblem& p, float C, float h, float b, float& Fc, float& Mc) {
  const float r = p.EPS0R;
  if (C - h <= 0.0f) {
    // Neutral axis within the section (or on its far face): a plateau of
    // depth (1 - r) C over a parabola of depth r C.
    Fc = p.FCC * b * C * (1.0f - r / 3.0f);
    Mc = p.FCC * b * C * ((h - C) / 2.0f - (h / 2.0f - (1.0f - r / 4.0f) * C) * r / 3.0f);
    return;
  }
  // Whole depth compressed.  xb: strain ratio at the far face, less one.
  float xb = ((C - h) / C) / r - 1.0f;
  if (xb >= 0.0f) {
    Fc = p.FCC * b * h;
    Mc = 0.0f;
    return;
  }
  // The parabola lies below the plateau from depth d down to the far face;
  // delta is the area it lacks, its centroid (h + d)/4 below mid-depth.
  float d = (1.0f - r) * C;
  float delta = (h - d) / 3.0f * (xb * xb);
  Fc = p.FCC * b * (h - delta);
  Mc = p.FCC * b * delta * (h + d) / 4.0f;
}

void UNSPM(const ColumnProblem& p, const BarSet& bs, float C, float h, const float* s,
           float& Fs, float& Ms) {
  const float sn = h - C;
  const float kappa = p.ECU / C;
  Fs = 0.0f;
  Ms = 0.0f;
  for (int i = 1; i <= p.NBAR; ++i) {
    float eps = kappa * (s[i] - sn);
    float f = bs.AB[i] * FES(p, eps);
    Fs = Fs + f;
    Ms = Ms + f * s[i];
  }
}

void BISPM(const ColumnProblem& p, const BarSet& bs, float C, float& Fs, float& Msx,
           float& Msy) {
  const float sn = p.R - C;
  const float kappa = p.ECU / C;
  Fs = 0.0f;
  Msx = 0.0f;
  Msy = 0.0f;
  for (int i = 1; i <= p.NBAR; ++i) {
    float eps = kappa * (bs.Z[i] - sn);
    float f = bs.AB[i] * FES(p, eps);
    Fs = Fs + f;
    Msx = Msx + f * bs.Y[i];
    Msy = Msy + f * bs.X[i];
  }
}

void PHI(const ColumnProblem& p, SectionForces& sf, float Fs, float Msx, float Msy) {
  const float Pn = sf.P + Fs;
  // Transition load: phi moves from PHIC to PHIB as Pn falls from PT to 0.
  const float PT = 0.1f * p.FCC * p.AG / p.PHIC / 0.85f;
  float phi;
  if (Pn > PT) {
    phi = p.PHIC;
  } else if (Pn > 0.0f) {
    phi = p.PHIB - (p.PHIB - p.PHIC) * Pn / PT;
  } else {
    phi = p.PHIB;
  }
  sf.PHIF = phi;
  sf.P = Pn * phi;
  sf.MX = (sf.MX + Msx) * phi / 12.0f;
  sf.MY = (sf.MY + Msy) * phi / 12.0f;
  sf.MR = std::sqrt(sf.MX * sf.MX + sf.MY * sf.MY);
  if (sf.MX < 0.0f || sf.MY < 0.0f) sf.MR = -sf.MR;
}

// Round members have circular concrete; spiral and tied members have
// rectangular concrete even when their bars lie on a circle.

SectionForces forces_about_x(const ColumnProblem& p, const BarSet& bs, float C) {
  SectionForces sf;
  if (p.KTYPE == ROUND) {
    CRCPM(p, C, sf.P, sf.MX);
  } else {
    UNCPM(p, C, p.T, p.B, sf.P, sf.MX);
  }
  float Fs, Ms;
  UNSPM(p, bs, C, p.HT, bs.Y, Fs, Ms);
  sf.MY = 0.0f;
  PHI(p, sf, Fs, Ms, 0.0f);
  return sf;
}

SectionForces forces_about_y(const ColumnProblem& p, const BarSet& bs, float C) {
  SectionForces sf;
  if (p.KTYPE == ROUND) {
    CRCPM(p, C, sf.P, sf.MY);
  } else {
    UNCPM(p, C, p.B, p.T, sf.P, sf.MY);
  }
  float Fs, Ms;
  UNSPM(p, bs, C, p.HB, bs.X, Fs, Ms);
  sf.MX = 0.0f;
  PHI(p, sf, Fs, 0.0f, Ms);
  return sf;
}

SectionForces forces_across_diagonal(const ColumnProblem& p, const BarSet& bs, float C) {
  SectionForces sf;
  if (p.KTYPE == ROUND) {
    // The circle's moment acts along the 45-degree direction.
    float M;
    CRCPM(p, C, sf.P, M);
    sf.MX = M * 0.7071068f;
    sf.MY = M * 0.7071068f;
  } else {
    BICPM(p, C, sf.P, sf.MX, sf.MY);
  }
  float Fs, Msx, Msy;
  BISPM(p, bs, C, Fs, Msx, Msy);
  PHI(p, sf, Fs, Msx, Msy);
  return sf;
}

SectionForces section_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C) {
  switch (axis) {
    case AXIS_X: return forces_about_x(p, bs, C);
    case AXIS_Y: return forces_about_y(p, bs, C);
    case AXIS_Z: break;
  }
  return forces_across_diagonal(p, bs, C);
}

SectionRoutine routine_of(Axis r) {
  return r == AXIS_X ? RECX : r == AXIS_Y ? RECY : RECZ;
}

void RECX(State& st, float C) {
  ++st.ws.EVALS;
  st.sf = forces_about_x(st.ws.FACTORS ? *st.ws.FACTORS : st.prob, st.bars, C);
}

void RECY(State& st, float C) {
  ++st.ws.EVALS;
  st.sf = forces_about_y(st.ws.FACTORS ? *st.ws.FACTORS : st.prob, st.bars, C);
}

void RECZ(State& st, float C) {
  ++st.ws.EVALS;
  st.sf = forces_across_diagonal(st.ws.FACTORS ? *st.ws.FACTORS : st.prob, st.bars, C);
}

}  // namespace colstr
