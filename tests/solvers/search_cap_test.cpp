// The searches on made-up section-force routines: the small helpers, the
// answers at the ends of the diagram, and what happens when a routine is
// not monotonic in the depth and a search can never meet its tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solvers/biaxial.h"
#include "solvers/control_points.h"
#include "solvers/neutral_axis.h"
#include "fixture.h"
#include "section/section_forces.h"

using namespace colstr;

namespace {

TEST(SearchHelpers, InterpolationAndItsDegenerateCases) {
  EXPECT_FLOAT_EQ(FIX(0, 0, 10, 100, 25), 2.5f);
  EXPECT_FLOAT_EQ(FIX(2, 7, 4, 7, 100), 3.0f);  // equal ordinates: the mean
  // the chord from (0, 0) to (10, 10) meets x = 0.5 y at y = 0
  EXPECT_FLOAT_EQ(FIY(0, 0, 10, 10, 0.5f), 0.0f);
  // the chord from (1, 1) to (3, 1) meets x = 2 y at y = 1
  EXPECT_FLOAT_EQ(FIY(1, 1, 3, 1, 2.0f), 1.0f);
  // a chord parallel to the load line: the mean ordinate
  EXPECT_FLOAT_EQ(FIY(1, 1, 3, 2, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(RST(3, 4), 5.0f);
  auto st = std::make_unique<State>();
  for (int sel : {0, 1, 3}) {
    SENDL(*st, float(sel), 2, 3, sel);
    EXPECT_EQ(st->ws.LO.C, float(sel));
  }
  SENDL(*st, 7, 8, 9, 2);
  EXPECT_EQ(st->ws.HI.P, 8.0f);
}

// A section whose force rises with the depth: P = 100 (C - 5), M = 400 - P.
void smooth(State& st, float C) {
  ++st.ws.EVALS;
  st.sf.P = 100.0f * (C - 5.0f);
  st.sf.MX = st.sf.MR = 400.0f - st.sf.P;
  st.sf.MY = 0;
}

// A section whose force jumps across the target: no depth carries 0 kips
// within the tolerance.
void jumping(State& st, float C) {
  ++st.ws.EVALS;
  st.sf.P = C < 5.0f ? -10.0f : 10.0f;
  st.sf.MX = st.sf.MR = 100.0f;
  st.sf.MY = 0;
}

// Control points of the smooth section, as if computed.
void smooth_points(State& st) {
  ControlPoints& cp = st.CP[AXIS_X];
  cp = ControlPoints{};
  cp.CPZ = 15.0f; cp.PZ = 1000.0f; cp.MPZ = -600.0f;
  cp.CB = 8.0f;   cp.PB = 300.0f;  cp.MB = 100.0f;
  cp.PBR = 300.0f; cp.MBR = 100.0f;
  cp.CMZ = 5.0f;  cp.PMZ = 0.0f;   cp.MZ = 400.0f;
}

TEST(FindM, EndsOfTheDiagramAndTheTolerance) {
  auto st = std::make_unique<State>();
  smooth_points(*st);
  FINDM(*st, 1000.0f, AXIS_X, smooth);
  EXPECT_EQ(st->ws.C, 15.0f);
  FINDM(*st, -50.0f, AXIS_X, smooth);
  EXPECT_EQ(st->ws.C, 5.0f);
  for (float target : {1.0f, 250.0f, 300.0f, 301.0f, 999.0f}) {
    FINDM(*st, target, AXIS_X, smooth);
    EXPECT_LT(std::fabs(st->sf.P - target), 0.5f) << target;
  }
}

TEST(SearchCap, FindMGivesUpAndSaysSo) {
  auto st = std::make_unique<State>();
  ControlPoints& cp = st->CP[AXIS_X];
  cp.CPZ = 10; cp.PZ = 100; cp.CB = 6; cp.PB = 20; cp.PBR = 20;
  cp.CMZ = 1; cp.PMZ = -20;
  st->ws.EVALS = 0;
  st->ws.CAPPED = false;
  FINDM(*st, 0.0f, AXIS_X, jumping);
  EXPECT_TRUE(st->ws.CAPPED);
  // the steps stall at once; the bisection that follows runs out of depths
  EXPECT_LE(st->ws.EVALS, SEARCH_CAP + 200);
}

TEST(SearchCap, FindEGivesUpAndSaysSo) {
  auto st = std::make_unique<State>();
  st->prob.T = 20.0f;
  ControlPoints& cp = st->CP[AXIS_X];
  cp.CPZ = 10; cp.PZ = 100; cp.MPZ = 0;
  cp.CB = 6; cp.PB = 20; cp.MB = 100;
  cp.CMZ = 1; cp.PMZ = -20; cp.MZ = 100;
  st->ws.EVALS = 0;
  st->ws.CAPPED = false;
  // e = 10.5 ft, beyond the balanced point (5 ft); the routine only ever
  // gives e = 10 ft or a state on the tension side, never within 0.5 percent.
  FINDE(*st, 10.0f, 105.0f, AXIS_X, jumping);
  EXPECT_TRUE(st->ws.CAPPED);
  EXPECT_LE(st->ws.EVALS, SEARCH_CAP + 200);
}

// A section whose force falls once with the depth before rising again: the
// secant and chord steps wander, and where they stop progressing the
// bisection still finds the load.
void wavy(State& st, float C) {
  ++st.ws.EVALS;
  st.sf.P = 100.0f * (C - 5.0f) - 300.0f * std::sin(C);
  st.sf.MX = st.sf.MR = 100.0f;
  st.sf.MY = 0;
}

TEST(SearchCap, AStalledSearchIsFinishedByBisection) {
  auto st = std::make_unique<State>();
  ControlPoints& cp = st->CP[AXIS_X];
  cp.CPZ = 15; cp.PZ = 1000 - 300 * std::sin(15.0f);
  cp.CB = 8; cp.PB = 300 - 300 * std::sin(8.0f); cp.PBR = cp.PB;
  cp.CMZ = 1; cp.PMZ = -400 - 300 * std::sin(1.0f);
  for (float target : {-500.0f, -200.0f, 0.0f, 100.0f, 250.0f, 600.0f}) {
    st->ws.CAPPED = false;
    FINDM(*st, target, AXIS_X, wavy);
    EXPECT_FALSE(st->ws.CAPPED) << target;
    EXPECT_LT(std::fabs(st->sf.P - target), 0.5f) << target;
  }
}

// A section that carries compression at every depth: the halving of the
// control points never finds a state without it.
void always_compressed(State& st, float C) {
  ++st.ws.EVALS;
  st.sf.P = 10.0f + C;
  st.sf.MX = st.sf.MR = C;
  st.sf.MY = 0;
}

TEST(SearchCap, ControlPointHalvingGivesUpAndSaysSo) {
  auto st = std::make_unique<State>();
  st->prob.NBAR = 1;
  st->prob.EPS0R = 0.6f;
  st->prob.EPSYR = 0.7f;
  st->prob.PHIC = 0.7f;
  st->prob.PHIB = 0.9f;
  float Y[2] = {0, -5};
  st->ws.CAPPED = false;
  FCPM(*st, 10.0f, Y, AXIS_X, always_compressed);
  EXPECT_TRUE(st->CP[AXIS_X].CAPPED);
  EXPECT_TRUE(st->ws.CAPPED);
  EXPECT_GT(st->CP[AXIS_X].CMZ, 0.0f);  // the depth never reached zero
  EXPECT_EQ(st->prob.PHIB, 0.9f);       // the factor is restored
  EXPECT_FALSE(st->ws.CPMODE);
}

}  // namespace

namespace {

// A large round member with very little steel: pure bending lies in a thin
// circular segment, where the single-precision zone is noisy by a tenth of
// a kip -- more than the tolerance of the search for pure bending.  The
// depth is resolved as far as single precision allows and the answer is
// not marked.
TEST(SearchCap, NoiseOfAThinRoundZoneIsNotAFailure) {
  colstr_test::Problem pr("I R\n 48.00  0.00 4.80841.905\n1 5 51.572\n");
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  st.ws.CAPPED = false;
  control_points_for(st, 3);
  EXPECT_FALSE(st.ws.CAPPED);
  const float noise = 4e-5f * st.prob.FCC * st.prob.AG;
  for (int r = 1; r <= 3; ++r) EXPECT_LT(std::fabs(st.CP[r].PMZ), 0.05f + noise) << r;
  // a load 24 ft out: about 5 kips on the line
  FINDE(st, 100.0f, 2400.0f, AXIS_X, RECX);
  EXPECT_FALSE(st.ws.CAPPED);
  EXPECT_NEAR(st.sf.MR / st.sf.P, 24.0f, 24.0f * 0.05f);
}

}  // namespace
