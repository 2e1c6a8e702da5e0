// The --plot folder, run as a user would: it holds one run's drawings (an
// earlier run's are removed only when they are provably colstr's, and no
// other file is touched), it is made only once the run goes ahead, and a
// disk that fills while drawing stops the run with the old files kept.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace colstr_test;

std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class PlotFolder : public Scratch {
 public:
  Outcome colstr(const std::vector<std::string>& args, const std::string& input = "") {
    return run_program(dir, args, input, FIXED_CLOCK);
  }
};

TEST_F(PlotFolder, HoldsOneRunsDrawingsAndNothingElseIsTouched) {
  // Six problems drawn, then three: the drawings of problems 4 to 6 go.
  write_file(at("six.dat"), repeated(example("tied.dat"), 2));
  write_file(at("three.dat"), example("tied.dat"));
  ASSERT_EQ(colstr({"--overwrite", "--plot", "p", "six.dat", "r.out"}).status, 0);
  const std::set<std::string> six = entries(at("p"));
  ASSERT_EQ(six.size(), 20u);
  ASSERT_EQ(colstr({"--overwrite", "--plot", "p", "three.dat", "r.out"}).status, 0);
  const std::set<std::string> three = entries(at("p"));
  ASSERT_EQ(three.size(), 10u);
  for (const std::string& name : three) EXPECT_TRUE(six.count(name)) << name;
  EXPECT_FALSE(fs::exists(at("p/4-x.svg")));

  // Files that are not provably colstr's drawings stay, whatever their names.
  const std::string drawing = read_file(at("p/1-x.svg"));
  struct Kept {
    const char* name;
    const char* why;
  };
  const Kept kept[] = {
      {"p/notes.txt", "not named like a drawing"},
      {"p/1-x.svg.bak", "not named like a drawing"},
      {"p/04-x.svg", "not named as colstr numbers its drawings"},
      {"p/7-x.svg", "a drawing's name, but the user's own SVG"},
      {"p/7-y.svg", "a drawing's name, but plain text"},
      {"p/8-x.svg", "a symbolic link to a drawing"},
      {"p/8-y.svg", "a drawing with a second link elsewhere"},
  };
  write_file(at("p/notes.txt"), "the user's notes\n");
  write_file(at("p/1-x.svg.bak"), drawing);
  write_file(at("p/04-x.svg"), drawing);
  write_file(at("p/7-x.svg"),
             "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><title>mine"
             "</title></svg>\n");
  write_file(at("p/7-y.svg"), "colstr problem 7\n");
  fs::create_symlink("../keep.svg", at("p/8-x.svg"));
  write_file(at("keep.svg"), drawing);
  write_file(at("p/8-y.svg"), drawing);
  fs::create_hard_link(at("p/8-y.svg"), at("second-link.svg"));
  // A drawing of colstr's owned by another user is not this user's to remove.
  const bool other_user = geteuid() == 0;
  if (other_user) {
    write_file(at("p/9-x.svg"), drawing);
    ASSERT_EQ(chown(at("p/9-x.svg").c_str(), colstr_test::OTHER_USER, colstr_test::OTHER_USER), 0);
  }
  // An earlier run's drawing beside them goes.
  write_file(at("p/12-case3.svg"), drawing);
  ASSERT_EQ(colstr({"--overwrite", "--plot", "p", "three.dat", "r.out"}).status, 0);
  for (const Kept& k : kept) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(at(k.name)))) << k.name << ": " << k.why;
  }
  if (other_user) {
    EXPECT_TRUE(fs::exists(at("p/9-x.svg"))) << "another user's drawing";
  }
  EXPECT_FALSE(fs::exists(at("p/12-case3.svg")));
  EXPECT_EQ(read_file(at("keep.svg")), drawing);
  EXPECT_EQ(read_file(at("p/notes.txt")), "the user's notes\n");
}

