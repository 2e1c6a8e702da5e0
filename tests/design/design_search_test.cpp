// The design search: the adequacy test of one trial, the order in which the
// trials are tried, the selection of the lightest adequate trial, and the
// finish that restores it.
#include "design/design_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "design/design_finish.h"
#include "driver/cards.h"
#include "fixture.h"
#include "solvers/analysis.h"
#include "solvers/biaxial.h"
#include "solvers/state_adapters.h"
#include "section/bars.h"
#include "section/trial_layout.h"
#include "solvers/biaxial.h"
#include "solvers/control_points.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

// One load card of option 3 with up to five triples, each value
// right-justified in its F5.0 field.
std::string load_card(std::initializer_list<std::array<int, 3>> triples) {
  char c[96];
  int n = std::snprintf(c, sizeof c, " %02d  ", int(triples.size()));
  for (const auto& t : triples)
    n += std::snprintf(c + n, sizeof c - n, "%5d%5d%5d", t[0], t[1], t[2]);
  return std::string(c) + "\n";
}

// A 12 in round design, cover 1.5, searching 6 to 12 bars of sizes 5 to 11
// under one load with a moment about x.
std::string round12(int n1, int n2, const std::string& load, const char* control = "3 11") {
  char c[96];
  std::snprintf(c, sizeof c, "D R\n  12.0         4.0  60.0\n1    1.500 %2d 5      %2d11\n%s\n",
                n1, n2, control);
  return c + load;
}

// Lays out a round trial of the problem and tests it.
void check_round_trial(State& st, int nbar, int nsz) {
  st.prob.NBAR = nbar;
  st.prob.NSZ = nsz;
  REINS(st);
  ASSERT_GT(st.bars.AST, 0.0f);
  CHECK(st);
}

// The moment strength about x of the current trial at the axial load AP.
float strength_about_x(State& st, float AP) {
  int64_t evaluations = 0;
  const Analysis a = analyse(st.prob, st.bars, 1, evaluations);
  return moment_strength(a, AP, 1.0f, 0.0f).UMX;
}

TEST(Check, MomentStrengthMayFallShortByOnePercent) {
  struct { float share; bool adequate; } cases[] = {
      {0.995f, true},   // strength 99.5 percent of the moment
      {0.989f, false},  // 98.9 percent
      {1.5f, true},
      {0.5f, false},
  };
  for (const auto& c : cases) {
    Problem pr(round12(6, 12, load_card({{150, 77, 0}})));
    ASSERT_EQ(pr.step(), Step::OK);
    State& st = pr.st();
    st.prob.NBAR = 8;
    st.prob.NSZ = 9;
    REINS(st);
    const float mu = strength_about_x(st, 150.0f);
    st.loads.L[1].AMX = mu / c.share;
    const float asbest = st.prob.ASBEST;
    CHECK(st);
    if (c.adequate) {
      EXPECT_EQ(st.prob.ASBEST, 8.0f) << c.share;
      EXPECT_EQ(st.best.NBAR, 8);
      EXPECT_EQ(st.best.NSZ, 9);
    } else {
      EXPECT_EQ(st.prob.ASBEST, asbest) << c.share;
      EXPECT_EQ(st.best.NBAR, 0);
    }
  }
}

TEST(Check, AxialLoadMustStayBelowPmax) {
  // The first case has no moment (both flags blank, so no minimum
  // eccentricity is added); the second bends about x.
  Problem pr(round12(6, 12, load_card({{150, 0, 0}, {10, 10, 0}}), "3 1  "));
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  ASSERT_EQ(st.prob.KMOM, 1);
  st.prob.NBAR = 8;
  st.prob.NSZ = 9;
  REINS(st);
  const float PMAX = st.bars.PMAX;
  const float below = std::nextafter(PMAX, 0.0f);
  struct { float ap1, ap2; bool adequate; } cases[] = {
      {below, 10.0f, true},   // just below PMAX: only the moment case counts
      {PMAX, 10.0f, false},   // equal to PMAX: not carried
      {10.0f, PMAX, false},   // a case with a moment at PMAX: not carried either
      {10.0f, below, false},  // just below PMAX there is next to no moment strength
  };
  for (const auto& c : cases) {
    st.prob.ASBEST = st.prob.ASMAX + 0.01f;
    st.best = BestTrial{};
    st.loads.L[1].AP = c.ap1;
    st.loads.L[2].AP = c.ap2;
    REINS(st);
    CHECK(st);
    EXPECT_EQ(st.prob.ASBEST == 8.0f, c.adequate) << c.ap1 << " " << c.ap2;
  }
}

