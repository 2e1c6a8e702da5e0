// The biaxial strength on the load line.  It follows the load contours as
// computed, also through axial loads where BETA lies outside (0, 1) or a
// one-axis strength is not positive: wherever the iteration without its
// mends ends with a number, the program reaches bit for bit the same
// strength and marks nothing.  Where it does not end, the program still finishes: a bisection
// that would repeat its midpoint for ever narrows the bracket instead, a
// bracket closed on neighbouring axial loads gives the crossing of the load
// line with the strength surface, and a search through missing contours that
// needs either is made again with the straight-line contour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixture.h"
#include "solvers/biaxial.h"
#include "unmended.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

// Symmetric and strongly unsymmetric tied sections: near PMAX the first
// have BETA above 1, the second one-axis strengths of either sign.
const char* const SECTIONS[] = {
    "I T\n  16.0  24.0   4.0  60.0\n110 8  2.5\n",
    "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n",
    "I S\n  16.0  24.0   5.0  75.0\n11010 2.0\n",
    "I T\n 16.00 30.00 4.000 60.00\n2 0 8 2.00  2 9 2.00  510 2.00  2 6 2.00  211 2.00\n",
    "I T\n 18.00 30.00 4.000 60.00\n2 0 8 2.00  5 9 2.00  610 2.00  1 6 2.00  4 9 2.00\n",
    "I T\n 16.00 24.00 4.000 60.00\n2 0 8 2.00  2 7 2.00  5 6 2.00  0 8 2.00  2 8 2.00\n",
};

struct Tally { int same = 0, same_missing = 0, finished = 0, straight = 0; };

TEST(LoadLine, FollowsTheContoursAsComputedWhereverTheUnmendedIterationEnds) {
  Tally t;
  for (const char* sec : SECTIONS) {
    Problem pr(sec);
    ASSERT_EQ(pr.step(), Step::OK) << sec;
    const Analysis a = pr.analyse(3);
    const float PMAX = pr.bars().PMAX;
    const float dirs[][2] = {{1, 1}, {5, 1}, {1, 5}, {3, 2}, {10, 1}};
    for (int j = 0; j < 24; ++j) {
      // axial loads from 70 % of PMAX to just above it, most near the top
      const float AP = PMAX * (j < 8 ? 0.7f + 0.03f * float(j) : 0.94f + 0.0042f * float(j - 8));
      for (const auto& d : dirs) {
        for (float mag : {2.0f, 15.0f, 60.0f}) {
          const float big = std::fmax(d[0], d[1]);
          const float AMX = std::fmax(1.0f, std::round(mag * d[0] / big));
          const float AMY = std::fmax(1.0f, std::round(mag * d[1] / big));
          LineStrength ref;
          bool missing = false;
          const bool ended =
              unmended::load_line(a, AP, AMX, AMY, ref, &missing) && std::isfinite(ref.RATIO);
          const LineStrength s = biaxial_strength_on_load_line(a, AP, AMX, AMY);
          const std::string at = std::string(sec) + " load " + std::to_string(AP) + " " +
                                 std::to_string(AMX) + " " + std::to_string(AMY);
          EXPECT_FALSE(s.notes & NOTE_CAPPED) << at;
          if (ended) {
            ++t.same;
            if (missing) ++t.same_missing;
            EXPECT_EQ(s.UP, ref.UP) << at;
            EXPECT_EQ(s.UMX, ref.UMX) << at;
            EXPECT_EQ(s.UMY, ref.UMY) << at;
            EXPECT_EQ(s.RATIO, ref.RATIO) << at;
            EXPECT_EQ(s.notes, 0) << at;
            continue;
          }
          // not ended without mends: finished within the tolerance (exactly
          // on the load line at a crossing)
          const float e = magnitude(AMX, AMY) / AP, eu = magnitude(s.UMX, s.UMY) / s.UP;
          EXPECT_LE(std::fabs(eu - e) / e - 0.005f, 0.0f) << at;
          if (s.notes & NOTE_CONTOUR) ++t.straight;
          else ++t.finished;
        }
      }
    }
  }
  // every kind of case occurs in this table
  EXPECT_GT(t.same, 500);
  EXPECT_GT(t.same_missing, 20);
  EXPECT_GT(t.finished, 3);
  EXPECT_GT(t.straight, 3);
}

}  // namespace