TEST_F(PlotFolder, AStoppedOrRefusedRunRemovesNoDrawing) {
  write_file(at("six.dat"), repeated(example("tied.dat"), 2));
  write_file(at("three.dat"), example("tied.dat"));
  ASSERT_EQ(colstr({"--overwrite", "--plot", "p", "six.dat", "r.out"}).status, 0);
  const auto before = snapshot();
  // An output refused before the run (the curve file is the deck), and a
  // run stopped by a write that fails (a curve file on a full device).
  for (const char* curves : {"three.dat", "/dev/full"}) {
    SCOPED_TRACE(curves);
    EXPECT_EQ(colstr({"--overwrite", "--plot", "p", "--diagram", curves, "three.dat", "r.out"})
                  .status, 1);
    expect_unchanged(before);
  }
}

// The answers to the overwrite question that end the run before anything
// is made: none of them may make the plot folder.
TEST_F(PlotFolder, IsMadeOnlyOnceTheRunGoesAhead) {
  write_file(at("deck.dat"), example("tied.dat"));
  struct Answer {
    const char* what;
    std::string console;
    int status;
  };
  const Answer declined[] = {
      {"n", "n\n", 0}, {"N", "N\n", 0}, {"a blank line", "\n", 0}, {"x", "x\n", 0},
      {"the end of the console input", "", 1},
  };
  for (const Answer& a : declined) {
    SCOPED_TRACE(a.what);
    write_file(at("old.out"), OLD_REPORT);
    const auto before = snapshot();
    const Outcome o = colstr({"--plot", "new/deep", "deck.dat", "old.out"}, a.console);
    EXPECT_EQ(o.status, a.status) << o.err;
    EXPECT_NE(o.out.find("DELETE IT"), std::string::npos) << o.out;
    expect_unchanged(before);
  }
  // SIGINT while the question waits for its answer.
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = colstr_test::start_program(dir, {"--plot", "new/deep", "deck.dat", "old.out"},
                                               in[0], out[1], -1);
  close(in[0]);
  close(out[1]);
  std::string asked;
  char buf[256];
  while (asked.find("(Y/N)") == std::string::npos) {
    ASSERT_TRUE(readable_soon(out[0])) << "the question never came: " << asked;
    const ssize_t n = read(out[0], buf, sizeof buf);
    ASSERT_GT(n, 0) << "the question never came: " << asked;
    asked.append(buf, size_t(n));
  }
  const auto before = snapshot();
  ASSERT_EQ(kill(pid, SIGINT), 0);
  EXPECT_EQ(colstr_test::wait_for(pid), 128 + SIGINT);
  close(in[1]);
  close(out[0]);
  expect_unchanged(before);
  // Y: the folder and the drawings are made.
  const Outcome o = colstr({"--plot", "new/deep", "deck.dat", "old.out"}, "Y\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(at("new/deep/1-x.svg")));
}

TEST_F(PlotFolder, ADiskThatFillsWhileDrawingStopsTheRunAndKeepsTheOldFiles) {
  SKIP_UNLESS(geteuid() == 0, "not root: cannot mount a small tmpfs to fill");
  SKIP_UNLESS(mount_tmpfs("small", 0, "size=1m"),
              "cannot mount a 1 MB tmpfs: " << std::strerror(errno));
  // Some 80 drawings of biaxial load cases: well over 1 MB.
  write_file(at("deck.dat"),
             repeated(read_file(fs::path(COLSTR_EXAMPLE_DIR) / "../bench/design_tied_worst.dat"),
                      3));
  write_file(at("small/r.out"), OLD_REPORT);
  fs::create_directory(at("small/p"));
  write_file(at("small/p/1-x.svg"), "an old drawing\n");
  const auto before = snapshot();
  const Outcome o = colstr({"--overwrite", "--plot", "small/p", "deck.dat", "small/r.out"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot write small/p/"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
  expect_unchanged(before);
}

}  // namespace