TEST(Check, ASectionWhoseStrengthCannotBeSettledIsNeverAdequate) {
  // A steel law or yield stress that is not a number: every section force
  // is undefined, the searches cannot meet their tolerance, and a load of
  // a few kips must still not pass.
  for (int which = 0; which < 2; ++which) {
    Problem pr(round12(6, 12, load_card({{10, 1, 0}})));
    ASSERT_EQ(pr.step(), Step::OK);
    State& st = pr.st();
    if (which == 0) st.prob.ES = std::numeric_limits<float>::quiet_NaN();
    else st.prob.FY = std::numeric_limits<float>::quiet_NaN();
    const float asbest = st.prob.ASBEST;
    check_round_trial(st, 8, 9);
    EXPECT_EQ(st.prob.ASBEST, asbest) << which;
    EXPECT_EQ(st.best.NBAR, 0) << which;
  }
}

TEST(Check, AdequateTrialIsSavedWhole) {
  Problem pr(round12(6, 12, load_card({{150, 77, 0}})));
  ASSERT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  st.NB12 = 5;  // kept as they stand, also for a round trial
  st.NB34 = 7;
  check_round_trial(st, 8, 9);
  ASSERT_EQ(st.prob.ASBEST, 8.0f);
  const BestTrial& b = st.best;
  EXPECT_EQ(b.NBAR, 8);
  EXPECT_EQ(b.NSZ, 9);
  EXPECT_EQ(b.NB12, 5);
  EXPECT_EQ(b.NB34, 7);
  EXPECT_EQ(b.bars.AST, 8.0f);
  EXPECT_EQ(b.bars.PMAX, st.bars.PMAX);
  for (int i = 0; i <= MAXBAR; ++i) {
    ASSERT_EQ(b.bars.X[i], st.bars.X[i]) << i;
    ASSERT_EQ(b.bars.Z[i], st.bars.Z[i]) << i;
  }
  EXPECT_EQ(b.CP[AXIS_X].PZ, st.CP[AXIS_X].PZ);
  EXPECT_EQ(b.CP[AXIS_X].MZ, st.CP[AXIS_X].MZ);
}

// ---- The search ----------------------------------------------------------

// Runs the search of a problem read from cards and returns the state.
State& search(Problem& pr) {
  EXPECT_EQ(pr.step(), Step::OK);
  State& st = pr.st();
  if (st.prob.KTYPE == 3) DESTT(st);
  else DESRS(st);
  return st;
}

TEST(DesignSearch, ALighterTrialFoundLaterReplacesTheBest) {
  // 150 kips with 77 kip-ft: 7 #10 (8.89) is the first adequate trial, 8 #9
  // (8.00) replaces it, and 10 #8 (7.90), tried later, replaces that.
  struct { int n2; int nbar, nsz; } cases[] = {{7, 7, 10}, {8, 8, 9}, {12, 10, 8}};
  for (const auto& c : cases) {
    Problem pr(round12(6, c.n2, load_card({{150, 77, 0}})));
    State& st = search(pr);
    EXPECT_EQ(st.prob.NBAR, c.nbar) << c.n2;
    EXPECT_EQ(st.prob.NSZ, c.nsz) << c.n2;
    EXPECT_EQ(st.prob.ASBEST, st.bars.AST);
  }
}

TEST(DesignSearch, AmongEqualAreasTheFirstTriedStays) {
  // 150 kips with 65 kip-ft: 6 #9 and 10 #7 both have 6.00 sq in and both
  // carry the load; 6 #9 comes first.
  Problem both(round12(6, 12, load_card({{150, 65, 0}})));
  State& st = search(both);
  EXPECT_EQ(st.prob.NBAR, 6);
  EXPECT_EQ(st.prob.NSZ, 9);
  // 10 #7 alone is adequate...
  Problem ten(round12(10, 10, load_card({{150, 65, 0}})));
  State& st10 = search(ten);
  EXPECT_EQ(st10.prob.NBAR, 10);
  EXPECT_EQ(st10.prob.NSZ, 7);
  EXPECT_EQ(st10.bars.AST, 6.0f);
  // ...but once 6 #9 is the best it is turned away before the test
  EXPECT_EQ(st.prob.ASBEST, 6.0f);
  st.prob.NBAR = 10;
  st.prob.NSZ = 7;
  REINS(st);
  EXPECT_EQ(st.bars.AST, 0.0f);
}

