// colstr --check run as a user runs it: the listing of a good and of a bad
// deck, the exit statuses, and the golden decks that must draw no warning.
// Also the end-of-run line of an ordinary run.
#include "driver/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

fs::path work(const std::string& name) {
  fs::path d = fs::path(COLSTR_WORK_DIR) / "check" / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(DeckCheck, AGoodDeckIsListedFieldByFieldAndExitsClean) {
  fs::path dir = work("good");
  fs::copy_file(fs::path(COLSTR_EXAMPLE_DIR) / "tied.dat", dir / "tied.dat");
  auto r = colstr_test::run_program(dir, {"--check", "tied.dat"}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* text : {
           "      | 12345678901234567890123456789012345678901234567890123456789012345678901234567890\n",
           "    3 | I T\n      = control card: problem 1 of the deck\n"
           "        1-2    mode code           \"I \"      I                               investigation\n",
           "    4 |   20.0  20.0   4.0  60.0\n      = material card\n",
           "        19-24  FY                  \"  60.0\"  60                       ksi    yield stress of the bars\n",
           "        25-28  PHIC                \"    \"    0 -> 0.7 (default)",
           "        16-20  COVER(1)            \"     \"   0 -> 2.5                 in     row 1: clear cover",
           "   12 |  04    500  200    0  800  100    0  200  250    0 1200   20    0\n      = load card\n",
           "        41-45  AMX(3)              \"  250\"   250                      kip-ft moment about x",
           "\n3 problems read, 0 refused; 0 errors, 0 warnings\n"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << "missing:\n" << text << "\nin:\n" << r.out;
  }
  // nothing is solved
  EXPECT_EQ(r.out.find("VANDREL"), std::string::npos);
}

TEST(DeckCheck, ABadDeckShowsItsDiagnosticsInPlaceAndExitsFour) {
  fs::path dir = work("bad");
  colstr_test::write_file(dir / "bad.dat",
                          "*B0001 A BLANK YIELD STRESS\nI T\n  20.0  20.0   4.0\n1 8 9 2.5\n0 0\n"
                          "*B0002 A LOAD CARD ONE COLUMN TO THE RIGHT\nI T\n  20.0  20.0   4.0  60.0\n"
                          "1 8 9 2.5\n3 11\n  01  500  200    0\n");
  auto r = colstr_test::run_program(dir, {"--check", "bad.dat"}, "");
  EXPECT_EQ(r.status, colstr::CHECK_ERRORS);
  for (const char* text : {
           "    3 |   20.0  20.0   4.0\n      = material card\n",
           "bad.dat:3:19-24: error: FY of the material card: no yield stress (a blank field reads as "
           "zero) (value read \"      \")\n    3 |   20.0  20.0   4.0\n      |                   ^~~~~~\n",
           "    4 | 1 8 9 2.5\n      = skipped: the problem above was refused",
           "    5 | 0 0\n      = skipped",
           "   11 |   01  500  200    0\n      = load card\n",
           "bad.dat:11:3-19: warning: the load card: this card looks shifted 1 column right",
           "\n2 problems read, 1 refused (line 3); 1 error, 1 warning\n"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << "missing:\n" << text << "\nin:\n" << r.out;
  }
  // warnings only
  colstr_test::write_file(dir / "warn.dat", "I T  C1\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n0 0\n");
  EXPECT_EQ(colstr_test::run_program(dir, {"--check", "warn.dat"}, "").status, colstr::CHECK_WARNINGS);
  // a deck that cannot be read to its end, one that does not exist
  colstr_test::write_file(dir / "cut.dat", "I T\n  20.0  20.0   4.0  60.0\n");
  EXPECT_EQ(colstr_test::run_program(dir, {"--check", "cut.dat"}, "").status, colstr::CHECK_ERRORS);
  EXPECT_EQ(colstr_test::run_program(dir, {"--check", "nosuch.dat"}, "").status, colstr::CHECK_ERRORS);
  EXPECT_EQ(colstr_test::run_program(dir, {"--check", "bad.dat", "r.out"}, "").status, 2);
}

TEST(DeckCheck, QuietPrintsOnlyTheDiagnosticsAndTheCount) {
  fs::path dir = work("quiet");
  colstr_test::write_file(dir / "bad.dat",
                          "*B0001\nI T\n  20.0  20.0   4.0\n1 8 9 2.5\n0 0\n"
                          "*B0002\nI T\n  20.0  20.0   4.0    60\n1 8 9 2.5\n0\n");
  auto quiet = colstr_test::run_program(dir, {"--check", "--quiet", "bad.dat"}, "");
  auto full = colstr_test::run_program(dir, {"--check", "bad.dat"}, "");
  EXPECT_EQ(quiet.status, colstr::CHECK_ERRORS);
  EXPECT_EQ(quiet.status, full.status);
  // the blocks of the full listing, in deck order, and its last line
  const std::string error =
      "bad.dat:3:19-24: error: FY of the material card: no yield stress (a blank field reads as "
      "zero) (value read \"      \")\n    3 |   20.0  20.0   4.0\n      |                   ^~~~~~\n";
  const std::string warning =
      "bad.dat:8:19-24: warning: FY of the material card: \"60\" reads 0.060 ksi: a number typed "
      "without a point takes the field's 3 implied decimals; type the decimal point, \"60.0\" "
      "(value read \"    60\")\n    8 |   20.0  20.0   4.0    60\n      |                   ^~~~~~\n";
  const std::string count = "2 problems read, 1 refused (line 3); 1 error, 1 warning\n";
  EXPECT_EQ(quiet.out, error + warning + count);
  for (const std::string& block : {error, warning, count})
    EXPECT_NE(full.out.find(block), std::string::npos) << block;
  // a clean deck: the count alone
  fs::copy_file(fs::path(COLSTR_EXAMPLE_DIR) / "tied.dat", dir / "tied.dat");
  auto clean = colstr_test::run_program(dir, {"--check", "--quiet", "tied.dat"}, "");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "3 problems read, 0 refused; 0 errors, 0 warnings\n");
  // --quiet belongs to --check
  EXPECT_EQ(colstr_test::run_program(dir, {"--quiet", "tied.dat", "r.out"}, "").status, 2);
}

// Every example and every deck of the tests: those that are not about bad
// input draw no error and no warning.
TEST(DeckCheck, TheGoldenDecksThatAreNotAboutBadInputAreClean) {
  const std::map<std::string, int> expected = {
      {"bad_cards", 4},      {"binary_junk", 4},        {"conversion_error", 4},
      {"eof_in_problem", 4}, {"fuzz_slow_material", 4}, {"input_errors", 4},
      {"overflow_field", 4}, {"tab_in_field", 4},       {"load_count_beyond_card", 4},
      {"input_mends", 4},
      // a design without moments, and a control card with text in columns 6-9
      {"control_card_first", 4},
      // a title beyond column 80 and text beyond the material card's fields
      {"odd_lines", 3},
      // bars not symmetric about an axis the problem analyses: only one
      // sense of the moment is analysed, which the warning says
      {"bars", 3},           {"biaxial_contour", 3},   {"search_mends", 3},
      // NSIZE(1) "10" typed in columns 15-16: it reads 1 (the deck's report is kept as it is)
      {"design_huge_limit_no_trial", 3},
  };
  int decks = 0;
  for (const char* folder : {COLSTR_EXAMPLE_DIR, COLSTR_DECK_DIR}) {
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".dat") continue;
      const std::string stem = e.path().stem().string();
      fs::path dir = work("golden_" + stem);
      fs::copy_file(e.path(), dir / "deck.dat");
      auto r = colstr_test::run_program(dir, {"--check", "deck.dat"}, "");
      auto it = expected.find(stem);
      EXPECT_EQ(r.status, it == expected.end() ? 0 : it->second) << e.path() << "\n" << r.out;
      ++decks;
    }
  }
  EXPECT_GT(decks, 30);
}

