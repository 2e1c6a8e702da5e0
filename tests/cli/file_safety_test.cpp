// The program's own file handling, run as a user would: every row of the
// "what colstr does with bad input" table on files, with the deck and any
// old report byte for byte unchanged where the run is refused or stopped.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace colstr_test;

class FileSafety : public Scratch {
 public:
  void SetUp() override {
    Scratch::SetUp();
    write_file(at("deck.dat"), example("tied.dat"));
    write_file(at("r.out"), OLD_REPORT);
  }
  Outcome colstr(const std::vector<std::string>& args, const std::string& input = "") {
    return run_program(dir, args, input, FIXED_CLOCK);
  }
  // The report of the deck, made alone in a folder of its own.
  std::string report_of(const std::string& deck) {
    const fs::path alone = dir / "alone";
    fs::create_directories(alone);
    write_file(alone / "d.dat", deck);
    run_program(alone, {"--overwrite", "d.dat", "r.out"}, "", FIXED_CLOCK);
    const std::string r = read_file(alone / "r.out");
    fs::remove_all(alone);
    return r;
  }
  // Whether a temporary of colstr's is in the folder.
  bool temporary_in(const fs::path& folder) const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().filename().string().find(".colstr-") != std::string::npos) return true;
    return false;
  }
};

struct RefusedRun {
  const char* what;
  std::vector<std::string> args;
  std::string console;  // typed at the console
  const char* message;  // a piece of the message on standard error
};

TEST_F(FileSafety, RefusedRunsTouchNothing) {
  const std::string long_name(300, 'r');
  std::string too_long = ".";
  while (too_long.size() < 4200) too_long += "/.";
  too_long += "/rep";
  const RefusedRun runs[] = {
      {"the curve file is the deck", {"--overwrite", "--diagram", "deck.dat", "deck.dat", "r.out"},
       "", "the curve file deck.dat is the deck"},
      {"the curve file is the report", {"--overwrite", "--diagram", "r.out", "deck.dat", "r.out"},
       "", "the curve file r.out is the report file"},
      {"the plot folder is a plain file", {"--overwrite", "--plot", "f", "deck.dat", "r.out"}, "",
       "the plot folder f is not a folder"},
      {"the curve file's folder is missing",
       {"--overwrite", "--diagram", "nowhere/x.csv", "deck.dat", "r.out"}, "",
       "cannot write the curve file nowhere/x.csv"},
      {"Y at the console, then a plot folder that is a file", {"--plot", "f"},
       "deck.dat\nr.out\nY\n", "the plot folder f is not a folder"},
      {"Y at the console, then a curve file in no folder", {"--diagram", "nowhere/x.csv"},
       "deck.dat\nr.out\nY\n", "cannot write the curve file nowhere/x.csv"},
      {"a report name with a part too long", {"--overwrite", "deck.dat", long_name}, "",
       "longer than the system takes"},
      {"a report name too long", {"--overwrite", "deck.dat", too_long}, "",
       "longer than the system takes"},
  };
  for (const RefusedRun& run : runs) {
    SCOPED_TRACE(run.what);
    TearDown();
    SetUp();
    write_file(at("f"), "a plain file\n");
    const auto before = snapshot();
    const Outcome o = colstr(run.args, run.console);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(run.message), std::string::npos) << o.err;
    expect_unchanged(before);
  }
}