TEST(DesignSearch, TiedRowsBySideCountThenFaceCount) {
  // A square column under the same moment about x and about y: 3 + 3 bars
  // on the faces (3, 0) and 2 + 2 with one bar on each side (2, 1) are the
  // same section turned, 6 #9 each.  (3, 0) is tried before (2, 1).
  const std::string head = "D T\n  20.0  20.0   4.0  60.0\n";
  const std::string loads = "3 111\n" + load_card({{200, 250, 0}, {200, 0, 250}});
  Problem pr(head + "2    2.000  2 5       3 9       0         1\n" + loads);
  State& st = search(pr);
  EXPECT_EQ(st.NB12, 3);
  EXPECT_EQ(st.NB34, 0);
  EXPECT_EQ(st.prob.NSZ, 9);
  // with side bars required, (2, 1) is the design
  Problem one(head + "2    2.000  2 5       3 9       1         1\n" + loads);
  State& st1 = search(one);
  EXPECT_EQ(st1.NB12, 2);
  EXPECT_EQ(st1.NB34, 1);
  EXPECT_EQ(st1.prob.NSZ, 9);
  EXPECT_EQ(st1.bars.AST, st.bars.AST);
  // every combination is laid out: 2 side counts x 2 face counts x 5 sizes
  EXPECT_EQ(st.counters.LAID, 20);
}

TEST(DesignSearch, EqualFacesWithKbarOneOrBlank) {
  for (const char* kbar : {"1", " ", "5"}) {
    Problem pr(std::string("D T\n  20.0  20.0   4.0  60.0\n") + kbar +
               "    2.000  2 5       4 9\n3 111\n" + load_card({{200, 250, 0}, {200, 0, 250}}));
    State& st = search(pr);
    EXPECT_EQ(st.counters.LAID, 3 * 5) << kbar;  // NB12 = 2, 3, 4
    EXPECT_EQ(st.NB34, st.NB12 - 2) << kbar;
    EXPECT_EQ(st.prob.NBAR, 4 * st.NB12 - 4) << kbar;
    EXPECT_GT(st.bars.AST, 0.0f) << kbar;
  }
}

TEST(DesignSearch, NegativeLeastSideCountSearchesFromZero) {
  // Side counts typed -1 to 1: the search runs 0 and 1, never -1.  Four
  // corner bars carry the light load, so the design is exactly 4 bars.
  Problem pr("D T\n  20.0  20.0   4.0  60.0\n2    2.000  2 5       3 9      -1         1\n"
             "3 11\n" + load_card({{100, 20, 0}}));
  State& st = search(pr);
  EXPECT_EQ(st.counters.LAID, 2 * 2 * 5);
  EXPECT_EQ(st.NB12, 2);
  EXPECT_EQ(st.NB34, 0);
  EXPECT_EQ(st.prob.NBAR, 4);
  EXPECT_EQ(st.bars.AST, 4 * BARAREA[st.prob.NSZ]);
  float sum = 0;
  for (int i = 1; i <= st.prob.NBAR; ++i) {
    EXPECT_EQ(std::fabs(st.bars.X[i]), (16.0f - BARDIA[st.prob.NSZ]) / 2.0f) << i;
    sum = sum + st.bars.AB[i];
  }
  EXPECT_EQ(sum, st.bars.AST);
}

TEST(DesignSearch, EmptyRangesAndNoAdequateTrial) {
  // face counts 3 to 1 (a count below 2 is left as typed): nothing is tried
  Problem empty("D T\n  20.0  20.0   4.0  60.0\n2    2.000  3 5       1 9       0         1\n"
                "3 11\n" + load_card({{100, 20, 0}}));
  State& st = search(empty);
  EXPECT_EQ(st.counters.LAID, 0);
  EXPECT_EQ(st.prob.ASBEST, st.prob.ASMAX + 0.01f);
  // a load no trial carries: the table keeps zeros in the result slots
  Problem heavy(round12(6, 12, load_card({{900, 10, 0}})));
  State& sh = search(heavy);
  EXPECT_GT(sh.counters.TESTED, 0);
  EXPECT_EQ(sh.prob.ASBEST, sh.prob.ASMAX + 0.01f);
  EXPECT_EQ(sh.loads.L[1].UP, 0.0f);
  EXPECT_EQ(sh.loads.L[1].RATIO, 0.0f);
}

// ---- The finish ----------------------------------------------------------

