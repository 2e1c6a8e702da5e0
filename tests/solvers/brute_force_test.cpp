// The solvers checked against brute force: the depth that carries a load or
// matches an eccentricity is found here by plain bisection on the
// section-force routine itself, independent of the searches' bracketing,
// secant and chord steps, and the searches' answers must agree within their
// own tolerances (0.5 kip, 0.5 percent).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/control_points.h"
#include "solvers/neutral_axis.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

struct Section {
  const char* name;
  std::string cards;
};

// The example sections.
const Section SECTIONS[] = {
    {"tied 20x20, 8 #9", "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n"},
    {"round 24, 8 #8", "I R\n  24.0        4.0  60.0\n1 8 8 2.0\n"},
    {"spiral 16x24, 6 #8", "I S\n  16.0  24.0   5.0  60.0\n1 6 8 1.5\n"},
    {"tied 14x16, 12 #10, grade 75",
     "I T\n  14.0  16.0   4.0  75.0\n11210 1.5\n"},
};

struct Axis { int r; SectionRoutine rt; float H; const float* s; };

Axis axis(State& st, int r) {
  if (r == AXIS_X) return {r, RECX, st.prob.HT, st.bars.Y};
  if (r == AXIS_Y) return {r, RECY, st.prob.HB, st.bars.X};
  return {r, RECZ, st.prob.R, st.bars.Z};
}

// Depth at which the routine carries P = target, by bisection on [lo, hi]
// where the force is below the target at lo and above it at hi.
float depth_for_load(State& st, SectionRoutine rt, float target, float lo, float hi) {
  for (int k = 0; k < 200; ++k) {
    float mid = 0.5f * (lo + hi);
    if (mid == lo || mid == hi) break;
    rt(st, mid);
    (st.sf.P < target ? lo : hi) = mid;
  }
  rt(st, 0.5f * (lo + hi));
  return 0.5f * (lo + hi);
}

TEST(BruteForce, PureCompressionIsTheHandValue) {
  for (const auto& sec : SECTIONS) {
    Problem pr(sec.cards);
    ASSERT_EQ(pr.step(), Step::OK) << sec.name;
    State& st = pr.st();
    const auto& p = st.prob;
    const float hand = p.PHIC * (p.FCC * (p.AG - st.bars.AST) + p.FY * st.bars.AST);
    control_points_for(st, 3);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_NEAR(st.CP[r].PZ, hand, 1e-5f * hand) << sec.name << " axis " << r;
      EXPECT_NEAR(st.CP[r].MPZ, 0.0f, 1e-3f) << sec.name << " axis " << r;
      EXPECT_GT(st.CP[r].PZ, st.CP[r].PB) << sec.name;
      EXPECT_NEAR(st.CP[r].PMZ, 0.0f, 0.05f) << sec.name << " axis " << r;
    }
  }
}

TEST(BruteForce, StrengthAtAGivenAxialLoad) {
  for (const auto& sec : SECTIONS) {
    Problem pr(sec.cards);
    State& st = pr.st();
    control_points_for(st, 3);
    for (int r = 1; r <= 3; ++r) {
      Axis ax = axis(st, r);
      const ControlPoints cp = st.CP[r];
      for (int k = 1; k < 40; ++k) {
        float target = cp.PMZ + (cp.PZ - cp.PMZ) * float(k) / 40.0f;
        st.ws.CAPPED = false;
        FINDM(st, target, r, ax.rt);
        ASSERT_FALSE(st.ws.CAPPED);
        EXPECT_LT(std::fabs(st.sf.P - target), 0.5f) << sec.name << " axis " << r << " P " << target;
        const float found_M = st.sf.MR;
        // the same load by bisection on the routine
        depth_for_load(st, ax.rt, target, cp.CMZ * 0.5f, cp.CPZ * 1.5f);
        // the moment differs by at most the slope times the force tolerance
        EXPECT_NEAR(found_M, st.sf.MR, 0.02f * std::fabs(st.sf.MR) + 2.0f)
            << sec.name << " axis " << r << " P " << target;
      }
    }
  }
}

TEST(BruteForce, StrengthOnTheLineOfALoad) {
  for (const auto& sec : SECTIONS) {
    Problem pr(sec.cards);
    State& st = pr.st();
    control_points_for(st, 3);
    for (int r = 1; r <= 3; ++r) {
      Axis ax = axis(st, r);
      const ControlPoints cp = st.CP[r];
      const float D = r == 1 ? st.prob.T : r == 2 ? st.prob.B : st.prob.DIAG;
      for (float e : {0.02f, 0.1f, 0.3f, 0.6f, 1.0f, 2.0f, 5.0f, 0.9f * D}) {
        const float Pa = 100.0f;
        st.ws.CAPPED = false;
        FINDE(st, Pa, Pa * e, r, ax.rt);
        ASSERT_FALSE(st.ws.CAPPED) << sec.name << " e " << e;
        EXPECT_LT(std::fabs(st.sf.MR / st.sf.P - e) / e, 0.005f) << sec.name << " axis " << r << " e " << e;
        // the point lies on the curve: the force it has carries the moment
        float found_P = st.sf.P, found_M = st.sf.MR;
        depth_for_load(st, ax.rt, found_P, cp.CMZ * 0.25f, cp.CPZ * 1.5f);
        EXPECT_NEAR(found_M, st.sf.MR, 1e-3f * std::fabs(found_M) + 0.5f);
      }
    }
  }
}

}  // namespace
