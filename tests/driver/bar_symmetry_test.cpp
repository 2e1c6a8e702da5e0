// The warning for bars that are not symmetric about an axis the problem
// analyses (the reversed moment; the moment about the other axis that
// one-axis bending leaves out): on the layouts a deck can ask for, where it
// must and must not fire, and on random symmetric sets that only rounding
// disturbs.
#include "driver/bar_symmetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "driver/check.h"
#include "fixture.h"

using colstr_test::card;

namespace {

const std::string TIED = "I T\n  20.0  20.0   4.0  60.0\n";
const std::string ROUND = "I R\n  20.0         4.0  60.0\n";
// Load control cards: control points about x, about y, and biaxial.
const std::string ABOUT_X = "0  1\n", ABOUT_Y = "0   1\n", BIAXIAL = "0\n";
// Four corner bars and a #11 at the middle of the +y face.
const std::string FIVE_BARS =
    "3 5\n  1.00  5.900  5.900  1.00 -5.900  5.900  1.00  5.900 -5.900  1.00 -5.900 -5.900\n"
    "  1.56  0.000  5.800\n";

// Rows: 4 bars at +y and 3 at -y, 2 on each side; 4 at +y and -y, 1 at +x
// and 3 at -x.
const std::string ROWS_4_3 = card({{1, "2"}, {5, "9"}, {10, "2.5"}, {13, "4"}, {23, "3"}, {33, "2"}, {43, "2"}});
const std::string SIDES_1_3 = card({{1, "2"}, {5, "9"}, {10, "2.5"}, {13, "4"}, {23, "4"}, {33, "1"}, {43, "3"}});

struct Case {
  std::string deck;
  const char* head;  // the start of the warning's first line; nullptr: no warning
};

// The first lines of the warnings a deck check lists.
std::vector<std::string> warnings(const std::string& listing) {
  const std::string& err = listing;
  std::vector<std::string> found;
  for (size_t at = 0; (at = err.find(": warning: ", at)) != std::string::npos; ++at) {
    size_t from = err.rfind('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    found.push_back(err.substr(from, err.find('\n', at) - from));
  }
  return found;
}

TEST(BarSymmetry, WarnsWhereTheBarsAreNotSymmetricAboutAnAnalysedAxis) {
  const Case cases[] = {
      // count and size on the faces of a rectangle: symmetric about both axes
      {TIED + "1 8 9 2.5\n" + BIAXIAL, nullptr},
      {TIED + "112 9 2.5\n" + BIAXIAL, nullptr},
      // seven bars on a circle, bar 1 on +y: symmetric about y, not about x,
      // but the reversed strength is within a few per cent; five large bars
      // in a small circle are lopsided
      {ROUND + "1 7 8 2.0\n" + ABOUT_Y, nullptr},
      {ROUND + "1 7 8 2.0\n" + ABOUT_X, nullptr},
      {"I R\n  16.0         4.0  60.0\n1 511 2.0\n" + ABOUT_X,
       "test.dat:3:2-3: warning: NBAR of the reinforcement card: the bars are not symmetric about "
       "the x axis, and only compression on the +y side is analysed: a moment about x that "
       "compresses the -y side has a smaller strength, not computed here (at P = 109 kips: 135 "
       "kip-ft against 142 kip-ft analysed)"},
      {ROUND + "1 8 8 2.0\n" + BIAXIAL, nullptr},
      // rows: 4 bars at +y, 3 at -y, the sides alike; bending about y sees
      // each x symmetric, but not the moment about x that the rows make
      {TIED + ROWS_4_3 + ABOUT_Y,
       "test.dat:3:22-23: warning: NROW(2) of the reinforcement card: the bars are not symmetric "
       "about the x axis, and the analysis about y keeps the neutral axis parallel to y: it leaves "
       "out the moment about x that such bars make (near the greatest axial load about "},
      {TIED + ROWS_4_3 + ABOUT_X,
       "test.dat:3:22-23: warning: NROW(2) of the reinforcement card: the bars are not symmetric "
       "about the x axis"},
      // the sides differ, 1 bar at +x and 3 at -x: bending about x sees each
      // height symmetric, but the bars' centre lies off the y axis
      {TIED + SIDES_1_3 + ABOUT_X,
       "test.dat:3:42-43: warning: NROW(4) of the reinforcement card: the bars are not symmetric "
       "about the y axis, and the analysis about x keeps the neutral axis parallel to x: it leaves "
       "out the moment about y that such bars make (near the greatest axial load about "},
      {TIED + SIDES_1_3 + BIAXIAL,
       "test.dat:3:42-43: warning: NROW(4) of the reinforcement card: the bars are not symmetric "
       "about the y axis, and only compression on the +x side is analysed"},
      // rows alike but for their sizes, or their covers
      {TIED + card({{1, "2"}, {5, "9"}, {10, "2.5"}, {13, "4"}, {15, "9"}, {23, "4"}, {25, "8"},
                    {33, "2"}, {43, "2"}}) + ABOUT_X,
       "test.dat:3:24-25: warning: NSIZE(2) of the reinforcement card"},
      // (covers half an inch apart move the strength by less than the
      // warning's threshold; a whole inch does not)
      {TIED + card({{1, "2"}, {5, "9"}, {13, "4"}, {20, "2.0"}, {23, "4"}, {30, "2.5"}, {33, "2"},
                    {43, "2"}}) + ABOUT_X,
       nullptr},
      {TIED + card({{1, "2"}, {5, "9"}, {13, "4"}, {20, "2.0"}, {23, "4"}, {30, "3.0"}, {33, "2"},
                    {43, "2"}}) + ABOUT_X,
       "test.dat:3:26-30: warning: COVER(2) of the reinforcement card"},
      // bars given one by one: the #11 on the +y face has no image about x...
      {TIED + FIVE_BARS + ABOUT_X,
       "test.dat:5:14-20: warning: Y(5) of the bar card: the bars are not symmetric about the x "
       "axis"},
      // ... and pulls the bars' centre off the x axis, which bending about y
      // leaves out
      {TIED + FIVE_BARS + ABOUT_Y,
       "test.dat:5:14-20: warning: Y(5) of the bar card: the bars are not symmetric about the x "
       "axis, and the analysis about y keeps the neutral axis parallel to y"},
      {TIED + FIVE_BARS + BIAXIAL,
       "test.dat:5:14-20: warning: Y(5) of the bar card: the bars are not symmetric about the x "
       "axis, and only compression on the +y side is analysed: a moment about x that compresses "
       "the -y side has a smaller strength, not computed here (at P = "},
      // two bars at opposite corners: each one-axis bending sees the steel
      // symmetric at every distance and centred on the other axis, which is
      // what the one-axis test asks; a biaxial analysis sees the corners
      {TIED + "3 2\n  3.00  6.000  6.000  3.00 -6.000 -6.000\n" + ABOUT_X, nullptr},
      {TIED + "3 2\n  3.00  6.000  6.000  3.00 -6.000 -6.000\n" + BIAXIAL,
       "test.dat:4:14-20: warning: Y(1) of the bar card: the bars are not symmetric about the x "
       "axis, and bending across the diagonal is analysed with the compression toward the (+x, +y) "
       "corner only: moments that compress another corner have smaller strengths"},
      // a typed coordinate off by 0.005 in is rounding; by 0.05 in it is a
      // difference, but one that moves no strength by a twentieth
      {TIED + "3 4\n  1.00  5.900  5.900  1.00 -5.900  5.900  1.00  5.900 -5.905  1.00 -5.900 -5.900\n" +
           ABOUT_X,
       nullptr},
      {TIED + "3 4\n  1.00  5.900  5.900  1.00 -5.900  5.900  1.00  5.900 -5.850  1.00 -5.900 -5.900\n" +
           ABOUT_X,
       nullptr},
      // a design lays out its own bars: no warning however they fall
      {"D R\n  20.0         4.0  60.0\n1    2.000  7 8       7 8\n3 11\n 01  500  100    0\n", nullptr},
  };
  for (const Case& c : cases) {
    const colstr::DeckCheck check = colstr::check_deck(c.deck, "test.dat");
    const std::vector<std::string> w = warnings(check.listing);
    if (!c.head) {
      EXPECT_TRUE(w.empty()) << c.deck << "\n" << check.listing;
      continue;
    }
    ASSERT_EQ(w.size(), 1u) << c.deck << "\n" << check.listing;
    EXPECT_EQ(w[0].rfind(c.head, 0), 0u) << w[0] << "\nwanted: " << c.head;
  }
}

// Random sets made symmetric about one or both axes and typed to three
// decimals, as bar cards hold them, are symmetric; moving one bar by a
// tenth of an inch or changing its area by a tenth is not.
TEST(BarSymmetry, RandomSymmetricSetsPassAndOneDisturbedBarIsFound) {
  std::mt19937 rng(20);
  std::uniform_real_distribution<float> place(0.5f, 12.0f), area(0.2f, 2.25f);
  auto typed = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  for (int round = 0; round < 500; ++round) {
    colstr::BarSet b;
    int n = 0;
    const bool both = round % 2 == 0;
    while (n < 40 && (n < 4 || rng() % 5)) {
      const float x = typed(place(rng)), y = typed(place(rng)), a = typed(area(rng));
      const float images[4][2] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
      for (int k = 0; k < (both ? 4 : 2); ++k) {
        ++n;
        b.AB[n] = a;
        b.X[n] = images[k][0];
        b.Y[n] = images[k][1];
      }
    }
    // a bar on the x axis is its own mirror image about x
    ++n;
    b.AB[n] = 1.0f;
    b.X[n] = both ? 0.0f : typed(place(rng));
    b.Y[n] = 0.0f;
    for (bool one_axis : {true, false}) {
      EXPECT_EQ(colstr::unmirrored_bar(b, n, true, one_axis), 0) << round;
      if (both) {
        EXPECT_EQ(colstr::unmirrored_bar(b, n, false, one_axis), 0) << round;
      }
    }
    // symmetric about x: the centre of the bars is on it
    EXPECT_EQ(colstr::off_centre_bar(b, n, false), 0) << round;
    if (both) {
      EXPECT_EQ(colstr::off_centre_bar(b, n, true), 0) << round;
    }
    const int k = 1 + int(rng() % unsigned(n - 1));
    colstr::BarSet moved = b, heavier = b;
    moved.Y[k] += moved.Y[k] > 0 ? 0.1f : -0.1f;
    heavier.AB[k] *= 1.1f;
    for (bool one_axis : {true, false}) {
      EXPECT_NE(colstr::unmirrored_bar(moved, n, true, one_axis), 0) << round;
      EXPECT_NE(colstr::unmirrored_bar(heavier, n, true, one_axis), 0) << round;
    }
  }
}

}  // namespace
