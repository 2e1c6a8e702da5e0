// The investigation bar layouts: circle, faces from a count, rows given and
// bar-coordinate cards, with AST and PMAX.
#include "section/bars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"

using colstr::Step;
using colstr_test::Problem;

namespace {

// A reinforcement card with rows given: KBAR 2, NSZ blank, cover 2.0, and
// the four rows (count, size) with blank row covers.
std::string rows_card(int n1, int s1, int n2, int s2, int n3, int s3, int n4, int s4) {
  char c[96];
  std::snprintf(c, sizeof c, "2    2.000 %2d%2d      %2d%2d      %2d%2d      %2d%2d\n",
                n1, s1, n2, s2, n3, s3, n4, s4);
  return c;
}

TEST(BarLayout, TiedCountGivesFacesAndSides) {
  struct { int nbar; int rows[4]; } cases[] = {
      {4, {2, 2, 0, 0}}, {6, {3, 3, 0, 0}}, {8, {3, 3, 1, 1}},
      {10, {4, 4, 1, 1}}, {12, {4, 4, 2, 2}},
  };
  for (const auto& c : cases) {
    char card[32];
    std::snprintf(card, sizeof card, "1%2d 9 2.5\n", c.nbar);
    Problem pr(std::string("I T\n  20.0  20.0   4.0  60.0\n") + card);
    ASSERT_EQ(pr.step(), Step::OK);
    const auto& p = pr.st().prob;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.NROW[i + 1], c.rows[i]) << c.nbar;
    EXPECT_EQ(p.NBAR, c.nbar);
  }
}

TEST(BarLayout, FourTiedBarsSitInTheCorners) {
  Problem pr("I T\n  20.0  30.0   4.0  60.0\n1 4 8 2.0\n");
  ASSERT_EQ(pr.step(), Step::OK);
  const auto& b = pr.st().bars;
  // centres 2.0 + 0.5 inside each face
  const float x = 7.5f, y = 12.5f;
  EXPECT_EQ(b.X[1], x);  EXPECT_EQ(b.Y[1], y);
  EXPECT_EQ(b.X[2], -x); EXPECT_EQ(b.Y[2], y);
  EXPECT_EQ(b.X[3], x);  EXPECT_EQ(b.Y[3], -y);
  EXPECT_EQ(b.X[4], -x); EXPECT_EQ(b.Y[4], -y);
}

TEST(BarLayout, EightTiedBarsAndTheirTotals) {
  // 20 x 20 tied, 8 #9 at cover 2.5: 3 on each face, 1 on each side
  Problem pr("I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n");
  ASSERT_EQ(pr.step(), Step::OK);
  const auto& st = pr.st();
  const float c = 10.0f - 2.5f - 1.128f / 2.0f;  // 6.936
  EXPECT_FLOAT_EQ(st.bars.X[1], c);
  EXPECT_FLOAT_EQ(st.bars.X[2], 0.0f);
  EXPECT_FLOAT_EQ(st.bars.X[3], -c);
  EXPECT_FLOAT_EQ(st.bars.Y[7], 0.0f);  // the side bar of row 3, mid-height
  EXPECT_FLOAT_EQ(st.bars.X[7], c);
  EXPECT_FLOAT_EQ(st.bars.X[8], -c);
  EXPECT_FLOAT_EQ(st.bars.AST, 8.0f);
  // pure compression by hand: 0.70 (3.4 (400 - 8) + 60 * 8)
  EXPECT_FLOAT_EQ(st.bars.PMAX, 0.70f * (3.4f * 392.0f + 480.0f));
  for (int i = 1; i <= 8; ++i)
    EXPECT_FLOAT_EQ(st.bars.Z[i], (st.bars.X[i] + st.bars.Y[i]) * 0.7071068f);
}

TEST(BarLayout, RoundMemberPutsBarsOnACircleClockwiseFromTop) {
  Problem pr("I R\n  24.0        4.0  60.0\n1 4 8 2.0\n");
  ASSERT_EQ(pr.step(), Step::OK);
  const auto& b = pr.st().bars;
  const float rho = 12.0f - 2.0f - 0.5f;
  EXPECT_FLOAT_EQ(b.X[1], 0.0f);  EXPECT_FLOAT_EQ(b.Y[1], rho);
  EXPECT_FLOAT_EQ(b.X[2], rho);   EXPECT_NEAR(b.Y[2], 0.0f, 1e-5f);
  EXPECT_NEAR(b.X[3], 0.0f, 1e-5f); EXPECT_FLOAT_EQ(b.Y[3], -rho);
  EXPECT_FLOAT_EQ(b.X[4], -rho);  EXPECT_NEAR(b.Y[4], 0.0f, 1e-5f);
}

