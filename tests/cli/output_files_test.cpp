// The output files of a run on a real file system: every clash refused
// before anything is made, files replaced whole or not at all, and nothing
// lost to a signal, a full disk or a second run on the same report.
#include "cli/output_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using colstr::cli::OutputPlan;
using colstr::cli::PendingFile;
using colstr_test::read_file;
using colstr_test::Scratch;
using colstr_test::write_file;

const std::string DECK = "*B0001 A DECK\nI T\n  20.0  20.0   4.0  60.0\n";
const std::string OLD_REPORT = "an old report the user wants to keep\n";

// ---- Checks before anything is made ---------------------------------------

struct CheckCase {
  const char* what;
  // Makes the files of the case in the folder and returns the plan.
  std::function<OutputPlan(Scratch&)> plan;
  const char* message;  // a piece of the refusal; nullptr: accepted
};

class CheckOutputs : public Scratch {
 public:
  // The deck and an old report in every case.
  void SetUp() override {
    Scratch::SetUp();
    write_file(at("deck.dat"), DECK);
    write_file(at("r.out"), OLD_REPORT);
  }
};

TEST_F(CheckOutputs, RefusesEveryClashAndTouchesNothing) {
  const std::string long_part(NAME_MAX + 1, 'n');
  std::string long_path;
  while (long_path.size() < PATH_MAX) long_path += "d/";
  const CheckCase cases[] = {
      {"report is the deck",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("deck.dat"), "", "", ""}; },
       "the report file is the deck itself"},
      {"report is the deck by ./ and ../",
       [](Scratch& s) {
         fs::create_directory(s.at("sub"));
         return OutputPlan{s.at("deck.dat"), s.at("sub/.././deck.dat"), "", "", ""};
       },
       "open failure, unit 6"},
      {"curve file is the deck",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("deck.dat"), "", ""}; },
       "the curve file " },
      {"curve file is the report",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("r.out"), "", ""}; },
       "is the report file"},
      {"curve file is a report not yet made, spelt differently",
       [](Scratch& s) {
         return OutputPlan{s.at("deck.dat"), s.at("new.out"), s.dir.string() + "/./new.out", "", ""};
       },
       "is the same file as the report file"},
      {"results file is the curve file",
       [](Scratch& s) {
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("c.csv"), s.at("c.csv"), ""};
       },
       "the results file"},
      {"curve file is a symbolic link to the deck",
       [](Scratch& s) {
         fs::create_symlink("deck.dat", s.at("link.csv"));
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("link.csv"), "", ""};
       },
       "is the same file as the deck"},
      {"report is a dangling link to the curve file",
       [](Scratch& s) {
         fs::create_symlink("c.csv", s.at("dangling.out"));
         return OutputPlan{s.at("deck.dat"), s.at("dangling.out"), s.at("c.csv"), "", ""};
       },
       "is the same file as the report file"},
      {"curve file is a hard link to the deck",
       [](Scratch& s) {
         fs::create_hard_link(s.at("deck.dat"), s.at("hard.csv"));
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("hard.csv"), "", ""};
       },
       "is the same file as the deck"},
      {"plot folder is a plain file",
       [](Scratch& s) {
         write_file(s.at("f"), "a file\n");
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), "", "", s.at("f")};
       },
       "the plot folder"},
      {"plot folder is the deck",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), "", "", s.at("deck.dat")}; },
       "the plot folder"},
      {"plot folder below a plain file",
       [](Scratch& s) {
         write_file(s.at("f"), "a file\n");
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), "", "", s.at("f/sub")};
       },
       "cannot make the plot folder"},
      {"curve file in a folder that is not there",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("nowhere/x.csv"), "", ""}; },
       "cannot write the curve file"},
      {"report in a folder that is not there",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("no/such/r.out"), "", "", ""}; },
       "run ended: open failure, unit 6, file "},
      {"report is a folder",
       [](Scratch& s) {
         fs::create_directory(s.at("folder"));
         return OutputPlan{s.at("deck.dat"), s.at("folder"), "", "", ""};
       },
       "open failure, unit 6"},
      {"report name with a part longer than NAME_MAX",
       [&](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at(long_part), "", "", ""}; },
       "name has a part longer than the system takes"},
      {"curve file name longer than PATH_MAX",
       [&](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), long_path + "x.csv", "", ""}; },
       "name is longer than the system takes"},
      {"a clash after a missing plot folder: the folder is not made",
       [](Scratch& s) {
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("deck.dat"), "", s.at("p/q")};
       },
       "the curve file"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const OutputPlan plan = c.plan(*this);
    const auto before = snapshot();
    std::string message;
    EXPECT_FALSE(colstr::cli::check_outputs(plan, message));
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(message.rfind("colstr: ", 0), 0u) << message;
    expect_unchanged(before);
  }
}

