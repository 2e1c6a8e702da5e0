// The searches and the investigation at the edges of the interaction
// diagram, on the 20 x 20 in tied example: loads at and beyond pure
// compression, at zero and in tension, at the cut-off eccentricity, at the
// balanced eccentricity, loads without moment.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/control_points.h"
#include "solvers/investigation.h"
#include "solvers/neutral_axis.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

const char* const TIED = "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n";

struct Tied : ::testing::Test {
  Problem pr{TIED};
  State& st = pr.st();
  const ControlPoints& X = st.CP[AXIS_X];
  void SetUp() override { control_points_for(st, 3); }
};

TEST_F(Tied, FindMAtTheEndsOfTheDiagram) {
  // at PZ and above: the pure-compression point itself
  for (float Pt : {X.PZ, X.PZ + 100.0f}) {
    FINDM(st, Pt, AXIS_X, RECX);
    EXPECT_EQ(st.ws.C, X.CPZ);
    EXPECT_EQ(st.sf.P, X.PZ);
    EXPECT_EQ(st.sf.MR, X.MPZ);
  }
  // at or below PMZ (tension included): the pure-bending point
  for (float Pt : {X.PMZ, -100.0f}) {
    FINDM(st, Pt, AXIS_X, RECX);
    EXPECT_EQ(st.ws.C, X.CMZ);
    EXPECT_EQ(st.sf.MR, X.MZ);
  }
  // zero, just above PMZ (a few thousandths of a kip below zero here): a
  // search that ends within the tolerance of it
  FINDM(st, 0.0f, AXIS_X, RECX);
  EXPECT_LT(std::fabs(st.sf.P), 0.5f);
  // exactly PB: bracketed below the balanced point, within 0.5 kip
  FINDM(st, X.PB, AXIS_X, RECX);
  EXPECT_LT(std::fabs(st.sf.P - X.PB), 0.5f);
  EXPECT_LE(st.ws.C, X.CB);
}

TEST_F(Tied, FindEAtItsSpecialEccentricities) {
  // no moment: pure compression
  FINDE(st, 500.0f, 0.0f, AXIS_X, RECX);
  EXPECT_EQ(st.ws.C, X.CPZ);
  // the cut-off: Pa * T (inches) = Ma (kip-ft) gives pure bending at once
  const float Pa = 10.0f;
  FINDE(st, Pa, Pa * st.prob.T, AXIS_X, RECX);
  EXPECT_EQ(st.ws.C, X.CMZ);
  EXPECT_EQ(st.sf.MR, X.MZ);
  // just below it the search runs and meets the eccentricity
  FINDE(st, Pa, Pa * st.prob.T * 0.999f, AXIS_X, RECX);
  EXPECT_LT(std::fabs(st.sf.MR / st.sf.P - st.prob.T * 0.999f) / (st.prob.T * 0.999f), 0.005f);
  // a zero load: pure bending
  FINDE(st, 0.0f, 0.0f, AXIS_X, RECX);
  EXPECT_EQ(st.ws.C, X.CMZ);
  // the balanced eccentricity: bracketed by A and B, ends at or above CB
  FINDE(st, X.PB, X.MB, AXIS_X, RECX);
  EXPECT_GE(st.ws.C, X.CB * 0.999f);
  EXPECT_LT(std::fabs(st.sf.MR / st.sf.P - X.MB / X.PB) / (X.MB / X.PB), 0.005f);
}

TEST_F(Tied, FbbucWithoutMomentAndOnTheStrengthItself) {
  float UP, UMX, UMY, RATIO;
  FBBUC(st, 400.0f, 0.0f, 0.0f, UP, UMX, UMY, RATIO);
  EXPECT_EQ(UP, st.bars.PMAX);
  EXPECT_EQ(UMX, 0.0f);
  EXPECT_EQ(UMY, 0.0f);
  EXPECT_EQ(RATIO, st.bars.PMAX / 400.0f);
  // a load whose moments are the strength at its own axial load: UP = AP
  float sx, sy;
  FUMXY(st, 600.0f, 100.0f, 60.0f, sx, sy);
  FBBUC(st, 600.0f, sx, sy, UP, UMX, UMY, RATIO);
  EXPECT_EQ(UP, 600.0f);
  EXPECT_FLOAT_EQ(RATIO, 1.0f);
}

