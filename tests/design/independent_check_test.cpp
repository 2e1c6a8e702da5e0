// The chosen design checked by the investigation path: the bars the search
// chose, investigated under the same loads on the line of each load (load
// option 3), carry every load; every lighter arrangement that the limits
// and the spacing admit fails at least one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "design/design_search.h"
#include "fixture.h"
#include "solvers/state_adapters.h"
#include "section/trial_layout.h"
#include "solvers/investigation.h"

using namespace colstr;
using colstr_test::Problem;

namespace {

// Investigates the bars now in st under every load case, on the axis the
// design used, and returns the smallest strength-to-load ratio.
float least_ratio(State& st) {
  st.prob.KLOAD = 3;
  st.prob.KAXIS = st.prob.KMOM;
  for (int i = 1; i <= st.prob.NLOAD; ++i) {
    LoadCase& L = st.loads.L[i];
    L = LoadCase{L.AP, L.AMX, L.AMY};
  }
  INVST(st);
  float least = 1e30f;
  for (int i = 1; i <= st.prob.NLOAD; ++i) least = std::min(least, st.loads.L[i].RATIO);
  return least;
}

// Every trial of the problem's ranges, laid out with the area bound given;
// fn is called for each trial that the layout admits.
template <class Fn>
void each_admitted_trial(State& st, float asbest, Fn fn) {
  ColumnProblem& p = st.prob;
  auto sizes = [&](void (*layout)(State&)) {
    for (int z = p.NSIZE[1]; z <= p.NSIZE[2]; ++z) {
      p.NSZ = z;
      p.ASBEST = asbest;
      layout(st);
      if (st.bars.AST > 0) fn();
    }
  };
  if (p.KTYPE != 3) {
    for (int n = p.NROW[1]; n <= p.NROW[2]; ++n) {
      p.NBAR = n;
      sizes(REINS);
    }
  } else if (p.KBAR == 2) {
    for (int k = p.NROW[3] - 1; k <= p.NROW[4] - 1; ++k)
      for (int f = p.NROW[1]; f <= p.NROW[2]; ++f) {
        st.NB12 = f;
        st.NB34 = k;
        sizes(REINT);
      }
  } else {
    for (int f = p.NROW[1]; f <= p.NROW[2]; ++f) {
      st.NB12 = f;
      st.NB34 = f - 2;
      sizes(REINT);
    }
  }
}

TEST(IndependentCheck, ChosenBarsCarryEveryLoadAndNoLighterBarsDo) {
  struct Case {
    const char* what;
    std::string cards;
  } cases[] = {
      {"round, moments about x",
       "D R\n  12.0         4.0  60.0\n1    1.500  6 5      1211\n3 11\n"
       " 02    150   77    0  300   20    0\n"},
      {"spiral, moments about y",
       "D S\n  16.0  20.0   4.0  60.0\n1    1.500  6 5      2011\n3 11\n"
       " 03    300    0  120  600    0   60  100    0  150\n"},
      {"tied, equal faces, moments about x",
       "D T\n  20.0  30.0   4.0  60.0\n1    2.000  2 5      1011\n3 11\n"
       " 03    700  600    0 1200  300    0  200  700    0\n"},
      {"tied, rows, biaxial",
       "D T\n  24.0  36.0   4.0  60.0\n2    2.000  2 5      12 9       0         8\n3 111\n"
       " 04    900  900  200 1800  300  100  300 1000  150  200  150  500\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Problem design(c.cards);
    ASSERT_EQ(design.step(), Step::OK);
    State& ds = design.st();
    if (ds.prob.KTYPE == 3) DESTT(ds);
    else DESRS(ds);
    ASSERT_LE(ds.prob.ASBEST, ds.prob.ASMAX);
    const float chosen = ds.bars.AST;

    // The same problem, investigated with the chosen bars.
    Problem check(c.cards);
    State& cs = check.st();
    cs.prob.NBAR = ds.prob.NBAR;
    cs.bars = ds.best.bars;
    EXPECT_GE(least_ratio(cs), 0.99f);

    // Every lighter admitted arrangement fails somewhere.
    int lighter = 0;
    each_admitted_trial(cs, chosen, [&] {
      ++lighter;
      EXPECT_LT(least_ratio(cs), 1.0f)
          << cs.prob.NBAR << " #" << cs.prob.NSZ << " (" << cs.NB12 << ", " << cs.NB34 << ")";
    });
    EXPECT_GT(lighter, 0);
  }
}

}  // namespace