TEST_F(FileSafety, ADrawingNeverLandsOnTheDeckOrTheReport) {
  const std::string deck = example("tied.dat");
  const std::string expected = report_of(deck);
  // The deck saved under the name of the first drawing.
  fs::create_directory(at("p"));
  write_file(at("p/1-x.svg"), deck);
  Outcome o = colstr({"--overwrite", "--plot", "p", "p/1-x.svg", "r.out"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("p/1-x.svg"), std::string::npos) << o.err;
  EXPECT_EQ(read_file(at("p/1-x.svg")), deck);
  colstr_test::expect_same_bytes(expected, read_file(at("r.out")));
  EXPECT_TRUE(fs::exists(at("p/1-y.svg")));  // the other drawings are made
  // The report named as the drawing of problem 2.
  fs::create_directory(at("q"));
  o = colstr({"--overwrite", "--plot", "q", "deck.dat", "q/2-x.svg"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("q/2-x.svg"), std::string::npos) << o.err;
  colstr_test::expect_same_bytes(expected, read_file(at("q/2-x.svg")));
  EXPECT_FALSE(temporary_in(at("p")));
  EXPECT_FALSE(temporary_in(at("q")));
}

TEST_F(FileSafety, APlainRunLeavesOnlyItsOutputs) {
  const Outcome o = colstr({"--overwrite", "--diagram", "c.csv", "--plot", "p", "deck.dat", "r.out"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "colstr: 3 problems solved, 0 refused\n");
  colstr_test::expect_same_bytes(report_of(example("tied.dat")), read_file(at("r.out")));
  EXPECT_FALSE(temporary_in(dir));
  EXPECT_FALSE(temporary_in(at("p")));
  EXPECT_EQ(std::distance(fs::directory_iterator(at("p")), fs::directory_iterator()), 10);
}

// Starts colstr on a deck long enough to be stopped in the middle, with its
// outputs in the folder; returns its process id.
pid_t start_long_run(const fs::path& dir) {
  return start_program(dir, {"--overwrite", "--diagram", "c.csv", "--plot", "p", "long.dat", "r.out"},
                       -1, -1, -1);
}

TEST_F(FileSafety, ASignalMidRunLeavesTheOldFiles) {
  // The heaviest design a user can ask for, many times over: seconds of work.
  const std::string heavy = read_file(fs::path(COLSTR_EXAMPLE_DIR) / "../bench/design_tied_worst.dat");
  ASSERT_FALSE(heavy.empty());
  write_file(at("long.dat"), repeated(heavy, 1000));
  write_file(at("c.csv"), "old curves\n");
  fs::create_directory(at("p"));
  write_file(at("p/1-x.svg"), "an old drawing\n");
  const auto before = snapshot();
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t pid = start_long_run(dir);
    ASSERT_GT(pid, 0);
    // Wait until the report is being written.
    bool writing = false;
    for (int k = 0; k < 2000 && !writing; ++k) {
      writing = temporary_in(dir);
      if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(writing);
    ASSERT_EQ(kill(pid, sig), 0);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 128 + sig);
    expect_unchanged(before);
  }
}

// Waits until colstr has a temporary in the folder.
bool wait_for_temporary(const std::function<bool()>& writing) {
  for (int k = 0; k < 2000; ++k) {
    if (writing()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(FileSafety, TheNextRunRemovesTheTemporariesOfAKilledRun) {
  const std::string heavy = read_file(fs::path(COLSTR_EXAMPLE_DIR) / "../bench/design_tied_worst.dat");
  write_file(at("long.dat"), repeated(heavy, 1000));
  const pid_t pid = start_long_run(dir);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for_temporary([&] { return temporary_in(dir) && temporary_in(at("p")); }));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(st));
  // What SIGKILL left: temporaries beside the report and in the plot folder.
  std::string left;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".colstr-") != std::string::npos)
      left = e.path().filename().string();
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(read_file(at("r.out")), OLD_REPORT);
  // ".r.out.colstr-TAG-PID-XXXXXX": files of the same pattern that are not
  // provably leftovers stay.
  const size_t tag_at = left.find(".colstr-") + 8;
  const std::string tag = left.substr(tag_at, 8);
  const std::vector<std::string> not_stale = {
      ".r.out.colstr-" + tag + "-" + std::to_string(getpid()) + "-AAAAAA",  // alive
      ".r.out.colstr-" + std::string(tag == "00000000" ? "11111111" : "00000000") + "-" +
          std::to_string(pid) + "-AAAAAA",  // another machine
      ".r.out.colstr-AbCdEf",               // no process named
      ".c.csv.colstr-" + tag + "-" + std::to_string(pid) + "-BBBBBB",  // a folder
  };
  for (size_t k = 0; k + 1 < not_stale.size(); ++k) write_file(at(not_stale[k]), "keep\n");
  fs::create_directory(at(not_stale.back()));
  std::string others;  // a leftover of another user's
  if (geteuid() == 0) {
    others = ".d.out.colstr-" + tag + "-" + std::to_string(pid) + "-CCCCCC";
    write_file(at(others), "another user's\n");
    ASSERT_EQ(chown(at(others).c_str(), colstr_test::OTHER_USER, colstr_test::OTHER_USER), 0);
  }
  const Outcome o = colstr({"--overwrite", "--diagram", "c.csv", "--plot", "p", "deck.dat", "r.out"});
  EXPECT_EQ(o.status, 0) << o.err;
  // The report's and the curves' temporaries, and the drawings'.
  EXPECT_NE(o.err.find("colstr: removed 2 temporary files from ., left by colstr runs that "
                       "were killed"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(" from p, "), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(at(left)));
  for (const auto& e : fs::directory_iterator(at("p")))
    EXPECT_EQ(e.path().filename().string().find(".colstr-"), std::string::npos) << e.path();
  for (const std::string& name : not_stale) EXPECT_TRUE(fs::exists(at(name))) << name;
  if (!others.empty()) {
    EXPECT_TRUE(fs::exists(at(others)));
  }
}

TEST_F(FileSafety, AnEndlessOrHugeDeckEndsAtOnceWithAMessage) {
  const auto before = snapshot();
  const std::string big = at("../" + dir.filename().string() + "-big.dat");
  struct Row {
    const char* what;
    std::vector<std::string> command;
    int status;
  };
  const std::string bin = COLSTR_BINARY;
  const Row rows[] = {
      {"/dev/zero", {bin, "--overwrite", "/dev/zero", "r.out"}, 1},
      {"/dev/zero checked", {bin, "--check", "/dev/zero"}, 4},
      {"an endless standard input",
       {"sh", "-c", "yes '*B0001 A TITLE CARD' | " + bin + " --overwrite /dev/stdin r.out"}, 1},
      {"a file one byte beyond the limit", {bin, "--overwrite", big, "r.out"}, 1},
  };
  // 16 MB and one byte of title cards.
  {
    std::string card(79, ' ');
    card[0] = '*';
    card += '\n';
    std::string deck;
    while (deck.size() < (16u << 20)) deck += card;
    deck.resize(16u << 20);
    write_file(big, deck + "\n");
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = colstr_test::run_command(dir, row.command);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(o.status, row.status) << o.err;
    EXPECT_NE(o.err.find("the deck is larger than 16 MB"), std::string::npos) << o.err;
    EXPECT_LT(seconds, 10.0);
    expect_unchanged(before);
  }
  // A deck of exactly 16 MB is read.
  fs::resize_file(big, 16u << 20);
  const Outcome o = colstr({"--overwrite", big, "r.out"});
  fs::remove(big);
  EXPECT_EQ(o.status, 0) << o.err.substr(0, 300);
}

TEST_F(FileSafety, AFullDiskStopsTheRunAndKeepsTheOldFiles) {
  SKIP_UNLESS(geteuid() == 0, "not root: cannot mount a small tmpfs to fill");
  SKIP_UNLESS(mount_tmpfs("small", 0, "size=1m"),
              "cannot mount a 1 MB tmpfs: " << std::strerror(errno));
  // About 1.9 MB of curves for a 1 MB disk.
  write_file(at("deck.dat"), repeated(example("tied.dat"), 10));
  write_file(at("small/r.out"), OLD_REPORT);
  write_file(at("small/c.csv"), "old curves\n");
  const auto before = snapshot();
  const Outcome o = colstr({"--overwrite", "--diagram", "small/c.csv", "deck.dat", "small/r.out"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("small/c.csv"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
  expect_unchanged(before);
}

TEST_F(FileSafety, TwoRunsOnOneReportLeaveOneWholeReport) {
  const std::string decks[2] = {repeated(example("tied.dat"), 40),
                                repeated(example("round.dat"), 40)};
  const std::string reports[2] = {report_of(decks[0]), report_of(decks[1])};
  ASSERT_NE(reports[0], reports[1]);
  for (int w = 0; w < 2; ++w) {
    fs::create_directory(at("run" + std::to_string(w)));
    write_file(at("run" + std::to_string(w) + "/d.dat"), decks[w]);
  }
  for (int round = 0; round < 3; ++round) {
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
      pids[w] = fork();
      if (pids[w] == 0)
        _exit(run_program(at("run" + std::to_string(w)), {"--overwrite", "d.dat", at("r.out")},
                          "", FIXED_CLOCK).status);
    }
    for (pid_t pid : pids) {
      int st = 0;
      ASSERT_EQ(waitpid(pid, &st, 0), pid);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    const std::string got = read_file(at("r.out"));
    EXPECT_TRUE(got == reports[0] || got == reports[1])
        << "a report of " << got.size() << " bytes, neither run's";
    EXPECT_FALSE(temporary_in(dir));
  }
}

}  // namespace
