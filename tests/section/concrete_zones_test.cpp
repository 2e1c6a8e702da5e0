// The closed-form concrete zones (rectangle_zone, round_zone, diagonal_zone) against a numerical
// integration of the concrete law over the compressed part of the section,
// and the geometric facts of each zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "concrete_reference.h"
#include "section/diagonal_zone.h"
#include "section/round_zone.h"
#include "section/section_forces.h"

// The problem record the zones read.
struct Member {
  colstr::ColumnProblem prob;
};

// The rectangle zone with its force and moment into F and M.
void rectangle(const colstr::ColumnProblem& p, float C, float h, float b, float& F, float& M) {
  const colstr::ZoneForces z = colstr::rectangle_zone(p, C, h, b);
  F = z.F;
  M = z.M;
}
// The round and diagonal zones, the same way.
void round_into(const colstr::ColumnProblem& p, float C, float& F, float& M) {
  const colstr::ZoneForces z = colstr::round_zone(p, C);
  F = z.F;
  M = z.M;
}
void diagonal_into(const colstr::ColumnProblem& p, float C, float& F, float& MX, float& MY) {
  const colstr::ZoneForcesXY z = colstr::diagonal_zone(p, C);
  F = z.F;
  MX = z.MX;
  MY = z.MY;
}
using colstr_test::integrate_zone;
using colstr_test::RefSection;
using colstr_test::ZoneValues;