TEST(DesignFinish, RestoresTheBestTrialAndFillsTheLoadTable) {
  Problem pr(round12(6, 12, load_card({{150, 77, 0}, {300, 20, 0}})));
  // notes left by an earlier problem are replaced by those of this one
  pr.st().loads.L[1].NOTES = pr.st().loads.L[2].NOTES = NOTE_CAPPED | NOTE_CONTOUR;
  State& st = search(pr);
  ASSERT_EQ(st.prob.NBAR, 10);
  // the last trial tried was 12 #11; the finish made 10 #8 current again
  EXPECT_EQ(st.prob.NSZ, 8);
  EXPECT_EQ(st.bars.AST, 7.9f);
  EXPECT_EQ(st.bars.AB[10], 0.79f);
  for (int i = 1; i <= 2; ++i) {
    const LoadCase& L = st.loads.L[i];
    // uniaxial about x: the strength on the line of the load
    EXPECT_NEAR(L.UMX / L.UP, L.AMX / L.AP, 0.005f * L.AMX / L.AP) << i;
    EXPECT_EQ(L.UMY, 0.0f);
    EXPECT_NEAR(L.RATIO, std::sqrt(L.UP * L.UP + L.UMX * L.UMX) /
                             std::sqrt(L.AP * L.AP + L.AMX * L.AMX), 1e-3f);
    EXPECT_GE(L.RATIO, 0.99f);
    EXPECT_EQ(L.BETAEXP, 0.0f);
    EXPECT_EQ(st.loads.L[i].NOTES, 0);
  }
}

TEST(DesignFinish, ABiaxialDesignReportsEveryCaseOnItsLoadLine) {
  // KMOM 3: a case with no moment about y still goes through the biaxial
  // strength on its load line
  Problem pr("D T\n  20.0  20.0   4.0  60.0\n2    2.000  2 5       3 9       0         1\n"
             "3 11\n" + load_card({{200, 150, 0}, {200, 100, 100}}));
  State& st = search(pr);
  ASSERT_EQ(st.prob.KMOM, 3);
  ASSERT_LE(st.prob.ASBEST, st.prob.ASMAX);
  int64_t evaluations = 0;
  const Analysis a = analysis_with(st.prob, st.bars, st.CP, 3, evaluations);
  for (int i = 1; i <= 2; ++i) {
    const LoadCase& L = st.loads.L[i];
    const LineStrength s = biaxial_strength_on_load_line(a, L.AP, L.AMX, L.AMY);
    EXPECT_EQ(L.UP, s.UP) << i;
    EXPECT_EQ(L.UMX, s.UMX) << i;
    EXPECT_EQ(L.UMY, s.UMY) << i;
    EXPECT_EQ(L.RATIO, s.RATIO) << i;
  }
  EXPECT_EQ(st.loads.L[1].UMY, 0.0f);
}

// ---- The order of the load cases in the adequacy test --------------------

// Runs a design problem to the end of its report twice, with and without
// starting each test at the case that failed the last trial.
TEST(FailFirst, ChangesTheCostNotTheResult) {
  const std::string problems[] = {
      "D R\n  24.0         4.0  60.0\n1    2.000  6 5      60 9\n3 211\n" +
          load_card({{800, 150, 60}, {200, 300, 50}, {500, 100, 200}, {100, 250, 250},
                     {1200, 40, 40}}) +
          load_card({{300, 200, 0}}),
      "D T\n  24.0  36.0   4.0  60.0\n2    2.000  2 5      12 9       0         8\n3 111\n" +
          load_card({{900, 900, 200}, {1800, 300, 100}, {300, 1000, 150}, {200, 150, 500}}),
  };
  for (const auto& cards : problems) {
    Problem a(cards), b(cards);
    ASSERT_EQ(a.step(), Step::OK);
    ASSERT_EQ(b.step(), Step::OK);
    a.st().FAILFIRST = true;
    b.st().FAILFIRST = false;
    DISPATCH(a.st());
    DISPATCH(b.st());
    EXPECT_EQ(a.report(), b.report());
    EXPECT_NE(a.report().find("USE-"), std::string::npos) << a.report();
    EXPECT_EQ(a.st().counters.TESTED, b.st().counters.TESTED);
    EXPECT_LT(a.st().ws.EVALS, b.st().ws.EVALS);
    const BestTrial &x = a.st().best, &y = b.st().best;
    EXPECT_EQ(x.NBAR, y.NBAR);
    EXPECT_EQ(x.NSZ, y.NSZ);
    EXPECT_EQ(x.NB12, y.NB12);
    EXPECT_EQ(x.NB34, y.NB34);
    EXPECT_EQ(std::memcmp(&x.bars, &y.bars, sizeof x.bars), 0);
    EXPECT_EQ(std::memcmp(&x.CP, &y.CP, sizeof x.CP), 0);
  }
}

}  // namespace