TEST_F(CheckOutputs, ReportClashesKeepTheRunTimeFailureLines) {
  // The golden decks report_is_deck and open_failure show these bytes.
  std::string message;
  ASSERT_FALSE(colstr::cli::check_outputs({"deck.dat", "./deck.dat", "", "", ""}, message));
  EXPECT_EQ(message, "colstr: run ended: open failure, unit 6, file ./deck.dat\n"
                     "colstr: the report file is the deck itself; name another report file");
  ASSERT_FALSE(colstr::cli::check_outputs({"deck.dat", "no/such/dir/r.out", "", "", ""}, message));
  EXPECT_EQ(message, "colstr: run ended: open failure, unit 6, file no/such/dir/r.out");
  ASSERT_FALSE(colstr::cli::check_outputs({"deck.dat", "r.out", "deck.dat", "", ""}, message));
  EXPECT_EQ(message, "colstr: the curve file deck.dat is the deck");
}

TEST_F(CheckOutputs, AcceptsDistinctOutputsAndMakesThePlotFolderLast) {
  std::string message;
  const OutputPlan plan{at("deck.dat"), at("r.out"), at("c.csv"), at("res.txt"), at("p/q/r")};
  ASSERT_TRUE(colstr::cli::check_outputs(plan, message)) << message;
  EXPECT_TRUE(fs::is_directory(at("p/q/r")));
  // Nothing else made, nothing emptied.
  EXPECT_EQ(read_file(at("r.out")), OLD_REPORT);
  EXPECT_FALSE(fs::exists(at("c.csv")));
  EXPECT_FALSE(fs::exists(at("res.txt")));
  // An existing plot folder, and a report that is a link to a report
  // elsewhere, are fine.
  fs::create_symlink("r.out", at("link.out"));
  EXPECT_TRUE(colstr::cli::check_outputs({at("deck.dat"), at("link.out"), "", "", at("p")},
                                         message)) << message;
}