namespace {

// Agreement demanded of the closed forms, relative to the full-block force
// FCC*AG and to the moment scale FCC*AG*(extreme-fibre distance).  The
// integration is good to about 1e-13 (see ConcreteReference below).
// Measured worst disagreements over the tables below: rectangle_zone 1.1e-7 at every
// depth; round_zone 1.2e-6 and diagonal_zone 1.1e-6 for depths from a fifth of the
// section on, and 2.6e-5 and 9.6e-6 for the thin zone at a twentieth.  The
// round and diagonal forms subtract two antiderivatives and divide by
// k0*k0, so their float rounding grows as the zone thins (about 1e-3 of the
// full block at a hundredth of the depth).
constexpr double kTol = 3e-6;
constexpr double kTolThin = 1e-4;
double tolerance(double depth_factor) { return depth_factor < 0.1 ? kTolThin : kTol; }

constexpr float kFCC = 3.4f;
const float kRatios[] = {0.3f, 0.6222f, 0.9f};

std::unique_ptr<Member> rect_state(float B, float T, float r) {
  auto st = std::make_unique<Member>();
  colstr::ColumnProblem& p = st->prob;
  p.KTYPE = 3;
  p.B = B;
  p.T = T;
  p.FCC = kFCC;
  p.ECU = 0.003f;
  p.EPS0R = r;
  p.EPS0 = r * p.ECU;
  p.DIAG = std::sqrt(B * B + T * T);
  p.AG = B * T;
  p.R = p.AG / p.DIAG;
  p.HB = B / 2.0f;
  p.HT = T / 2.0f;
  return st;
}

std::unique_ptr<Member> round_state(float D, float r) {
  auto st = rect_state(D, D, r);
  colstr::ColumnProblem& p = st->prob;
  p.KTYPE = 1;
  p.DIAG = D;
  p.R = p.DIAG / 2.0f;
  p.AG = p.R * p.R * 3.141593f;
  return st;
}

// Depths, as multiples of the full depth d of the section in the bending
// direction, covering every case of the closed forms for EPS0R = r: thin
// zones, the neutral axis through the centre, on the far face, past it but
// short of the plateau, at the plateau limit d/(1 - r) and beyond.
std::vector<double> depth_factors(double r) {
  const double plateau = 1.0 / (1.0 - r);
  return {0.05, 0.2, 0.4, 0.5, 0.7, 0.95, 1.0, 1.02, 1.3,
          0.5 * (1.0 + plateau), 0.97 * plateau, plateau, 1.2 * plateau, 5.0 * plateau};
}

// The largest disagreement seen, kept apart for thin zones.
struct Worst {
  double err[2] = {0, 0};
  void see(double e, double depth_factor) {
    int k = depth_factor < 0.1 ? 1 : 0;
    if (e > err[k]) err[k] = e;
  }
  void print(const char* routine) const {
    std::printf("%s: worst relative disagreement %.2g (thin zones %.2g)\n", routine, err[0],
                err[1]);
  }
};

struct Shape {
  const char* name;
  float B, T;
};
const Shape kRects[] = {{"square 20x20", 20.0f, 20.0f},
                        {"wide 30x12", 30.0f, 12.0f},
                        {"deep 12x30", 12.0f, 30.0f}};

TEST(ConcreteZones, RectangleAboutEitherAxisMatchesIntegration) {
  Worst worst;
  for (const Shape& sh : kRects) {
    for (float r : kRatios) {
      auto st = rect_state(sh.B, sh.T, r);
      const auto& p = st->prob;
      const RefSection sec{false, p.B, p.T, 0};
      const double Fscale = double(p.FCC) * p.AG;
      // about x: depth T, width B, compression at +y; about y: the reverse
      for (int axis = 0; axis < 2; ++axis) {
        const float h = axis == 0 ? p.T : p.B;
        const float b = axis == 0 ? p.B : p.T;
        std::vector<double> factors = depth_factors(r);
        factors.push_back(0.01);  // very thin: this form keeps its accuracy
        for (double f : factors) {
          const float C = float(f * h);
          float Fc = 0, Mc = 0;
          rectangle(st->prob, C, h, b, Fc, Mc);
          ZoneValues ref = axis == 0 ? integrate_zone(sec, 0, 1, p.FCC, r, C)
                                     : integrate_zone(sec, 1, 0, p.FCC, r, C);
          const double Mref = axis == 0 ? ref.MX : ref.MY;
          const double Mscale = Fscale * h / 2;
          const double eF = std::fabs(Fc - ref.F) / Fscale;
          const double eM = std::fabs(Mc - Mref) / Mscale;
          EXPECT_LE(eF, kTol) << sh.name << " axis " << axis << " C=" << C << " r=" << r
                              << " Fc=" << Fc << " ref " << ref.F;
          EXPECT_LE(eM, kTol) << sh.name << " axis " << axis << " C=" << C << " r=" << r
                              << " Mc=" << Mc << " ref " << Mref;
          worst.see(eF, f);
          worst.see(eM, f);
        }
      }
    }
  }
  worst.print("rectangle_zone");
}

TEST(ConcreteZones, CircleMatchesIntegration) {
  Worst worst;
  for (float D : {24.0f, 15.0f}) {
    for (float r : kRatios) {
      auto st = round_state(D, r);
      const auto& p = st->prob;
      const RefSection sec{true, 0, 0, p.R};
      const double Fscale = double(p.FCC) * p.AG;
      const double Mscale = Fscale * p.R;
      for (double f : depth_factors(r)) {
        const float C = float(f * p.T);
        float Fc = 0, Mc = 0;
        round_into(st->prob, C, Fc, Mc);
        ZoneValues ref = integrate_zone(sec, 0, 1, p.FCC, r, C);
        const double eF = std::fabs(Fc - ref.F) / Fscale;
        const double eM = std::fabs(Mc - ref.MX) / Mscale;
        const double tol = tolerance(f);
        EXPECT_LE(eF, tol) << "D=" << D << " C=" << C << " r=" << r << " Fc=" << Fc
                            << " ref " << ref.F;
        EXPECT_LE(eM, tol) << "D=" << D << " C=" << C << " r=" << r << " Mc=" << Mc
                            << " ref " << ref.MX;
        worst.see(eF, f);
        worst.see(eM, f);
      }
    }
  }
  worst.print("round_zone");
}

TEST(ConcreteZones, DiagonalMatchesIntegration) {
  Worst worst;
  for (const Shape& sh : kRects) {
    for (float r : kRatios) {
      auto st = rect_state(sh.B, sh.T, r);
      const auto& p = st->prob;
      const RefSection sec{false, p.B, p.T, 0};
      const double nx = double(p.T) / p.DIAG, ny = double(p.B) / p.DIAG;
      const double Fscale = double(p.FCC) * p.AG;
      for (double f : depth_factors(r)) {
        const float C = float(f * 2.0 * p.R);  // full depth across the diagonal is 2R
        float Fc = 0, MXc = 0, MYc = 0;
        diagonal_into(st->prob, C, Fc, MXc, MYc);
        ZoneValues ref = integrate_zone(sec, nx, ny, p.FCC, r, C);
        const double eF = std::fabs(Fc - ref.F) / Fscale;
        const double eX = std::fabs(MXc - ref.MX) / (Fscale * p.HT);
        const double eY = std::fabs(MYc - ref.MY) / (Fscale * p.HB);
        const double tol = tolerance(f);
        EXPECT_LE(eF, tol) << sh.name << " C=" << C << " r=" << r << " Fc=" << Fc
                            << " ref " << ref.F;
        EXPECT_LE(eX, tol) << sh.name << " C=" << C << " r=" << r << " MXc=" << MXc
                            << " ref " << ref.MX;
        EXPECT_LE(eY, tol) << sh.name << " C=" << C << " r=" << r << " MYc=" << MYc
                            << " ref " << ref.MY;
        worst.see(eF, f);
        worst.see(eX, f);
        worst.see(eY, f);
      }
    }
  }
  worst.print("diagonal_zone");
}

// Values on both sides of each boundary between the cases of a closed form
// agree: a wrong branch or a wrong limit shows as a jump.
TEST(ConcreteZones, CasesMeetWithoutAJump) {
  auto near = [](double a, double b, double scale) { return std::fabs(a - b) <= 2e-6 * scale; };
  for (float r : kRatios) {
    auto st = rect_state(30.0f, 12.0f, r);
    const auto& p = st->prob;
    const double Fscale = double(p.FCC) * p.AG;
    // rectangle_zone: far face (C = h) and plateau (C = h/(1 - r)), about x
    for (float Cb : {p.T, p.T / (1.0f - r)}) {
      float F1, M1, F2, M2;
      rectangle(st->prob, std::nextafter(Cb, 0.0f), p.T, p.B, F1, M1);
      rectangle(st->prob, std::nextafter(Cb, 1e9f), p.T, p.B, F2, M2);
      EXPECT_TRUE(near(F1, F2, Fscale)) << "rectangle_zone C=" << Cb << " r=" << r;
      EXPECT_TRUE(near(M1, M2, Fscale * p.HT)) << "rectangle_zone C=" << Cb << " r=" << r;
    }
    // diagonal_zone: corner triangle / cut corner / whole section / plateau
    for (float Cb : {p.R, 2.0f * p.R, 2.0f * p.R / (1.0f - r)}) {
      float F1, X1, Y1, F2, X2, Y2;
      diagonal_into(st->prob, Cb * (1.0f - 1e-6f), F1, X1, Y1);
      diagonal_into(st->prob, Cb * (1.0f + 1e-6f), F2, X2, Y2);
      EXPECT_TRUE(near(F1, F2, Fscale)) << "diagonal_zone C=" << Cb << " r=" << r;
      EXPECT_TRUE(near(X1, X2, Fscale * p.HT)) << "diagonal_zone C=" << Cb << " r=" << r;
      EXPECT_TRUE(near(Y1, Y2, Fscale * p.HB)) << "diagonal_zone C=" << Cb << " r=" << r;
    }
    // round_zone: neutral axis through the centre, at the far edge, plateau
    auto rd = round_state(24.0f, r);
    const auto& q = rd->prob;
    const double Cscale = double(q.FCC) * q.AG;
    for (float Cb : {q.R, q.T, q.T / (1.0f - r)}) {
      float F1, M1, F2, M2;
      round_into(rd->prob, Cb * (1.0f - 1e-6f), F1, M1);
      round_into(rd->prob, Cb * (1.0f + 1e-6f), F2, M2);
      EXPECT_TRUE(near(F1, F2, Cscale)) << "round_zone C=" << Cb << " r=" << r;
      EXPECT_TRUE(near(M1, M2, Cscale * q.R)) << "round_zone C=" << Cb << " r=" << r;
    }
  }
}

// A depth equal to the section depth belongs to the first case of rectangle_zone
// (the neutral axis on the far face); the value is bit for bit that case.
TEST(ConcreteZones, RectangleDepthEqualToSectionUsesFirstCase) {
  for (float r : kRatios) {
    auto st = rect_state(20.0f, 16.0f, r);
    const float FCC = st->prob.FCC, h = 16.0f, b = 20.0f, C = h;
    float Fc, Mc;
    rectangle(st->prob, C, h, b, Fc, Mc);
    EXPECT_EQ(Fc, FCC * b * C * (1.0f - r / 3.0f)) << r;
    EXPECT_EQ(Mc, FCC * b * C * ((h - C) / 2.0f - (h / 2.0f - (1.0f - r / 4.0f) * C) * r / 3.0f))
        << r;
    // and by hand: FCC b h^2 (r/3)(1/2 - r/4) about mid-depth
    EXPECT_NEAR(Mc, FCC * b * h * h * (r / 3.0f) * (0.5f - r / 4.0f), 1e-5f * FCC * b * h * h);
  }
}

// On the plateau every zone is the full block with no moment at all.
TEST(ConcreteZones, WholeSectionOnThePlateauIsTheFullBlock) {
  for (float r : kRatios) {
    auto st = rect_state(30.0f, 12.0f, r);
    const auto& p = st->prob;
    float Fc, Mc, MXc, MYc;
    rectangle(st->prob, p.T / (1.0f - r) * 1.01f, p.T, p.B, Fc, Mc);
    EXPECT_EQ(Fc, p.FCC * p.B * p.T);
    EXPECT_EQ(Mc, 0.0f);
    diagonal_into(st->prob, 2.0f * p.R / (1.0f - r) * 1.01f, Fc, MXc, MYc);
    EXPECT_FLOAT_EQ(Fc, p.FCC * p.AG);
    EXPECT_EQ(MXc, 0.0f);
    EXPECT_EQ(MYc, 0.0f);
    auto rd = round_state(24.0f, r);
    const auto& q = rd->prob;
    round_into(rd->prob, q.T / (1.0f - r) * 1.01f, Fc, Mc);
    EXPECT_FLOAT_EQ(Fc, q.R * q.R * q.FCC * 3.1415925f);
    EXPECT_FLOAT_EQ(Fc, q.FCC * q.AG);
    EXPECT_EQ(Mc, 0.0f);
  }
}

// Across the diagonal the resultant lies on the line from the centre to the
// compressed corner, so MXc/MYc = T/B at every depth; short of the plateau
// both moments are positive.
TEST(ConcreteZones, DiagonalMomentsStayInTheRatioOfTheSides) {
  for (const Shape& sh : kRects) {
    for (float r : kRatios) {
      auto st = rect_state(sh.B, sh.T, r);
      const auto& p = st->prob;
      for (double f : depth_factors(r)) {
        const float C = float(f * 2.0 * p.R);
        float Fc, MXc, MYc;
        diagonal_into(st->prob, C, Fc, MXc, MYc);
        if (f * (1.0 - r) >= 1.0 - 1e-9) continue;  // plateau: both exactly zero (above)
        EXPECT_GT(MXc, 0.0f) << sh.name << " C=" << C;
        EXPECT_GT(MYc, 0.0f) << sh.name << " C=" << C;
        EXPECT_NEAR(MXc / MYc, sh.T / sh.B, 1e-6f * sh.T / sh.B) << sh.name << " C=" << C;
      }
    }
  }
}

// With the neutral axis on the diagonal the zone is half the section: with
// almost no parabola (EPS0R small) the force is FCC*AG/2.
TEST(ConcreteZones, DiagonalThroughTheCentreCompressesHalfTheSection) {
  auto st = rect_state(12.0f, 30.0f, 1e-4f);
  const auto& p = st->prob;
  float Fc, MXc, MYc;
  diagonal_into(st->prob, p.R, Fc, MXc, MYc);
  EXPECT_NEAR(Fc, p.FCC * p.AG / 2.0f, 1e-4f * p.FCC * p.AG);
  // the half is the triangle (-HB, HT), (HB, -HT), (HB, HT), whose centroid
  // is (HB/3, HT/3)
  EXPECT_NEAR(MXc, Fc * p.HT / 3.0f, 1e-4f * Fc * p.HT);
  EXPECT_NEAR(MYc, Fc * p.HB / 3.0f, 1e-4f * Fc * p.HB);
}

TEST(Atyx, SpecialValues) {
  for (float x : {0.0f, 0.3f, 1.0f, 7.0f}) EXPECT_EQ(colstr::angle_of(0.0f, x), 0.0f) << x;
  for (float y : {1e-6f, 0.5f, 1.0f, 7.0f}) {
    EXPECT_EQ(colstr::angle_of(y, 0.0f), 1.5707963f) << y;
    EXPECT_EQ(colstr::angle_of(-y, 0.0f), -1.5707963f) << y;
  }
  EXPECT_FLOAT_EQ(colstr::angle_of(1.0f, 1.0f), 0.7853982f);
  EXPECT_FLOAT_EQ(colstr::angle_of(-1.0f, 1.0f), -0.7853982f);
}

// With x = sqrt(1 - u*u) angle_of is the arcsine, in both of its branches.
TEST(Atyx, IsTheArcsineOnTheUnitCircle) {
  for (int i = -1000; i <= 1000; ++i) {
    const float u = float(i) / 1000.0f;
    const float w = std::sqrt(1.0f - u * u);
    EXPECT_NEAR(colstr::angle_of(u, w), std::asin(double(u)), 4e-7) << u;
  }
}

// The reference integration itself: exact on the full block, converged, and
// in agreement with a plain fibre mesh, which checks the chord geometry.
TEST(ConcreteReference, IsExactOnTheFullBlockAndConverged) {
  const double fcc = 3.4, r = 0.6;
  const RefSection rect{false, 12.0, 30.0, 0}, circ{true, 0, 0, 12.0};
  const double nx = 30.0 / std::sqrt(1044.0), ny = 12.0 / std::sqrt(1044.0);
  ZoneValues v = integrate_zone(rect, nx, ny, fcc, r, 500.0);
  EXPECT_NEAR(v.F, fcc * 360.0, 1e-10);
  EXPECT_NEAR(v.MX, 0.0, 1e-9);
  EXPECT_NEAR(v.MY, 0.0, 1e-9);
  v = integrate_zone(circ, 0, 1, fcc, r, 500.0);
  EXPECT_NEAR(v.F, fcc * M_PI * 144.0, 1e-9);
  EXPECT_NEAR(v.MX, 0.0, 1e-9);
  for (double C : {0.5, 6.0, 12.0, 20.0, 30.0, 50.0}) {
    ZoneValues a = integrate_zone(circ, 0, 1, fcc, r, C, 16);
    ZoneValues b = integrate_zone(circ, 0, 1, fcc, r, C, 64);
    EXPECT_NEAR(a.F, b.F, 1e-12 * fcc * M_PI * 144.0) << C;
    EXPECT_NEAR(a.MX, b.MX, 1e-12 * fcc * M_PI * 144.0 * 12.0) << C;
  }
}

TEST(ConcreteReference, AgreesWithAFibreMesh) {
  const double fcc = 3.4, r = 0.6;
  const double B = 12.0, T = 30.0, DIAG = std::sqrt(B * B + T * T);
  const double nx = T / DIAG, ny = B / DIAG, h = B * T / DIAG;
  const RefSection rect{false, B, T, 0}, circ{true, 0, 0, 12.0};
  const int n = 600;
  for (double C : {5.0, 15.0, 30.0}) {
    // rectangle, across the diagonal
    ZoneValues mesh;
    const double dx = B / n, dy = T / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double x = -B / 2 + (i + 0.5) * dx, y = -T / 2 + (j + 0.5) * dy;
        const double s = x * nx + y * ny;
        const double f = colstr_test::concrete_stress(fcc, (s - (h - C)) / (r * C)) * dx * dy;
        mesh.F += f;
        mesh.MX += f * y;
        mesh.MY += f * x;
      }
    ZoneValues ref = integrate_zone(rect, nx, ny, fcc, r, C);
    const double full = fcc * B * T;
    EXPECT_NEAR(mesh.F, ref.F, 1e-4 * full) << C;
    EXPECT_NEAR(mesh.MX, ref.MX, 1e-4 * full * T / 2) << C;
    EXPECT_NEAR(mesh.MY, ref.MY, 1e-4 * full * B / 2) << C;
    // circle of radius 12 bent about x
    ZoneValues cm;
    const double d = 24.0 / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double x = -12.0 + (i + 0.5) * d, y = -12.0 + (j + 0.5) * d;
        if (x * x + y * y > 144.0) continue;
        const double f = colstr_test::concrete_stress(fcc, (y - (12.0 - C)) / (r * C)) * d * d;
        cm.F += f;
        cm.MX += f * y;
      }
    ZoneValues cref = integrate_zone(circ, 0, 1, fcc, r, C);
    const double cfull = fcc * M_PI * 144.0;
    EXPECT_NEAR(cm.F, cref.F, 1e-3 * cfull) << C;
    EXPECT_NEAR(cm.MX, cref.MX, 1e-3 * cfull * 12.0) << C;
  }
}

}  // namespace
