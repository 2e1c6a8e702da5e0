// Every spelling of a name, run as a user would type it, against a real
// folder: a name that reaches the deck, an existing output or another
// output -- by a trailing slash, "./", "..", doubled slashes, a symbolic
// link, a hard link, the case of its letters -- is refused before anything
// is made, and random spellings never reach the deck.
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace colstr_test;

// The folder of every case: the deck, an old report, a folder, a link to
// the deck and to the folder, a hard link to the deck.
class Spellings : public Scratch {
 public:
  void SetUp() override {
    Scratch::SetUp();
    deck = read_file(fs::path(COLSTR_EXAMPLE_DIR) / "tied.dat");
    write_file(at("deck.dat"), deck);
    write_file(at("old.out"), OLD_REPORT);
    fs::create_directory(at("sub"));
    fs::create_symlink("deck.dat", at("ln.dat"));
    fs::create_symlink("sub", at("sublink"));
    fs::create_hard_link(at("deck.dat"), at("hard.dat"));
  }
  Outcome colstr(const std::vector<std::string>& args, const std::string& input = "") {
    return run_program(dir, args, input, FIXED_CLOCK);
  }
  std::string deck;
};

struct Spelling {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the folder's absolute name
  const char* message;            // a piece of the refusal
  std::string console = "";
};

TEST_F(Spellings, EveryNameThatReachesTheDeckOrAnotherOutputIsRefused) {
  const Spelling rows[] = {
      {"the report: the deck with a slash", {"deck.dat", "deck.dat/"}, "names a folder"},
      {"the results: the deck with a slash",
       {"--overwrite", "--results", "deck.dat/", "deck.dat", "r.out"}, "names a folder"},
      {"the curves: ./deck.dat//", {"--overwrite", "--diagram", "./deck.dat//", "deck.dat", "r.out"},
       "names a folder"},
      {"the report: an old report with a slash, no question asked", {"deck.dat", "old.out/"},
       "names a folder"},
      {"the report: an old report with /.", {"--overwrite", "deck.dat", "old.out/."},
       "names a folder"},
      {"the report: a new name with a slash", {"--overwrite", "deck.dat", "r.out/"},
       "names a folder"},
      {"the report: the folder itself", {"--overwrite", "deck.dat", "."}, "names a folder"},
      {"the report: sub/..", {"--overwrite", "deck.dat", "sub/.."}, "names a folder"},
      {"the report: a folder", {"--overwrite", "deck.dat", "sub"}, "open failure, unit 6"},
      {"the report: the deck through ..", {"--overwrite", "deck.dat", "sub/../deck.dat"},
       "the report file is the deck itself"},
      {"the report: the deck through a linked folder and ..",
       {"--overwrite", "deck.dat", "sublink/../deck.dat"}, "the report file is the deck itself"},
      {"the report: the deck by its absolute name", {"--overwrite", "deck.dat", "@/deck.dat"},
       "the report file is the deck itself"},
      {"the deck spelt another way, the report plainly", {"--overwrite", ".//deck.dat", "deck.dat"},
       "the report file is the deck itself"},
      {"the curves: a symbolic link to the deck",
       {"--overwrite", "--diagram", "ln.dat", "deck.dat", "r.out"}, "is the same file as the deck"},
      {"the results: a hard link to the deck",
       {"--overwrite", "--results", "hard.dat", "deck.dat", "r.out"},
       "is the same file as the deck"},
      {"the results: the curve file spelt another way",
       {"--overwrite", "--diagram", "old.out", "--results", "./old.out", "deck.dat", "r.out"},
       "is the same file as the curve file"},
      {"two new outputs through .. and ./",
       {"--overwrite", "--diagram", "sub/../new.csv", "--results", "./new.csv", "deck.dat", "r.out"},
       "is the same file as the curve file"},
      {"two new outputs that differ only in case",
       {"--overwrite", "--diagram", "NEW.csv", "--results", "new.csv", "deck.dat", "r.out"},
       "differ only in the case of letters"},
      {"the plot folder: the deck", {"--overwrite", "--plot", "deck.dat", "deck.dat", "r.out"},
       "the plot folder"},
      {"the plot folder: the deck with a slash",
       {"--overwrite", "--plot", "deck.dat/", "deck.dat", "r.out"}, "the plot folder deck.dat/"},
      {"typed at the console: an old report with a slash", {}, "names a folder",
       "deck.dat\nold.out/\n"},
  };
  for (const Spelling& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    std::vector<std::string> args = row.args;
    for (std::string& a : args)
      if (a.rfind("@", 0) == 0) a = dir.string() + a.substr(1);
    const auto before = snapshot();
    const Outcome o = colstr(args, row.console);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("DELETE IT"), std::string::npos) << "the question was asked";
    expect_unchanged(before);
  }
}

