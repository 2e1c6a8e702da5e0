// The control points computed as a run computes them -- a depth met under
// both rules evaluated once, its nominal sums factored by the other rule --
// against the same points with every state evaluated afresh: the same bits
// on every axis of tied, round and spiral sections, with the problem's own
// rule, with PHIB equal to PHIC and under ACI 318-19 (the stress block and
// phi by the net tensile strain), and fewer evaluations.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "design_code.h"
#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/control_points.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(ControlPoints, AStateMetUnderBothRulesIsEvaluatedOnceWithTheSameBits) {
  const char* const sections[] = {
      "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n",
      "I T\n  18.0  30.0   4.0  60.0\n112 9  1.5\n",
      "I R\n  24.0        4.0  60.0\n1 8 8 2.0\n",
      "I S\n  16.0  24.0   5.0  60.0\n1 6 8 1.5\n",
  };
  const int32_t aci = find_design_code("aci318-19");
  ASSERT_GT(aci, 0);
  for (const char* cards : sections) {
    for (int variant = 0; variant < 3; ++variant) {
      const bool phib_is_phic = variant == 1;
      Problem pr(cards, variant == 2 ? aci : 0);
      ColumnProblem& p = pr.st().prob;
      if (phib_is_phic) p.PHIB = p.PHIC;
      for (Axis r : {AXIS_X, AXIS_Y, AXIS_Z}) {
        int64_t fresh_evaluations = 0, evaluations = 0;
        const AxisForces phic{p, pr.bars(), r, compression_rule(p), fresh_evaluations};
        const AxisForces own{p, pr.bars(), r, reduction_rule(p), fresh_evaluations};
        const ControlPoints want = find_control_points(p, pr.bars(), r, phic, own);
        const ControlPoints got = control_points(p, pr.bars(), r, evaluations);
        const float w[] = {want.CPZ, want.PZ, want.MPZ, want.CB, want.PB, want.MB,
                           want.CMZ, want.PMZ, want.MZ, want.PBR, want.MBR};
        const float g[] = {got.CPZ, got.PZ, got.MPZ, got.CB, got.PB, got.MB,
                           got.CMZ, got.PMZ, got.MZ, got.PBR, got.MBR};
        for (int i = 0; i < 11; ++i)
          EXPECT_TRUE(same(g[i], w[i])) << cards << " axis " << r << " value " << i << ": " << g[i]
                                        << " for " << w[i];
        EXPECT_EQ(got.CAPPED, want.CAPPED);
        // The balanced depth, at least, is evaluated once instead of twice.
        EXPECT_LT(evaluations, fresh_evaluations) << cards << " axis " << r;
      }
    }
  }
}

}  // namespace
