// Design trial layouts: the count, area and spacing screens, the circle and
// the four faces, and the completion of a trial.
#include "section/trial_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "section/bars.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

// A 12 in round design, cover 1.5 (bar cage 9.0 in), default limits:
// ASMIN = 0.01 AG = 1.131, ASMAX = 0.08 AG = 9.048, SMIN = 1.5.
const char* const ROUND12 = "D R\n  12.0         4.0  60.0\n1    1.500  6 5      1211\n";
// A 20 x 30 tied design, cover 2.0 all round (cage 16 x 26).
const char* const TIED2030 = "D T\n  20.0  30.0   4.0  60.0\n2    2.000  2 5      3011\n";

// The area a first trial must stay below: just above ASMAX.
float first_bound(const ColumnProblem& p) { return p.ASMAX + 0.01f; }

TEST(TrialLimit, CountThenAreaAgainstTheLimits) {
  Problem pr(ROUND12);
  ASSERT_EQ(pr.step(), Step::OK);
  ColumnProblem p = pr.prob();
  struct { int nbar, nsz; float asmin, asbest, want; } cases[] = {
      {8, 9, 1.0f, 10.0f, 8.0f},   // within the limits
      {8, 9, 8.0f, 10.0f, 8.0f},   // equal to ASMIN: accepted
      {8, 9, 8.01f, 10.0f, 0.0f},  // below ASMIN
      {8, 9, 1.0f, 8.0f, 0.0f},    // equal to the best area: not lighter
      {10, 8, 1.0f, 8.0f, 10 * 0.79f},  // 7.9 is lighter than 8.0
      {200, 2, 1.0f, 20.0f, 200 * 0.05f},
      {201, 2, 1.0f, 20.0f, 0.0f},  // more bars than a section holds
  };
  for (const auto& c : cases) {
    p.ASMIN = c.asmin;
    EXPECT_EQ(screened_area(p, c.nbar, c.nsz, c.asbest), c.want) << c.nbar << " #" << c.nsz;
  }
  // A size index beyond the tables is never read for a refused count.
  EXPECT_EQ(screened_area(p, 201, 1000, 20.0f), 0.0f);
}

TEST(TrialLimit, ClearSpacingIsTheLargerOfSminAndOneAndAHalfDiameters) {
  struct { float s, d, smin; bool fits; } cases[] = {
      {2.5f, 1.0f, 1.5f, true},    // clear 1.5 = SMIN = 1.5 d exactly
      {2.4375f, 1.0f, 1.5f, false},
      {3.0f, 1.0f, 2.0f, true},    // SMIN governs, exactly met
      {2.9375f, 1.0f, 2.0f, false},
      {4.0f, 2.0f, 1.5f, false},   // clear 2.0 >= SMIN but < 1.5 d = 3.0
      {5.0f, 2.0f, 1.5f, true},    // clear 3.0 = 1.5 d
  };
  for (const auto& c : cases) {
    float r = clearance(c.s, c.d, c.smin);
    EXPECT_EQ(r >= 0, c.fits) << c.s << " " << c.d << " " << c.smin << " -> " << r;
  }
  EXPECT_EQ(clearance(2.0f, 1.0f, 1.5f), -0.5f);  // short of SMIN by 0.5
  EXPECT_EQ(clearance(6.0f, 2.0f, 1.5f), 1.0f);   // 1.0 beyond 1.5 d
}

TEST(RoundTrial, BarsOnTheCircleClockwiseFromTheTop) {
  Problem pr(ROUND12);
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  lay_out_circle_trial(p, 8, 9, first_bound(p), b);
  ASSERT_EQ(b.AST, 8.0f);
  EXPECT_EQ(b.NBAR, 8);
  const float rho = (9.0f - 1.128f) / 2.0f;
  EXPECT_EQ(b.X[1], 0.0f);
  EXPECT_EQ(b.Y[1], rho);
  EXPECT_NEAR(b.X[3], rho, 1e-5f);  // a quarter turn toward +x
  EXPECT_NEAR(b.Y[3], 0.0f, 1e-5f);
  EXPECT_NEAR(b.Y[5], -rho, 1e-5f);
  EXPECT_NEAR(b.X[7], -rho, 1e-5f);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(b.AB[i], 1.0f);
    EXPECT_EQ(b.Z[i], b.X[i] * 0.7071068f + b.Y[i] * 0.7071068f);
  }
  EXPECT_EQ(b.PMAX, p.PHIC * (p.FCC * (p.AG - 8.0f) + p.FY * 8.0f));
}

TEST(RoundTrial, SpacingIsTheArcNotTheChord) {
  Problem pr(ROUND12);
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  // 10 #8 on a radius of 4.0: the arc 2.513 leaves 1.513 clear (fits), the
  // chord 2.472 would leave only 1.472.
  lay_out_circle_trial(p, 10, 8, first_bound(p), b);
  EXPECT_EQ(b.AST, 10 * 0.79f);
  const float rho = 4.0f;
  const float delta = 6.2831855f / 10.0f;
  EXPECT_LT(2.0f * rho * std::sin(delta / 2.0f) - 1.0f, 1.5f);
  // 11 #8: the arc 2.285 leaves too little
  lay_out_circle_trial(p, 11, 8, first_bound(p), b);
  EXPECT_EQ(b.AST, 0.0f);
}