// A random name of an output: a way through the folder (".", "..",
// doubled slashes, the folder and its link, an absolute start; never above
// the folder), then the output's own new name or one of the folder's
// entries, and now and then a trailing slash or "/.".
std::string random_spelling(std::mt19937& rng, const std::string& folder, const std::string& own) {
  static const char* const WAY[] = {".", "..", "sub", "sublink", ""};
  static const char* const LAST[] = {"deck.dat", "DECK.DAT", "old.out", "ln.dat", "hard.dat",
                                     "sub",      "sublink",  ".",       "..",     "new.csv",
                                     "NEW.CSV"};
  std::string s = rng() % 4 == 0 ? folder + "/" : "";
  int depth = 0;
  for (int k = int(rng() % 4); k > 0; --k) {
    const std::string w = WAY[rng() % std::size(WAY)];
    if (w == ".." && depth == 0) continue;
    depth += w == ".." ? -1 : (w == "sub" || w == "sublink") ? 1 : 0;
    s += w + "/";
  }
  s += rng() % 2 ? own : LAST[rng() % std::size(LAST)];
  switch (rng() % 10) {
    case 0: s += "/"; break;
    case 1: s += "/."; break;
  }
  return s;
}

TEST_F(Spellings, RandomSpellingsNeverReachTheDeck) {
  // The outputs of the deck, made once under plain names.
  ASSERT_EQ(colstr({"--overwrite", "--diagram", "c.csv", "--results", "res.csv", "deck.dat",
                    "r.out"}).status, 0);
  const std::string report = read_file(at("r.out")), curves = read_file(at("c.csv")),
                    results = read_file(at("res.csv"));
  const unsigned seed = 20240518;
  std::mt19937 rng(seed);
  int written = 0, refused = 0;
  for (int run = 0; run < 150; ++run) {
    TearDown();
    SetUp();
    const std::string names[3] = {random_spelling(rng, dir.string(), "r.out"),
                                  random_spelling(rng, dir.string(), "c.csv"),
                                  random_spelling(rng, dir.string(), "res.csv")};
    const std::string expected[3] = {report, curves, results};
    SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ": report " +
                 names[0] + ", curves " + names[1] + ", results " + names[2]);
    const auto before = snapshot();
    const Outcome o = colstr({"--overwrite", "--diagram", names[1], "--results", names[2],
                              "deck.dat", names[0]});
    EXPECT_EQ(read_file(at("deck.dat")), deck);
    if (o.status == 0) {
      ++written;
      // Each output is where its name leads, whole.
      for (int k = 0; k < 3; ++k) {
        const fs::path p = names[k][0] == '/' ? fs::path(names[k]) : dir / names[k];
        EXPECT_EQ(read_file(p), expected[k]) << names[k];
      }
    } else {
      ++refused;
      EXPECT_EQ(o.status, 1) << o.err;
      EXPECT_NE(o.err.find("colstr: "), std::string::npos);
      expect_unchanged(before);
    }
  }
  // The spellings reach both outcomes.
  EXPECT_GT(written, 15);
  EXPECT_GT(refused, 15);
}

}  // namespace