TEST(BarLayout, SpiralCircleSitsInsideTheSmallerDimension) {
  Problem pr("I S\n  16.0  24.0   4.0  60.0\n1 6 8 1.5\n");
  ASSERT_EQ(pr.step(), Step::OK);
  EXPECT_FLOAT_EQ(pr.st().bars.Y[1], 8.0f - 1.5f - 0.5f);
  // rectangular Z direction (T/DIAG, B/DIAG)
  const auto& p = pr.st().prob;
  EXPECT_FLOAT_EQ(pr.st().bars.Z[1], pr.st().bars.Y[1] * (p.B / p.DIAG));
}

TEST(BarLayout, RowsGivenAndTheSizeLeftInNsz) {
  {
    Problem pr("I T\n  20.0  30.0   4.0  60.0\n" + rows_card(4, 8, 4, 8, 0, 6, 0, 6));
    ASSERT_EQ(pr.step(), Step::OK);
    EXPECT_EQ(pr.st().prob.NSZ, 8);  // row 2 is the last row that got bars
    EXPECT_EQ(pr.st().prob.NBAR, 8);
  }
  {
    Problem pr("I T\n  20.0  30.0   4.0  60.0\n" + rows_card(4, 8, 4, 8, 2, 6, 2, 6));
    ASSERT_EQ(pr.step(), Step::OK);
    EXPECT_EQ(pr.st().prob.NSZ, 6);
    EXPECT_EQ(pr.st().prob.NBAR, 12);
    const auto& b = pr.st().bars;
    // side bars divide the distance between the face rows into three
    const float y1 = 15.0f - 2.0f - 0.5f;
    EXPECT_FLOAT_EQ(b.Y[9], y1 - 1.0f * (2.0f * y1) / 3.0f);
    EXPECT_FLOAT_EQ(b.X[9], 10.0f - 2.0f - 0.375f);
    EXPECT_FLOAT_EQ(b.X[11], -(10.0f - 2.0f - 0.375f));
  }
}

TEST(BarLayout, SizeCodesMapToIndexes) {
  EXPECT_EQ(colstr::size_index(14), 12);
  EXPECT_EQ(colstr::size_index(16), 13);
  EXPECT_EQ(colstr::size_index(13), 13);
  EXPECT_EQ(colstr::size_index(2), 2);
  EXPECT_EQ(colstr::size_index(1), 0);
  Problem pr("I T\n  20.0  20.0   4.0  60.0\n1 814 2.5\n");
  ASSERT_EQ(pr.step(), Step::OK);
  EXPECT_EQ(pr.st().prob.NSZ, 12);
  EXPECT_FLOAT_EQ(pr.st().bars.AST, 8 * 2.25f);
}

TEST(BarLayout, BarCardsGiveAreasAndCoordinates) {
  // five bars: four on the first card, one on the second
  Problem pr("I T\n  20.0  20.0   4.0  60.0\n3 5 9\n"
             "  1.00  7.000  7.000  1.00 -7.000  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n"
             "  2.00  0.000  0.000\n");
  ASSERT_EQ(pr.step(), Step::OK);
  const auto& b = pr.st().bars;
  EXPECT_EQ(pr.st().prob.NBAR, 5);
  EXPECT_FLOAT_EQ(b.AB[5], 2.0f);
  EXPECT_FLOAT_EQ(b.X[2], -7.0f);
  EXPECT_FLOAT_EQ(b.Y[4], -7.0f);
  EXPECT_FLOAT_EQ(b.AST, 6.0f);
  EXPECT_NE(pr.report().find("\r\nBAR AREAS AND X,Y COORDINATES AS GIVEN\r"),
            std::string::npos);
}

TEST(BarLayout, RefusedBarDataAreInputErrors) {
  const std::string cards[] = {
      "1 8 1 2.5\n",                     // size code below 2
      "1 7 9 2.5\n",                     // odd count on a tied member
      "1 2 9 2.5\n",                     // fewer than four bars
      rows_card(1, 8, 4, 8, 0, 8, 0, 8),  // a face row with one bar
      rows_card(4, 8, 4, 8, -1, 6, 0, 6), // a negative side count
      rows_card(99, 8, 99, 8, 3, 6, 0, 6),// 201 bars in rows
      rows_card(4, 8, 4, 8, 0, 1, 0, 6),  // an empty row still needs a size
      "3 0 9\n",                         // no bars given
  };
  for (const std::string& c : cards) {
    Problem pr(std::string("I T\n  20.0  20.0   4.0  60.0\n") + c);
    EXPECT_EQ(pr.step(), Step::INPUT_ERROR) << c;
  }
}

}  // namespace
