// Whole decks run by the colstr program, each report compared byte for byte
// with the expected report that was checked by hand against the layouts.
//
// For every tests/decks/NAME.dat (and every examples/NAME.dat, whose
// siblings stand in tests/decks/examples/):
//   NAME.expected  the report bytes (if absent, no report file may be made)
//   NAME.args      the command line (default: --overwrite NAME.dat NAME.out)
//   NAME.stdin     console input (default: none)
//   NAME.stdout    expected console output, if given
//   NAME.stderr    expected console error output, if given
//   NAME.status    expected exit status (default 0)
//   NAME.existing  a report file that exists before the run
//   NAME.contains  text that the console output must contain
// The run happens in a folder of its own with SOURCE_DATE_EPOCH=1215000000
// (02-JUL-08 12:00:00) and TZ=UTC unless NAME.epoch gives another time.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// Decks are named by their stem; the sample decks of examples/ as
// "example_STEM".
const char* const EXAMPLE = "example_";

std::vector<std::string> deck_names() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(COLSTR_DECK_DIR))
    if (e.path().extension() == ".dat") names.push_back(e.path().stem().string());
  for (const auto& e : fs::directory_iterator(COLSTR_EXAMPLE_DIR))
    if (e.path().extension() == ".dat")
      names.push_back(EXAMPLE + e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Deck : public ::testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Deck);

TEST_P(Deck, ReportMatchesByteForByte) {
  const std::string name = GetParam();
  const bool example = name.rfind(EXAMPLE, 0) == 0;
  const std::string stem = example ? name.substr(std::strlen(EXAMPLE)) : name;
  const fs::path src = example ? fs::path(COLSTR_DECK_DIR) / "examples" / stem
                               : fs::path(COLSTR_DECK_DIR) / name;
  auto sibling = [&](const char* ext) { return fs::path(src.string() + ext); };
  const fs::path deck = example ? fs::path(COLSTR_EXAMPLE_DIR) / (stem + ".dat")
                                : sibling(".dat");

  fs::path work = fs::path(COLSTR_WORK_DIR) / "decks" / name;
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy_file(deck, work / (name + ".dat"));
  if (fs::exists(sibling(".existing")))
    fs::copy_file(sibling(".existing"), work / (name + ".out"));

  std::vector<std::string> args;
  if (fs::exists(sibling(".args"))) {
    std::istringstream in(colstr_test::read_file(sibling(".args")));
    for (std::string a; in >> a;) args.push_back(a);
  } else {
    args = {"--overwrite", name + ".dat", name + ".out"};
  }
  std::string epoch = "1215000000";
  if (fs::exists(sibling(".epoch"))) {
    std::istringstream in(colstr_test::read_file(sibling(".epoch")));
    in >> epoch;
  }
  colstr_test::Outcome r = colstr_test::run_program(
      work, args,
      fs::exists(sibling(".stdin")) ? colstr_test::read_file(sibling(".stdin"))
                                    : std::string(),
      {"SOURCE_DATE_EPOCH=" + epoch, "TZ=UTC"});

  int status = 0;
  if (fs::exists(sibling(".status")))
    status = std::stoi(colstr_test::read_file(sibling(".status")));
  EXPECT_EQ(r.status, status) << "stderr:\n" << r.err;
  if (fs::exists(sibling(".stdout"))) {
    EXPECT_EQ(r.out, colstr_test::read_file(sibling(".stdout")));
  }
  if (fs::exists(sibling(".contains"))) {
    EXPECT_NE(r.out.find(colstr_test::read_file(sibling(".contains"))), std::string::npos) << r.out;
  }
  if (fs::exists(sibling(".stderr"))) {
    EXPECT_EQ(r.err, colstr_test::read_file(sibling(".stderr")));
  }
  const fs::path report = work / (name + ".out");
  if (fs::exists(sibling(".expected"))) {
    ASSERT_TRUE(fs::exists(report)) << "no report written";
    colstr_test::expect_same_bytes(colstr_test::read_file(sibling(".expected")),
                                   colstr_test::read_file(report));
  } else {
    EXPECT_FALSE(fs::exists(report)) << "a report was written";
  }
  // the deck is never touched
  EXPECT_EQ(colstr_test::read_file(work / (name + ".dat")), colstr_test::read_file(deck));
}

INSTANTIATE_TEST_SUITE_P(All, Deck, ::testing::ValuesIn(deck_names()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