TEST_F(CheckOutputs, RefusesAFolderThatCannotBeWritten) {
  if (geteuid() == 0) {
    // Root writes anywhere permissions say no; a read-only mount stops it.
    if (!mount_tmpfs("ro", MS_RDONLY, "size=64k"))
      GTEST_SKIP() << "running as root and cannot mount a read-only tmpfs: "
                   << std::strerror(errno);
  } else {
    fs::create_directory(at("ro"));
    fs::permissions(at("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  }
  const auto before = snapshot();
  std::string message;
  EXPECT_FALSE(colstr::cli::check_outputs({at("deck.dat"), at("r.out"), at("ro/c.csv"), "", ""},
                                          message));
  EXPECT_NE(message.find("cannot write the curve file"), std::string::npos) << message;
  EXPECT_FALSE(colstr::cli::check_outputs({at("deck.dat"), at("r.out"), "", "", at("ro/p")},
                                          message));
  EXPECT_NE(message.find("cannot make the plot folder"), std::string::npos) << message;
  EXPECT_FALSE(colstr::cli::check_outputs({at("deck.dat"), at("ro/r.out"), "", "", ""}, message));
  EXPECT_NE(message.find("unit 6"), std::string::npos) << message;
  expect_unchanged(before);
}

TEST_F(CheckOutputs, ADrawingNamedAsAnotherOutputIsRefused) {
  // A report or a deck saved under a drawing's name in the plot folder is
  // no clash before the run, only when that drawing comes.
  fs::create_directory(at("p"));
  write_file(at("p/1-x.svg"), DECK);
  const OutputPlan plan{at("p/1-x.svg"), at("p/2-x.svg"), at("c.csv"), "", at("p")};
  std::string message;
  ASSERT_TRUE(colstr::cli::check_outputs(plan, message)) << message;
  EXPECT_FALSE(colstr::cli::check_drawing(plan, at("p/1-x.svg"), message));
  EXPECT_NE(message.find("the deck"), std::string::npos) << message;
  EXPECT_FALSE(colstr::cli::check_drawing(plan, at("p/./2-x.svg"), message));
  EXPECT_NE(message.find("the report file"), std::string::npos) << message;
  EXPECT_TRUE(colstr::cli::check_drawing(plan, at("p/1-y.svg"), message)) << message;
}

// ---- Writing a file whole or not at all -------------------------------------

class Pending : public Scratch {};

TEST_F(Pending, CommitReplacesWholeKeepingTheModeAndTheLink) {
  write_file(at("r.out"), OLD_REPORT);
  chmod(at("r.out").c_str(), 0640);
  fs::create_symlink("r.out", at("link.out"));
  PendingFile f;
  std::string message;
  ASSERT_TRUE(f.open(at("link.out"), message)) << message;
  ASSERT_TRUE(f.write("new ", 4, message)) << message;
  // Until the commit a reader finds the old file.
  EXPECT_EQ(read_file(at("link.out")), OLD_REPORT);
  ASSERT_TRUE(f.write("report\n", 7, message)) << message;
  ASSERT_TRUE(f.commit(message)) << message;
  EXPECT_EQ(read_file(at("r.out")), "new report\n");
  EXPECT_TRUE(fs::is_symlink(at("link.out")));
  struct stat sb {};
  ASSERT_EQ(stat(at("r.out").c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 07777, 0640u);
  EXPECT_EQ(snapshot().size(), 2u);  // no temporary left
}

TEST_F(Pending, ANewFileGetsTheModeTheUmaskGives) {
  const mode_t old_mask = umask(027);
  PendingFile f;
  std::string message;
  ASSERT_TRUE(f.open(at("new.csv"), message)) << message;
  ASSERT_TRUE(f.commit(message)) << message;
  umask(old_mask);
  struct stat sb {};
  ASSERT_EQ(stat(at("new.csv").c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 07777, 0640u);
}

TEST_F(Pending, DiscardOrDestructionLeavesTheOldFile) {
  write_file(at("r.out"), OLD_REPORT);
  const auto before = snapshot();
  std::string message;
  {
    PendingFile f;
    ASSERT_TRUE(f.open(at("r.out"), message)) << message;
    ASSERT_TRUE(f.write("half", 4, message));
    EXPECT_EQ(snapshot().size(), 2u);  // the old file and the temporary
    f.discard();
    expect_unchanged(before);
    ASSERT_TRUE(f.open(at("r.out"), message)) << message;
    ASSERT_TRUE(f.write("half", 4, message));
  }
  expect_unchanged(before);
}

TEST_F(Pending, ADeviceIsWrittenInPlace) {
  PendingFile f;
  std::string message;
  ASSERT_TRUE(f.open("/dev/null", message)) << message;
  ASSERT_TRUE(f.write("x", 1, message)) << message;
  ASSERT_TRUE(f.commit(message)) << message;
  struct stat sb {};
  ASSERT_EQ(stat("/dev/null", &sb), 0);
  EXPECT_TRUE(S_ISCHR(sb.st_mode));
}

TEST_F(Pending, ALongNameGetsAShortenedTemporary) {
  const std::string name(NAME_MAX, 'n');
  PendingFile f;
  std::string message;
  ASSERT_TRUE(f.open(at(name), message)) << message;
  ASSERT_TRUE(f.write("x\n", 2, message));
  ASSERT_TRUE(f.commit(message)) << message;
  EXPECT_EQ(read_file(at(name)), "x\n");
}

int open_descriptors() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}

TEST_F(Pending, ManyFinishedFilesWaitForTheEndOnOneDescriptor) {
  // A run may keep every drawing pending until it ends: more than the
  // table's first size, and only the folder's descriptor held for them.
  fs::create_directory(at("p"));
  write_file(at("p/1-x.svg"), "an old drawing\n");
  const int before = open_descriptors();
  std::vector<PendingFile> drawings(40);
  std::string message;
  for (size_t k = 0; k < drawings.size(); ++k) {
    const std::string text = "drawing " + std::to_string(k + 1) + "\n";
    ASSERT_TRUE(drawings[k].open(at("p/" + std::to_string(k + 1) + "-x.svg"), message)) << message;
    ASSERT_TRUE(drawings[k].write(text.data(), text.size(), message)) << message;
    ASSERT_TRUE(drawings[k].finish(message)) << message;
  }
  EXPECT_LE(open_descriptors(), before + 1);
  EXPECT_EQ(read_file(at("p/1-x.svg")), "an old drawing\n");
  for (PendingFile& d : drawings) ASSERT_TRUE(d.commit(message)) << message;
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(read_file(at("p/1-x.svg")), "drawing 1\n");
  EXPECT_EQ(read_file(at("p/40-x.svg")), "drawing 40\n");
  EXPECT_EQ(snapshot().size(), 41u);  // the folder and its drawings, no temporary
}

// A child that starts writing two files (one replacing an old file, one
// new) and finishes 30 drawings that wait for the end, says so through the
// pipe and waits for its end.
pid_t writer_waiting_for_a_signal(const std::string& old_file, const std::string& new_file,
                                  const std::string& plot_dir) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    colstr::cli::install_cleanup_on_signals();
    PendingFile a, b;
    std::string message;
    if (!a.open(old_file, message) || !b.open(new_file, message)) _exit(99);
    const std::string half(100000, 'h');
    if (!a.write(half.data(), half.size(), message) || !b.write("b", 1, message)) _exit(98);
    std::vector<PendingFile> drawings(30);
    for (size_t k = 0; k < drawings.size(); ++k)
      if (!drawings[k].open(plot_dir + "/" + std::to_string(k + 1) + "-x.svg", message) ||
          !drawings[k].write("<svg/>", 6, message) || !drawings[k].finish(message))
        _exit(96);
    if (::write(ready[1], "r", 1) != 1) _exit(97);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  if (read(ready[0], &c, 1) != 1) {
    close(ready[0]);
    return -1;
  }
  close(ready[0]);
  return pid;
}

TEST_F(Pending, ASignalRemovesTheTemporariesAndEndsWith128PlusIt) {
  write_file(at("r.out"), OLD_REPORT);
  fs::create_directory(at("p"));
  write_file(at("p/1-x.svg"), "an old drawing\n");
  const auto before = snapshot();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t pid = writer_waiting_for_a_signal(at("r.out"), at("c.csv"), at("p"));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(snapshot().size(), before.size() + 32);  // every temporary beside the old files
    ASSERT_EQ(kill(pid, sig), 0);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 128 + sig);
    expect_unchanged(before);
  }
}

TEST_F(Pending, AFullDiskStopsTheWriteAtOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: cannot mount a small tmpfs to fill";
  if (!mount_tmpfs("small", 0, "size=1m"))
    GTEST_SKIP() << "cannot mount a 1 MB tmpfs: " << std::strerror(errno);
  write_file(at("small/r.out"), OLD_REPORT);
  const auto before = snapshot();
  PendingFile f;
  std::string message;
  ASSERT_TRUE(f.open(at("small/r.out"), message)) << message;
  const std::string chunk(4096, 'x');
  size_t written = 0;
  bool failed = false;
  while (written < 4u << 20 && !failed) {
    if (f.write(chunk.data(), chunk.size(), message)) written += chunk.size();
    else failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_LE(written, 1u << 20);  // noticed at the write that met the full disk
  EXPECT_NE(message.find(at("small/r.out")), std::string::npos) << message;
  EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
  EXPECT_FALSE(f.is_open());
  expect_unchanged(before);
}

TEST_F(Pending, TwoWritersAtOnceLeaveOneWholeFile) {
  // Each writer writes its own letter in many small pieces and renames at
  // the end; the later rename wins, and the file is all one letter.
  const size_t size = 300000;
  for (int round = 0; round < 5; ++round) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
      pids[w] = fork();
      if (pids[w] == 0) {
        close(go[1]);
        char c = 0;
        if (read(go[0], &c, 1) != 0) _exit(97);  // start when the pipe closes
        PendingFile f;
        std::string message;
        if (!f.open(at("r.out"), message)) _exit(99);
        const std::string piece(1000, char('a' + w));
        for (size_t n = 0; n < size; n += piece.size())
          if (!f.write(piece.data(), piece.size(), message)) _exit(98);
        _exit(f.commit(message) ? 0 : 96);
      }
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : pids) {
      int st = 0;
      ASSERT_EQ(waitpid(pid, &st, 0), pid);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    const std::string got = read_file(at("r.out"));
    ASSERT_EQ(got.size(), size);
    EXPECT_TRUE(got == std::string(size, 'a') || got == std::string(size, 'b'));
    EXPECT_EQ(snapshot().size(), 1u);
  }
}

}  // namespace