TEST(EndOfRun, CountsProblemsSolvedAndRefusedWithTheirLines) {
  fs::path dir = work("summary");
  colstr_test::write_file(dir / "d.dat",
                          "*B0001\nI T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n0 0\n"
                          "*B0002\nI T\n  20.0  20.0   4.0  60.0\n1 7 9 2.5\n0 0\n"
                          "*B0003\nI T  C3\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n0 0\n"
                          "*B0004\nI T\n  20.0  20.0   0.0  60.0\n1 8 9 2.5\n0 0\n");
  auto r = colstr_test::run_program(dir, {"--overwrite", "d.dat", "d.out"}, "",
                                    {"SOURCE_DATE_EPOCH=1215000000", "TZ=UTC"});
  // warnings and input errors leave the exit status of a run as it was
  EXPECT_EQ(r.status, 0);
  const std::string last = "colstr: 2 problems solved, 2 refused (lines 9, 18); 1 warning\n";
  ASSERT_GE(r.err.size(), last.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - last.size()), last) << r.err;
  EXPECT_NE(r.err.find("d.dat:9:2-3: error: NBAR of the reinforcement card"), std::string::npos);
  EXPECT_NE(r.err.find("d.dat:12:6-7: warning: columns 6-7 of the control card"), std::string::npos);
}

// A warning is a doubt about the input: --strict fails the run on it, a plain
// run ends as it always did.
TEST(EndOfRun, StrictCountsWarnings) {
  fs::path dir = work("strict_warning");
  colstr_test::write_file(dir / "d.dat", "*B0001\nI T\n  20.0  20.0   4.0    60\n1 8 9 2.5\n0\n");
  const std::vector<std::string> clock = {"SOURCE_DATE_EPOCH=1215000000", "TZ=UTC"};
  auto lax = colstr_test::run_program(dir, {"--overwrite", "d.dat", "d.out"}, "", clock);
  const std::string report = colstr_test::read_file(dir / "d.out");
  auto strict = colstr_test::run_program(dir, {"--overwrite", "--strict", "d.dat", "d.out"}, "", clock);
  EXPECT_EQ(lax.status, 0) << lax.err;
  EXPECT_EQ(strict.status, 5) << strict.err;
  EXPECT_EQ(strict.err, lax.err);
  EXPECT_NE(strict.err.find("colstr: 1 problem solved, 0 refused; 1 warning\n"), std::string::npos);
  EXPECT_EQ(colstr_test::read_file(dir / "d.out"), report);  // the report is the same
}

}  // namespace
