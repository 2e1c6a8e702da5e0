// Material laws, bar sums, strength reduction and the section forces of
// whole problems.
#include "section/section_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "concrete_reference.h"
#include "fixture.h"

using colstr::Axis;
using colstr::BarSet;
using colstr::ColumnProblem;
using colstr::SectionForces;
using colstr::State;
using colstr::Step;
using colstr_test::Problem;

namespace {

// A material with round numbers: ES 29000, FY 60, FCC 3.4, EPS0 0.002.
ColumnProblem plain_material() {
  ColumnProblem p;
  p.ES = 29000.0f;
  p.FY = 60.0f;
  p.FCC = 3.4f;
  p.ECU = 0.003f;
  p.EPS0 = 0.002f;
  p.EPS0R = p.EPS0 / p.ECU;
  return p;
}

TEST(BarStress, SteelLawWithDisplacedConcreteInCompressionOnly) {
  ColumnProblem p = plain_material();
  struct { float eps; double want; const char* what; } cases[] = {
      {-0.0105f, -60.0, "tension beyond yield: -FY, nothing deducted"},
      {-0.001f, -29.0, "elastic tension: nothing deducted"},
      {0.0f, 0.0, "no strain"},
      {0.001f, 29.0 - 3.4 * (2.0 - 0.5) * 0.5, "elastic, below EPS0: parabola deducted"},
      {0.0019f, 55.1 - 3.4 * (2.0 - 0.95) * 0.95, "elastic, just below EPS0"},
      {0.002f, 58.0 - 3.4, "at EPS0: the plateau stress deducted"},
      {0.0025f, 60.0 - 3.4, "yielded beyond EPS0: FY - FCC"},
      {0.05f, 60.0 - 3.4, "far beyond yield"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(colstr::steel_stress(p, c.eps), c.want, 2e-5 * std::fabs(c.want)) << c.what;
  EXPECT_EQ(colstr::steel_stress(p, -0.0105f), -60.0f);
  EXPECT_EQ(colstr::steel_stress(p, 0.05f), 60.0f - 3.4f);
  // a weak steel yields below EPS0 and still has the parabola deducted
  p.FY = 50.0f;
  EXPECT_NEAR(colstr::steel_stress(p, 0.0019f), 50.0 - 3.4 * (2.0 - 0.95) * 0.95, 1e-4);
}

TEST(BarSums, BarOnTheNeutralAxisContributesNothing) {
  const ColumnProblem p = plain_material();
  BarSet b;
  // three bars at s = 5, 3, -4; h = 10 and C = 7 put the neutral axis at 3
  const float s3[4] = {0, 5.0f, 3.0f, -4.0f};
  const float s2[3] = {0, 5.0f, -4.0f};
  b.AB[1] = 1.0f; b.AB[2] = 2.0f; b.AB[3] = 1.5f;
  b.NBAR = 3;
  const colstr::ZoneForces three = colstr::bar_forces(p, b, 7.0f, 10.0f, s3);
  b.AB[2] = 1.5f;
  b.NBAR = 2;
  const colstr::ZoneForces two = colstr::bar_forces(p, b, 7.0f, 10.0f, s2);
  EXPECT_EQ(three.F, two.F);
  EXPECT_EQ(three.M, two.M);
  EXPECT_NE(two.F, 0.0f);
}

TEST(BarSums, TensionAndCompressionBars) {
  const ColumnProblem p = plain_material();
  BarSet b;
  b.NBAR = 2;
  b.AB[1] = 2.0f;
  b.AB[2] = 0.5f;
  // h = 10, C = 4: neutral axis at 6, curvature 0.00075 per inch
  const float s[3] = {0, -8.0f, 8.0f};
  colstr::ZoneForces z = colstr::bar_forces(p, b, 4.0f, 10.0f, s);
  // bar 1: strain -0.0105, -FY exactly; bar 2: strain 0.0015, 43.5 less the
  // parabola at x = 0.75
  const double f2 = 0.5 * (43.5 - 3.4 * (2.0 - 0.75) * 0.75);
  EXPECT_NEAR(z.F, -120.0 + f2, 1e-4);
  EXPECT_NEAR(z.M, 960.0 + f2 * 8.0, 1e-3);
  b.AB[2] = 0.0f;
  z = colstr::bar_forces(p, b, 4.0f, 10.0f, s);
  EXPECT_EQ(z.F, -120.0f);
  EXPECT_EQ(z.M, 960.0f);
}

// Across the diagonal the strain follows Z from the corner at R, and the
// moments are taken with Y and X.
TEST(BarSums, DiagonalUsesZForStrainAndXYForMoments) {
  ColumnProblem p = plain_material();
  BarSet b;
  p.R = 10.0f;
  b.NBAR = 2;
  b.AB[1] = 1.0f; b.X[1] = 3.0f; b.Y[1] = -5.0f; b.Z[1] = 8.0f;
  b.AB[2] = 1.0f; b.X[2] = -7.0f; b.Y[2] = 9.0f; b.Z[2] = 6.0f;  // on the axis
  // neutral axis at Z = 6
  const colstr::ZoneForcesXY z = colstr::bar_forces_across_diagonal(p, b, 4.0f);
  const float f = colstr::steel_stress(p, 0.0015f);
  EXPECT_FLOAT_EQ(z.F, f);
  EXPECT_FLOAT_EQ(z.MX, -5.0f * f);
  EXPECT_FLOAT_EQ(z.MY, 3.0f * f);
}

// The reduction of a nominal state: phi read back from the factored moment
// (a nominal MX of 12 kip-in gives phi kip-ft).
struct PhiCase { double Pn_over_PT; double want; const char* what; };

ColumnProblem phi_material() {
  ColumnProblem p = plain_material();
  p.AG = 400.0f;
  p.PHIC = 0.7f;
  p.PHIB = 0.9f;
  return p;
}

TEST(StrengthReduction, PhiFromCompressionToBending) {
  const ColumnProblem p = phi_material();
  const colstr::ReductionRule rule = colstr::reduction_rule(p);
  const double PT = 0.1 * 3.4 * 400.0 / 0.7 / 0.85;  // 228.57 kips
  EXPECT_FLOAT_EQ(rule.PT, float(PT));
  const PhiCase cases[] = {
      {3.0, 0.7, "compression: PHIC"},
      {1.0, 0.7, "at the transition load: PHIC"},
      {0.5, 0.8, "half way: linear"},
      {0.25, 0.85, "a quarter: linear"},
      {0.0, 0.9, "no axial force: PHIB"},
      {-0.5, 0.9, "net tension: PHIB"},
  };
  for (const auto& c : cases) {
    const float Pn = float(c.Pn_over_PT * PT);
    const SectionForces f = colstr::factored_forces({Pn, 12.0f, 0.0f}, rule);
    EXPECT_NEAR(f.MX, c.want, 2e-6) << c.what;
    EXPECT_NEAR(f.PHIF, c.want, 2e-6) << c.what;
    if (Pn != 0.0f) {
      EXPECT_NEAR(f.P / Pn, c.want, 2e-6) << c.what;
    }
    // the nominal state is handed back as it came
    EXPECT_EQ(f.nominal.P, Pn);
    EXPECT_EQ(f.nominal.MX, 12.0f);
  }
  // the boundaries exactly
  const float PTf = 0.1f * p.FCC * p.AG / p.PHIC / 0.85f;
  EXPECT_EQ(rule.PT, PTf);
  EXPECT_EQ(colstr::factored_forces({std::nextafter(PTf, 1e9f), 0, 0}, rule).P,
            std::nextafter(PTf, 1e9f) * 0.7f);
  EXPECT_EQ(colstr::factored_forces({-50.0f, 0, 0}, rule).P, -50.0f * 0.9f);
  const SectionForces zero = colstr::factored_forces({0.0f, 12.0f, 0.0f}, rule);  // Pn = 0
  EXPECT_EQ(zero.P, 0.0f);
  EXPECT_FLOAT_EQ(zero.MX, 0.9f);
  // the rule of the control points' compression states is PHIC throughout
  const colstr::ReductionRule phic = colstr::compression_rule(p);
  EXPECT_EQ(phic.PT, PTf);
  for (float Pn : {1000.0f, 100.0f, 0.0f, -100.0f})
    EXPECT_EQ(colstr::factored_forces({Pn, 12.0f, 0.0f}, phic).PHIF, 0.7f) << Pn;
}

TEST(StrengthReduction, ResultantIsNegativeWhenEitherMomentIs) {
  const colstr::ReductionRule rule = colstr::reduction_rule(phi_material());
  struct { float mx, my, mr; } cases[] = {
      {3.0f, 4.0f, 5.0f}, {-3.0f, 4.0f, -5.0f}, {3.0f, -4.0f, -5.0f},
      {-3.0f, -4.0f, -5.0f}, {0.0f, -4.0f, -4.0f}, {-3.0f, 0.0f, -3.0f},
      {0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    // well above the transition load: phi = 0.7; nominal moments in kip-in
    // that give mx, my kip-ft after phi
    const SectionForces f =
        colstr::factored_forces({1000.0f, c.mx * 12.0f / 0.7f, c.my * 12.0f / 0.7f}, rule);
    EXPECT_NEAR(f.MR, c.mr, 1e-5) << c.mx << " " << c.my;
    EXPECT_EQ(std::signbit(f.MR), c.mr < 0) << c.mx << " " << c.my;
  }
}

// ---------------------------------------------------------------------------
// The section-force routines on whole problems.

// The factored forces of the problem's section under its own rule.
SectionForces forces(const State& st, Axis axis, float C) {
  return colstr::section_forces(st.prob, st.bars, axis, C, colstr::reduction_rule(st.prob));
}

const char* kTied = "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n";
const char* kRound = "I R\n  24.0        4.0  60.0\n1 8 8 2.0\n";
const char* kSpiral = "I S\n  20.0  30.0   4.0  60.0\n1 6 8 2.0\n";

// A depth so great that the concrete is on the plateau and every bar is
// strained beyond EPS0 and yield: the full block, P = PMAX.  The concrete
// moment is then exactly zero; the bar moments of a symmetric set cancel to
// the rounding of their sum in bar order (for the tied 8 #9 about x the sum
// y1 + y1 + y1 - y1 - y1 - y1 leaves -3.6e-6 kip-ft).
TEST(SectionForces, FullBlockGivesPmax) {
  struct { const char* deck; float AG; float AST; } cases[] = {
      {kTied, 400.0f, 8.0f},
      {kSpiral, 600.0f, 6.0f * 0.79f},
      {kRound, 144.0f * 3.141593f, 8.0f * 0.79f},
  };
  for (const auto& c : cases) {
    Problem pr(c.deck);
    ASSERT_EQ(pr.step(), Step::OK);
    State& st = pr.st();
    const auto& p = st.prob;
    // by hand: PHIC (FCC (AG - AST) + FY AST)
    const float pmax = p.PHIC * (3.4f * (c.AG - c.AST) + 60.0f * c.AST);
    EXPECT_FLOAT_EQ(st.bars.PMAX, pmax);
    for (Axis axis : {colstr::AXIS_X, colstr::AXIS_Y, colstr::AXIS_Z}) {
      const SectionForces f = forces(st, axis, 2000.0f);
      EXPECT_FLOAT_EQ(f.P, pmax) << c.deck;
      EXPECT_NEAR(f.MX, 0.0f, 1e-6f * pmax) << c.deck;
      EXPECT_NEAR(f.MY, 0.0f, 1e-6f * pmax) << c.deck;
    }
  }
}

// About x the section bends about x only, about y about y only: the other
// moment is exactly zero and MR is the moment itself, at every depth,
// whatever its sign.
TEST(SectionForces, UniaxialRoutinesLeaveTheOtherMomentZero) {
  // rows given, unsymmetric: 4 #9 at +y, 2 #5 at -y, 1 #8 at +x
  const char* deck = "I T\n  30.0  16.0   4.0  60.0\n2    2.000  4 9       2 5       1 8       0 8\n";
  for (const char* d : {deck, kRound, kSpiral}) {
    Problem pr(d);
    ASSERT_EQ(pr.step(), Step::OK);
    State& st = pr.st();
    for (float C = 0.5f; C < 200.0f; C *= 1.3f) {
      const SectionForces x = forces(st, colstr::AXIS_X, C);
      EXPECT_EQ(x.MY, 0.0f);
      EXPECT_FALSE(std::signbit(x.MY));
      EXPECT_EQ(x.MR, x.MX) << C;
      const SectionForces y = forces(st, colstr::AXIS_Y, C);
      EXPECT_EQ(y.MX, 0.0f);
      EXPECT_FALSE(std::signbit(y.MX));
      EXPECT_EQ(y.MR, y.MY) << C;
    }
  }
}

TEST(SectionForces, NegativeMomentsGiveANegativeResultant) {
  Problem pr(kTied);
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  auto& b = st.bars;
  // one heavy bar low on the -y face, nearly everything compressed: the bar
  // pulls the resultant below the centre
  b.NBAR = 1;
  b.AB[1] = 20.0f; b.X[1] = 0.0f; b.Y[1] = -8.0f; b.Z[1] = -8.0f * 0.7071068f;
  const SectionForces x = forces(st, colstr::AXIS_X, 40.0f);
  EXPECT_LT(x.MX, 0.0f);
  EXPECT_EQ(x.MR, x.MX);
  // across the diagonal: a heavy bar on the diagonal toward (-HB, +HT), in
  // compression, gives MX > 0 and MY < 0
  b.AB[1] = 40.0f; b.X[1] = -8.0f; b.Y[1] = 8.0f; b.Z[1] = 0.0f;
  const SectionForces z = forces(st, colstr::AXIS_Z, 1.5f * st.prob.R);
  ASSERT_GT(z.MX, 0.0f);
  ASSERT_LT(z.MY, 0.0f);
  EXPECT_FLOAT_EQ(z.MR, -std::sqrt(z.MX * z.MX + z.MY * z.MY));
}

// A round member across the diagonal: the circle's moment splits equally,
// and 8 bars on the circle are symmetric about the 45-degree line (to the
// rounding of their sines and cosines).
TEST(SectionForces, RoundMemberAcrossTheDiagonalHasEqualMoments) {
  Problem pr(kRound);
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  for (float C = 1.0f; C < 100.0f; C *= 1.4f) {
    const SectionForces z = forces(st, colstr::AXIS_Z, C);
    EXPECT_NEAR(z.MX, z.MY, 1e-6f * std::fabs(z.MX) + 1e-4f) << C;
    EXPECT_NEAR(std::fabs(z.MR), std::sqrt(2.0f) * std::fabs(z.MX),
                1e-5f * std::fabs(z.MX) + 1e-4f) << C;
  }
  // with no bars the split is exact
  st.bars.NBAR = 0;
  for (float C = 1.0f; C < 100.0f; C *= 1.4f) {
    const SectionForces z = forces(st, colstr::AXIS_Z, C);
    EXPECT_EQ(z.MX, z.MY) << C;
  }
}

// The section forces against an independent double-precision
// computation: the concrete by strip integration, each bar from the steel
// law along its own coordinate, the reduction factor, and kip-feet.
struct Expected {
  double P, MX, MY;
};

Expected independent(State& st, int axis, double C) {
  const auto& p = st.prob;
  colstr_test::RefSection sec{p.KTYPE == 1, p.B, p.T, p.KTYPE == 1 ? double(p.T) / 2 : 0.0};
  double nx, ny;
  if (axis == 1) {
    nx = 0; ny = 1;
  } else if (axis == 2) {
    nx = 1; ny = 0;
  } else if (p.KTYPE == 1) {
    nx = ny = std::sqrt(0.5);
  } else {
    const double diag = std::hypot(double(p.B), double(p.T));
    nx = p.T / diag;
    ny = p.B / diag;
  }
  const double r = double(p.EPS0) / p.ECU;
  colstr_test::ZoneValues z = colstr_test::integrate_zone(sec, nx, ny, p.FCC, r, C);
  // extreme compression fibre along n
  const double h = colstr_test::extent(sec, nx, ny);
  double Pn = z.F, Mx = z.MX, My = z.MY;
  for (int i = 1; i <= st.bars.NBAR; ++i) {
    const double s = st.bars.X[i] * nx + st.bars.Y[i] * ny;
    const double eps = p.ECU * (s - (h - C)) / C;
    double sig = std::clamp(p.ES * eps, -double(p.FY), double(p.FY));
    if (sig > 0) sig -= colstr_test::concrete_stress(p.FCC, eps / p.EPS0);
    const double f = st.bars.AB[i] * sig;
    Pn += f;
    Mx += f * st.bars.Y[i];
    My += f * st.bars.X[i];
  }
  const double PT = 0.1 * p.FCC * p.AG / p.PHIC / 0.85;
  double phi = Pn > PT ? p.PHIC : Pn > 0 ? p.PHIB - (p.PHIB - p.PHIC) * Pn / PT : p.PHIB;
  return {Pn * phi, Mx * phi / 12, My * phi / 12};
}

TEST(SectionForces, AgreeWithAnIndependentComputation) {
  const char* unsym = "I T\n  30.0  16.0   4.0  60.0\n2    2.000  4 9       2 5       1 8       0 8\n";
  // f'c 5 with FCC 4.0 given, EC 3000 (EPS0R 0.89), fy 40, 6 #7 bars
  const std::string weak = std::string("I T\n  12.0  24.0   5.0  40.0") + std::string(23, ' ') +
                           " 4.000  3000 290000.003\n1 6 7 1.5\n";
  for (const char* d : {unsym, weak.c_str(), kTied, kSpiral, kRound}) {
    Problem pr(d);
    ASSERT_EQ(pr.step(), Step::OK) << d;
    State& st = pr.st();
    const auto& p = st.prob;
    const double Pscale = st.bars.PMAX;
    const double Mscale = Pscale * std::max(p.B, p.T) / 2 / 12;
    for (int axis = 1; axis <= 3; ++axis) {
      const double depth = axis == 1 ? p.T : axis == 2 ? p.B : 2.0 * p.R;
      for (double k : {0.1, 0.25, 0.4, 0.6, 0.9, 1.2, 2.0, 4.0}) {
        const float C = float(k * depth);
        const SectionForces f = forces(st, Axis(axis), C);
        Expected e = independent(st, axis, C);
        EXPECT_NEAR(f.P, e.P, 2e-6 * Pscale) << d << " axis " << axis << " C=" << C;
        // about x and about y the section bends about one axis only: no other moment
        if (axis != 2) {
          EXPECT_NEAR(f.MX, e.MX, 2e-6 * Mscale) << d << " axis " << axis << " C=" << C;
        }
        if (axis != 1) {
          EXPECT_NEAR(f.MY, e.MY, 2e-6 * Mscale) << d << " axis " << axis << " C=" << C;
        }
      }
    }
  }
}

}  // namespace
