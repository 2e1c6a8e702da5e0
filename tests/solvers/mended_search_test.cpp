// The searches' mends for the loads the searches as first written never
// finish.  Over many sections and loads: wherever the searches as written
// end, the program reaches bit for bit the same state; where they do not,
// it ends with a state that meets the tolerance (or answers with a control
// point as stated), and never hits its iteration cap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "as_written.h"
#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/control_points.h"

using namespace colstr;
using colstr_test::Problem;

namespace {


struct Tally { int same = 0, mended = 0; };

// Sections from light to very heavy steel of grade 60 and 75 (a balanced
// state in the transition zone or in tension), tied, spiral and round.
std::string section(int k) {
  static const char* const members[] = {
      "I T\n  14.0  16.0   4.0  75.0\n11210%s\n",
      "I T\n  14.0  16.0   4.0  60.0\n11211%s\n",
      "I T\n  20.0  20.0   4.0  60.0\n1 8 9%s\n",
      "I S\n  16.0  24.0   5.0  75.0\n11010%s\n",
      "I R\n  18.0        4.0  75.0\n11011%s\n",
      "I R\n  24.0        4.0  60.0\n1 8 8%s\n",
  };
  static const char* const covers[] = {" 1.0", " 1.5", " 2.0", " 2.5", " 3.0"};
  char c[128];
  std::snprintf(c, sizeof c, members[k / 5], covers[k % 5]);
  return c;
}

TEST(MendedSearches, FindMReachesTheSameStateWhereverTheSearchAsWrittenEnds) {
  Tally tally;
  for (int k = 0; k < 30; ++k) {
    Problem pr(section(k));
    ASSERT_EQ(pr.step(), Step::OK) << section(k);
    State& st = pr.st();
    control_points_for(st, 3);
    for (int r = 1; r <= 3; ++r) {
      const ControlPoints cp = st.CP[r];
      for (int j = 1; j < 120; ++j) {
        float Pt = cp.PMZ + (cp.PZ - cp.PMZ) * float(j) / 120.0f;
        // and the loads just around the balanced forces
        if (j > 100) Pt = std::min(cp.PB, cp.PBR) - 2.0f + 0.2f * float(j - 100);
        bool ended = as_written::findm(st, Pt, r, routine_of(Axis(r)));
        TrialPoint ref{st.ws.C, st.sf.P, st.sf.MR};
        st.ws.CAPPED = false;
        FINDM(st, Pt, r, routine_of(Axis(r)));
        ASSERT_FALSE(st.ws.CAPPED) << section(k) << " axis " << r << " Pt " << Pt;
        if (ended) {
          ++tally.same;
          EXPECT_EQ(st.ws.C, ref.C) << section(k) << " axis " << r << " Pt " << Pt;
          EXPECT_EQ(st.sf.P, ref.P);
          EXPECT_EQ(st.sf.MR, ref.M);
        } else {
          ++tally.mended;
          EXPECT_LT(std::fabs(st.sf.P - Pt), 0.5f) << section(k) << " axis " << r << " Pt " << Pt;
        }
      }
    }
  }
  // both kinds of load occur in this table
  EXPECT_GT(tally.same, 1000);
  EXPECT_GT(tally.mended, 10);
}

TEST(MendedSearches, FindEReachesTheSameStateWhereverTheSearchAsWrittenEnds) {
  Tally tally;
  for (int k = 0; k < 30; ++k) {
    Problem pr(section(k));
    State& st = pr.st();
    control_points_for(st, 3);
    for (int r = 1; r <= 3; ++r) {
      const float D = r == 1 ? st.prob.T : r == 2 ? st.prob.B : st.prob.DIAG;
      for (int j = 0; j < 60; ++j) {
        // eccentricities from nearly zero to just below the cut-off of D feet
        float e = 0.001f * std::pow(D * 1000.0f * 0.99f, float(j) / 59.0f);
        const float Pa = 250.0f;
        bool ended = as_written::finde(st, Pa, Pa * e, r, routine_of(Axis(r)));
        TrialPoint ref{st.ws.C, st.sf.P, st.sf.MR};
        st.ws.CAPPED = false;
        FINDE(st, Pa, Pa * e, r, routine_of(Axis(r)));
        ASSERT_FALSE(st.ws.CAPPED) << section(k) << " axis " << r << " e " << e;
        if (ended) {
          ++tally.same;
          EXPECT_EQ(st.ws.C, ref.C) << section(k) << " axis " << r << " e " << e;
          EXPECT_EQ(st.sf.P, ref.P);
          EXPECT_EQ(st.sf.MR, ref.M);
        } else {
          ++tally.mended;
          EXPECT_GT(st.sf.P, 0.0f);
          EXPECT_LT(std::fabs(st.sf.MR / st.sf.P - e) / e, 0.005f)
              << section(k) << " axis " << r << " e " << e;
        }
      }
    }
  }
  EXPECT_GT(tally.same, 1000);
  EXPECT_GT(tally.mended, 10);
}

}  // namespace