TEST(RoundTrial, ARejectedTrialPlacesNoBar) {
  Problem pr(ROUND12);
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  for (int i = 1; i <= MAXBAR; ++i) b.X[i] = b.Y[i] = b.Z[i] = 99.0f;
  b.PMAX = 99.0f;
  struct { int nbar, nsz; } rejected[] = {
      {6, 2},    // below ASMIN (0.30 < 1.131)
      {8, 11},   // 12.48 above ASBEST
      {11, 8},   // no room on the circle (8.69 sq in, within the limits)
      {201, 5},  // too many bars
  };
  for (const auto& r : rejected) {
    lay_out_circle_trial(p, r.nbar, r.nsz, first_bound(p), b);
    EXPECT_EQ(b.AST, 0.0f) << r.nbar << " #" << r.nsz;
  }
  for (int i = 1; i <= MAXBAR; ++i) {
    ASSERT_EQ(b.X[i], 99.0f);
    ASSERT_EQ(b.Z[i], 99.0f);
  }
  EXPECT_EQ(b.PMAX, 99.0f);
}

TEST(RoundTrial, ASquareSpiralTakesTheFortyFiveDegreeDirection) {
  Problem pr("D S\n  20.0  20.0   4.0  60.0\n1    1.500  6 5      1211\n");
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  lay_out_circle_trial(p, 8, 8, first_bound(p), b);
  ASSERT_GT(b.AST, 0.0f);
  float zx = 0, zy = 0;
  z_direction(p, zx, zy);
  EXPECT_FLOAT_EQ(zx, 0.7071068f);
  EXPECT_FLOAT_EQ(zy, 0.7071068f);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(b.Z[i], b.X[i] * zx + b.Y[i] * zy);
}

TEST(TiedTrial, FourCornerBars) {
  Problem pr(TIED2030);
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  lay_out_tied_trial(p, 2, 0, 11, first_bound(p), b);
  EXPECT_EQ(b.NBAR, 4);
  ASSERT_EQ(b.AST, 4 * 1.56f);
  const float x1 = (16.0f - 1.41f) / 2.0f, y1 = (26.0f - 1.41f) / 2.0f;
  // numbered row by row: row 1 (+y) from +x to -x, then row 2 (-y)
  const float want[4][2] = {{x1, y1}, {-x1, y1}, {x1, -y1}, {-x1, -y1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.X[i + 1], want[i][0]) << i + 1;
    EXPECT_EQ(b.Y[i + 1], want[i][1]) << i + 1;
  }
  // rectangular Z direction (T/DIAG, B/DIAG): the corner (+x1, +y1) lies
  // farthest along it
  EXPECT_EQ(b.Z[1], x1 * (p.T / p.DIAG) + y1 * (p.B / p.DIAG));
}

TEST(TiedTrial, FacesFirstThenTheSidesFromTheTop) {
  Problem pr(TIED2030);
  ASSERT_EQ(pr.step(), Step::OK);
  const ColumnProblem& p = pr.prob();
  BarSet b;
  lay_out_tied_trial(p, 3, 2, 8, first_bound(p), b);
  ASSERT_EQ(b.NBAR, 10);
  ASSERT_EQ(b.AST, 10 * 0.79f);
  const float x1 = 7.5f, y1 = 12.5f, sx = 15.0f / 2.0f, sy = 25.0f / 3.0f;
  const float want[10][2] = {
      {x1, y1}, {x1 - sx, y1}, {x1 - 2 * sx, y1},        // row 1, +y
      {x1, -y1}, {x1 - sx, -y1}, {x1 - 2 * sx, -y1},     // row 2, -y
      {x1, y1 - sy}, {x1, y1 - 2 * sy},                  // row 3, +x
      {-x1, y1 - sy}, {-x1, y1 - 2 * sy},                // row 4, -x
  };
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(b.X[i + 1], want[i][0]) << i + 1;
    EXPECT_EQ(b.Y[i + 1], want[i][1]) << i + 1;
    EXPECT_EQ(b.AB[i + 1], 0.79f);
  }
}

TEST(TiedTrial, SpacingAlongTheFacesAndBetweenThem) {
  Problem pr(TIED2030);
  ASSERT_EQ(pr.step(), Step::OK);
  ColumnProblem p = pr.prob();
  BarSet b;
  p.ASMIN = 0;  // size 8, d = 1.0: the clear distance must reach 1.5
  struct { float corb, cort; int nb12, nb34; bool fits; } cases[] = {
      // no side bars: the faces themselves must stand 1.5 clear apart
      {16.0f, 3.5f, 2, 0, true},
      {16.0f, 3.4375f, 2, 0, false},
      // six bars on a face of 13.5: spacing 2.5, clear 1.5
      {13.5f, 26.0f, 6, 0, true},
      {13.5f, 26.0f, 7, 0, false},
      // three side bars in 11.0: spacing 2.5
      {16.0f, 11.0f, 2, 3, true},
      {16.0f, 11.0f, 2, 4, false},
  };
  for (const auto& c : cases) {
    p.CORB = c.corb;
    p.CORT = c.cort;
    lay_out_tied_trial(p, c.nb12, c.nb34, 8, first_bound(p), b);
    EXPECT_EQ(b.AST > 0, c.fits) << c.corb << " x " << c.cort << ", " << c.nb12
                                       << "/" << c.nb34;
  }
}

}  // namespace