TEST(Investigation, GivenAxialLoadsAtPmaxAndTheBiaxialSlots) {
  // option 1 biaxial: a load at PMAX is skipped, the others get MX0, MY0,
  // BETA and BETAEXP beside the load as given
  Problem pr(std::string(TIED) + "1 1\n 02    500 1269\n");
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  st.loads.L[2].AP = st.bars.PMAX;
  INVST(st);
  const LoadCase& a = st.loads.L[1];
  float MX0, MY0, BETA, BETAEXP;
  FINDB(st, 500.0f, MX0, MY0, BETA, BETAEXP);
  EXPECT_EQ(a.MX0, MX0);
  EXPECT_EQ(a.MY0, MY0);
  EXPECT_EQ(a.BETA, BETA);
  EXPECT_EQ(a.BETAEXP, BETAEXP);
  EXPECT_EQ(a.SMR, st.sf.MR);  // the analysis across the diagonal
  EXPECT_EQ(a.AMX, 0.0f);      // the load as given
  EXPECT_EQ(a.AMY, 0.0f);
  const LoadCase& b = st.loads.L[2];
  for (float v : {b.SMX, b.SMY, b.SMR, b.MX0, b.MY0, b.BETA, b.BETAEXP}) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(st.loads.L[2].NOTES, 0);
}

TEST(Investigation, ControlPointsOnlyComputeTheAxesAsked) {
  Problem px(std::string(TIED) + "0 01\n");
  ASSERT_EQ(px.step(), Step::OK);
  INVST(px.st());
  EXPECT_GT(px.st().CP[AXIS_X].PZ, 0.0f);
  EXPECT_EQ(px.st().CP[AXIS_Y].PZ, 0.0f);
  EXPECT_EQ(px.st().CP[AXIS_Z].PZ, 0.0f);
  Problem pxyz(std::string(TIED) + "0 0\n");
  INVST(pxyz.st());
  for (int r = 1; r <= 3; ++r) EXPECT_GT(pxyz.st().CP[r].PZ, 0.0f) << r;
}

TEST(Investigation, LoadsOnALineAboutOneAxisIgnoreTheOtherMoment) {
  Problem a(std::string(TIED) + "3 11\n 01  500  200  999\n");
  Problem b(std::string(TIED) + "3 11\n 01  500  200    0\n");
  INVST(a.st());
  INVST(b.st());
  EXPECT_EQ(a.st().loads.L[1].UP, b.st().loads.L[1].UP);
  EXPECT_EQ(a.st().loads.L[1].RATIO, b.st().loads.L[1].RATIO);
  // pure compression answers a load without moment on the axis
  Problem c(std::string(TIED) + "3 11\n 01  500    0   50\n");
  INVST(c.st());
  const ControlPoints& X = c.st().CP[AXIS_X];
  EXPECT_EQ(c.st().loads.L[1].UP, X.PZ);
  EXPECT_EQ(c.st().loads.L[1].RATIO, RST(X.PZ, X.MPZ) / 500.0f);
  // an axial load of zero with a moment: pure bending, ratio about MZ / AMX
  Problem d(std::string(TIED) + "3 11\n 01    0  100    0\n");
  INVST(d.st());
  const ControlPoints& Xd = d.st().CP[AXIS_X];
  EXPECT_EQ(d.st().loads.L[1].UP, Xd.PMZ);
  EXPECT_EQ(d.st().loads.L[1].UMX, Xd.MZ);
  EXPECT_NEAR(d.st().loads.L[1].RATIO, Xd.MZ / 100.0f, 1e-3f);
}

}  // namespace
