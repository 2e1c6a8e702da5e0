// Diagnostics of input errors and of cards that cannot be read: each names
// the line, the columns, the field and the card, and says why.  The warning
// rules on small problems.
#include "driver/diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

using colstr::Step;
using colstr_test::Problem;

namespace {

const std::string TIED = "I T\n  20.0  20.0   4.0  60.0\n";
const std::string BARS = "1 8 9 2.5\n";
const std::string DESIGN = "D T\n  20.0  30.0   4.0  60.0\n1    2.000  2 5       4 9\n";

struct Case {
  std::string deck;
  Step step;
  const char* head;  // the start of the diagnostic's first line
  const char* also;  // further text of that line, or nullptr
};

TEST(Diagnostics, EveryInputErrorNamesItsLineColumnsFieldAndCard) {
  const Case cases[] = {
      {"i t\n" + TIED.substr(4) + BARS, Step::INPUT_ERROR,
       "test.dat:1:1-2: error: mode code of the control card: lower-case letters are not read", nullptr},
      {"I t\n" + TIED.substr(4) + BARS, Step::INPUT_ERROR,
       "test.dat:1:3-4: error: member code of the control card: lower-case", nullptr},
      {"IT\n" + TIED.substr(4) + BARS, Step::INPUT_ERROR,
       "test.dat:1:1-2: error: mode code of the control card: column 2 must be blank", nullptr},
      {" I T\n" + TIED.substr(4) + BARS, Step::INPUT_ERROR,
       "test.dat:1:1-2: error: mode code of the control card: the code stands one column to the right", nullptr},
      {"I R\n  -1.0  20.0   4.0  60.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:1-6: error: B of the material card: a round member's diameter cannot be negative", nullptr},
      {"I T\n  20.0   0.0   4.0  60.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:7-12: error: T of the material card: the depth", nullptr},
      {"I T\n  20.0  20.0   0.0  60.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:13-18: error: FC of the material card: the concrete strength must be greater than zero", nullptr},
      // concrete of 10.4 ksi with the default EC and ECU: the hint names the values to give
      {"I T\n  20.0  20.0  10.4  60.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:13-18: error: FC of the material card: the peak strain 2 FCC/EC = 0.00301 is not below ECU = 0.003",
       "give EC of 5894 or more (columns 54-59), or ECU of 0.0031 or more (columns 66-70)"},
      {colstr_test::card({{6, "20.0"}, {12, "20.0"}, {18, "4.0"}, {24, "60.0"}, {59, "40000"}}),
       Step::INPUT_ERROR, "", nullptr},  // placeholder replaced below
      {"I T\n  20.0  20.0   4.0  60.0 1.1\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:25-28: error: PHIC of the material card: a strength reduction factor above 1", nullptr},
      {"I T\n  20.0  20.0   4.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:19-24: error: FY of the material card: no yield stress (a blank field reads as zero)", nullptr},
      {"I T\n  20.0  20.0   4.0   0.0\n" + BARS, Step::INPUT_ERROR,
       "test.dat:2:19-24: error: FY of the material card: the yield stress must be greater than zero", nullptr},
      {TIED + "1 7 9 2.5\n", Step::INPUT_ERROR,
       "test.dat:3:2-3: error: NBAR of the reinforcement card: a tied member needs an even number of bars", nullptr},
      {TIED + "1 8 1 2.5\n", Step::INPUT_ERROR,
       "test.dat:3:4-5: error: NSZ of the reinforcement card: bar size 1 does not exist", nullptr},
      {TIED + "2      2.0  4 8       4 8      -1 6\n", Step::INPUT_ERROR,
       "test.dat:3:32-33: error: NROW(3) of the reinforcement card: a side row cannot hold fewer than no bars", nullptr},
      {TIED + "3 4\n  1.00  7.000  7.000  0.00 -7.000  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n",
       Step::INPUT_ERROR, "test.dat:4:21-26: error: AB(2) of the bar card: the area of a bar must be greater than zero", nullptr},
      {TIED + "3 5\n  1.00  7.000  7.000  1.00 -7.000  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n"
              " -1.00  0.000  0.000\n",
       Step::INPUT_ERROR, "test.dat:5:1-6: error: AB(5) of the bar card: the area of a bar must be greater than zero", nullptr},
      {"D T\n  20.0  30.0   4.0  60.0\n3    2.000  2 5       4 9\n", Step::INPUT_ERROR,
       "test.dat:3:1-1: error: KBAR of the reinforcement card: a tied design lays out its own bars", nullptr},
      {TIED + BARS + "5 11\n", Step::INPUT_ERROR,
       "test.dat:4:1-1: error: KLOAD of the load control card: load option 5 does not exist", nullptr},
      {TIED + BARS + "2 11\n 01  100  400    0\n", Step::INPUT_ERROR,
       "test.dat:5:16-20: error: STEP(1) of the load card: a range needs a step greater than zero", nullptr},
      {TIED + BARS + "3 11\n 02  500  200    0  300  -10    0\n", Step::INPUT_ERROR,
       "test.dat:5:26-30: error: AMX(2) of the load card: a negative moment", nullptr},
      {TIED + BARS + "3 11\n 01   -500    0    0\n", Step::INPUT_ERROR,
       "test.dat:5:6-10: error: AP(1) of the load card: a negative axial load", nullptr},
      {TIED + BARS + "3 11\n 01    0    0    0\n", Step::INPUT_ERROR,
       "test.dat:5:6-10: error: AP(1) of the load card: a load of zeros", nullptr},
      {TIED + BARS + "2 1\n 01    1  129    1\n", Step::INPUT_ERROR,
       "test.dat:5:16-20: error: STEP(1) of the load card: the range makes more than 128 load cases", nullptr},
      {DESIGN + "1 111\n 01  500\n", Step::INPUT_ERROR,
       "test.dat:4:1-1: error: KLOAD of the load control card: a design needs loads with moments", nullptr},
      {DESIGN + "3 1\n 01  500    0    0\n", Step::INPUT_ERROR,
       "test.dat:4:4-4: error: x flag of the load control card: no load carries a moment", nullptr},
      // cards that cannot be read end the run; the diagnostic says where and why
      {"I T\n  20.0  20.0   4.O  60.0\n" + BARS, Step::FAILED,
       "test.dat:2:13-18: error: FC of the material card: the letter O where the digit 0 belongs", nullptr},
      {"I T\n  20.0  20.0   4.0  60.0\n1x8 9 2.5\n", Step::FAILED,
       "test.dat:3:2-3: error: NBAR of the reinforcement card: \"x\" is not part of a number (a whole number, I2)", nullptr},
      {TIED + BARS + "3 11\n 06  100   10    0  100   10    0  100   10    0  100   10    0  100   10    0\n"
                     " 01  100   10    0\n",
       Step::FAILED,
       "test.dat:5:2-3: error: count of the load card: 6 triples announced, but a card holds 5", nullptr},
      {TIED + BARS + "3 21\n 01  100   10    0\n", Step::FAILED,
       "test.dat:6: error: the deck ends here, inside a problem: its load card is missing", nullptr},
  };
  for (Case c : cases) {
    if (c.head[0] == '\0') {
      c.deck = "I T\n" + c.deck + BARS;
      c.head = "test.dat:2:54-59: error: EC of the material card: the peak strain 2 FCC/EC = 0.00017 is below a tenth of ECU";
      c.also = "give EC of 22666 or less";
    }
    Problem pr(c.deck);
    EXPECT_EQ(pr.step(), c.step) << c.deck;
    const std::string err = pr.errors();
    size_t at = err.find(c.head);
    ASSERT_NE(at, std::string::npos) << c.deck << "\n" << err;
    const std::string line = err.substr(at, err.find('\n', at) - at);
    if (c.also) {
      EXPECT_NE(line.find(c.also), std::string::npos) << line;
    }
    // the run's record keeps it, and no warning comes with these cards
    ASSERT_FALSE(pr.st().diagnostics.empty());
    for (const auto& d : pr.st().diagnostics)
      EXPECT_EQ(d.severity, colstr::Diagnostic::Severity::ERROR) << err;
  }
}

TEST(Diagnostics, TheBlockShowsTheCardAndAMarkerUnderTheColumns) {
  Problem pr("I T\n  20.0  20.0   4.0\n" + BARS);
  EXPECT_EQ(pr.errors(),
            "test.dat:2:19-24: error: FY of the material card: no yield stress (a blank field reads "
            "as zero) (value read \"      \")\n"
            "    2 |   20.0  20.0   4.0\n"
            "      |                   ^~~~~~\n");
}

struct WarningCase {
  std::string deck;
  std::vector<const char*> heads;  // the first lines' starts, in order; none: no warning
};

TEST(Warnings, CardsThatAreProbablyNotWhatWasMeant) {
  const WarningCase cases[] = {
      // a good problem draws none
      {TIED + BARS + "3 11\n 02  500  200    0  800  100    0\n", {}},
      // a load card typed one column to the right: its count reads 0, one slip told once
      {TIED + BARS + "3 11\n  01  500  200    0\n",
       {"test.dat:5:3-19: warning: the load card: this card looks shifted 1 column right of its "
        "fields: count reads 0; moved 1 column left it would read 1"}},
      // a minus sign one column left of its field is dropped
      {TIED + BARS + "1 11\n 01 -500\n",
       {"test.dat:5:5-8: warning: AP(1) of the load card: the sign \"-\" in column 5 stands outside the "
        "field (columns 6-10) and is not read: the value reads as 500"}},
      // values beyond the count
      {TIED + BARS + "3 11\n 01  500  200    0  800  100    0\n",
       {"test.dat:5:21-33: warning: columns 21-33 of the load card: the count in columns 2-3 is 1: values "
        "here are not read"}},
      // text where no field reads
      {"I T\n  20.0  20.0   4.0  60.0                                                NOTE\n" + BARS,
       {"test.dat:2:73-76: warning: columns 73-76 of the material card: no field of this card reads them"}},
      {"I T   COLUMN C1\n  20.0  20.0   4.0  60.0\n" + BARS,
       {"test.dat:1:7-15: warning: columns 7-15 of the control card: no field"}},
      // a material card shifted one column to the right reads every value as typed
      // ("20." and "0  20."): nothing to say
      {"I T\n   20.0  20.0   4.0  60.0\n" + BARS, {}},
      // shifted two columns, each number loses its point to the next field: one warning
      {"I T\n    20.0  20.0   4.0  60.0\n" + BARS,
       {"test.dat:2:5-26: warning: the material card: this card looks shifted 2 columns right of "
        "its fields: B reads 0.02, T 0.02, FC 0.04 and FY 0.06; moved 2 columns left they would "
        "read 20, 20, 4 and 60"}},
      // values in the wrong unit
      {"I T\n  20.0  20.0 4000.  60.0\n" + BARS,
       {"test.dat:2:13-18: warning: FC of the material card: FC = 4000 ksi is beyond any concrete; it "
        "looks like psi (FC is in ksi: 4)"}},
      {"I T\n  20.0  20.0  4.0 60000.\n" + BARS,
       {"test.dat:2:19-24: warning: FY of the material card: FY = 60000 ksi is beyond any reinforcing "
        "steel; it looks like psi (FY is in ksi: 60)"}},
      {"I T\n 500.0 500.0   4.0  60.0\n1 8 9 2.5\n",
       {"test.dat:2:1-12: warning: B and T of the material card: B: 500 in is beyond any real column"}},
      {"I R\n   2.0         4.0  60.0\n1 4 3 0.5\n",
       {"test.dat:2:1-6: warning: B of the material card: 2 in is smaller than any real column"}},
      {TIED + "1 8 9 10.0\n",
       {"test.dat:3:6-10: warning: COVER of the reinforcement card: a cover of 10 in is half the section (20 in) or more"}},
      {"D R\n  20.0         4.0  60.0\n1    10.00  6 6      2410\n3 11\n 01  500  160    0\n",
       {"test.dat:3:6-10: warning: COVER of the reinforcement card: a cover of 10 in is half the section"}},
      // bars outside the concrete, bars on top of each other
      {TIED + "3 4\n  1.00 12.000  7.000  1.00 -7.000  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n",
       {"test.dat:4:7-13: warning: X(1) of the bar card: 1 bar lies outside the concrete, the first bar 1 at (12, 7)"}},
      {TIED + "3 4\n  1.00  7.000  7.000  1.00  7.500  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n",
       {"test.dat:4:27-33: warning: X(2) of the bar card: 1 pair of bars overlap, the first bars 1 and 2"}},
      {"I R\n  20.0         4.0  60.0\n140 9 2.5\n",
       {"test.dat:3:2-3: warning: NBAR of the reinforcement card: 40 pairs of bars overlap"}},
      // where laid-out bars stand is given to three figures
      {"I T\n  12.0  12.0   4.0  60.0\n2     2.0  9 9       9 9\n",
       {"test.dat:3:12-13: warning: NROW(1) of the reinforcement card: 16 pairs of bars overlap, the "
        "first bars 1 and 2 at (3.44, 3.44) and (2.58, 3.44)"}},
      // more bars on the bar card than NBAR
      {TIED + "3 3\n  1.00  7.000  7.000  1.00 -7.000  7.000  1.00  7.000 -7.000  1.00 -7.000 -7.000\n",
       {"test.dat:4:63-80: warning: columns 63-80 of the bar card: beyond the NBAR = 3 bars of the "
        "reinforcement card: not read"}},
  };
  for (const WarningCase& c : cases) {
    Problem pr(c.deck);
    const std::string err = pr.errors();
    std::vector<std::string> warned;
    for (size_t at = 0; (at = err.find(": warning: ", at)) != std::string::npos; ++at) {
      size_t from = err.rfind('\n', at);
      from = from == std::string::npos ? 0 : from + 1;
      warned.push_back(err.substr(from, err.find('\n', at) - from));
    }
    ASSERT_EQ(warned.size(), c.heads.size()) << c.deck << "\n" << err;
    for (size_t k = 0; k < warned.size(); ++k)
      EXPECT_EQ(warned[k].rfind(c.heads[k], 0), 0u) << warned[k] << "\nwanted: " << c.heads[k];
  }
}

}  // namespace
