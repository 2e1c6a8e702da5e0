// The output files of a run on a real file system: every clash refused
// before anything is made, files replaced whole or not at all, and nothing
// lost to a signal, a full disk or a second run on the same report.
#include "cli/output_files.h"
#include "cli/plot_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
using namespace colstr_test;

const std::string DECK = "*B0001 A DECK\nI T\n  20.0  20.0   4.0  60.0\n";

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
      {"report named as a folder: the deck with a slash",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("deck.dat/"), "", "", ""}; },
       "the report file " },
      {"curve file named as a folder: the deck with two slashes",
       [](Scratch& s) {
         return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.dir.string() + "/./deck.dat//", "", ""};
       },
       "names a folder"},
      {"results file named as a folder: the old report with /.",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("new.out"), "", s.at("r.out/."), ""}; },
       "names a folder"},
      {"report is the current folder",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.dir.string() + "/.", "", "", ""}; },
       "names a folder"},
      {"two outputs not made yet that differ only in case",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("C.csv"), s.at("c.CSV"), ""}; },
       "differ only in the case of letters"},
      {"a plot folder and a curve file that differ only in case",
       [](Scratch& s) { return OutputPlan{s.at("deck.dat"), s.at("r.out"), s.at("Plots"), "", s.at("plots")}; },
       "differ only in the case of letters"},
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

TEST_F(CheckOutputs, AcceptsDistinctOutputsAndMakesNothing) {
  std::string message;
  const OutputPlan plan{at("deck.dat"), at("r.out"), at("c.csv"), at("res.txt"), at("p/q/r")};
  ASSERT_TRUE(colstr::cli::check_outputs(plan, message)) << message;
  // Nothing made, nothing emptied: the plot folder waits for the answer to
  // the overwrite question.
  EXPECT_FALSE(fs::exists(at("p")));
  EXPECT_EQ(read_file(at("r.out")), OLD_REPORT);
  EXPECT_FALSE(fs::exists(at("c.csv")));
  EXPECT_FALSE(fs::exists(at("res.txt")));
  ASSERT_TRUE(colstr::cli::make_plot_folder(plan.plot_dir, message)) << message;
  EXPECT_TRUE(fs::is_directory(at("p/q/r")));
  // An existing plot folder, and a report that is a link to a report
  // elsewhere, are fine.
  fs::create_symlink("r.out", at("link.out"));
  EXPECT_TRUE(colstr::cli::check_outputs({at("deck.dat"), at("link.out"), "", "", at("p")},
                                         message)) << message;
  // So are names that differ only in case from files that exist: on this
  // file system they are other files.
  EXPECT_TRUE(colstr::cli::check_outputs({at("deck.dat"), at("R.OUT"), at("DECK.DAT"), "", ""},
                                         message)) << message;
}

TEST_F(CheckOutputs, RefusesAFolderThatCannotBeWritten) {
  if (geteuid() == 0) {
    // Root writes anywhere permissions say no; a read-only mount stops it.
    SKIP_UNLESS(mount_tmpfs("ro", MS_RDONLY, "size=64k"),
                "running as root and cannot mount a read-only tmpfs: " << std::strerror(errno));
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

// What a rename cannot do, refused before any work: chattr's immutable and
// append-only flags on the file or its folder, a link planted by another
// user in a shared folder, a disk.
TEST_F(CheckOutputs, RefusesWhatTheRenameCouldNotDo) {
  SKIP_UNLESS(geteuid() == 0, "not root: cannot set chattr flags, own a link by another user "
                              "or make a device node");
  struct Names {
    const char* report;
    const char* curves;  // or null
    const char* plot;    // or null
  };
  struct Row {
    const char* what;
    std::function<bool(CheckOutputs&)> make;  // false: the row cannot be built here
    Names names;
    const char* message;
  };
  const auto plan = [&](const Names& n) {
    return OutputPlan{at("deck.dat"), at(n.report), n.curves ? at(n.curves) : "", "",
                      n.plot ? at(n.plot) : ""};
  };
  const Row rows[] = {
      {"an immutable report", [](CheckOutputs& s) { return s.chattr("r.out", FS_IMMUTABLE_FL); },
       {"r.out", nullptr, nullptr}, "cannot be replaced: it is immutable (chattr +i)"},
      {"an append-only curve file",
       [](CheckOutputs& s) {
         write_file(s.at("c.csv"), "old curves\n");
         return s.chattr("c.csv", FS_APPEND_FL);
       },
       {"r.out", "c.csv", nullptr}, "cannot be replaced: it is append-only (chattr +a)"},
      {"a new curve file in an append-only folder",
       [](CheckOutputs& s) {
         fs::create_directory(s.at("log"));
         return s.chattr("log", FS_APPEND_FL);
       },
       {"r.out", "log/c.csv", nullptr}, "is append-only (chattr +a)"},
      {"a report in an immutable folder",
       [](CheckOutputs& s) {
         fs::create_directory(s.at("frozen"));
         return s.chattr("frozen", FS_IMMUTABLE_FL);
       },
       {"frozen/r.out", nullptr, nullptr}, "unit 6"},
      {"an append-only plot folder",
       [](CheckOutputs& s) {
         fs::create_directory(s.at("p"));
         return s.chattr("p", FS_APPEND_FL);
       },
       {"r.out", nullptr, "p"}, "cannot write in the plot folder"},
      {"an immutable drawing in the plot folder",
       [](CheckOutputs& s) {
         fs::create_directory(s.at("p"));
         write_file(s.at("p/3-case2.svg"), "<svg/>\n");
         return s.chattr("p/3-case2.svg", FS_IMMUTABLE_FL);
       },
       {"r.out", nullptr, "p"}, "3-case2.svg cannot be replaced: it is immutable (chattr +i)"},
      {"a link another user planted in a shared folder",
       [](CheckOutputs& s) {
         fs::create_directory(s.at("tmp"));
         chmod(s.at("tmp").c_str(), 01777);
         fs::create_symlink("../r.out", s.at("tmp/shared.out"));
         return lchown(s.at("tmp/shared.out").c_str(), colstr_test::OTHER_USER,
                       colstr_test::OTHER_USER) == 0;
       },
       {"tmp/shared.out", nullptr, nullptr}, "colstr does not follow it"},
      {"a disk", [](CheckOutputs& s) {
         return mknod(s.at("disk").c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0;
       },
       {"r.out", "disk", nullptr}, "is a disk"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    if (!row.make(*this)) {
      std::printf("[  SKIPPED ] %s: %s (this file system or container cannot build it)\n",
                  row.what, std::strerror(errno));
      continue;
    }
    const auto before = snapshot();
    std::string message;
    EXPECT_FALSE(colstr::cli::check_outputs(plan(row.names), message));
    EXPECT_NE(message.find(row.message), std::string::npos) << message;
    expect_unchanged(before);
  }
  // The same link, made by the user or by the folder's owner, is followed.
  TearDown();
  SetUp();
  fs::create_directory(at("tmp"));
  chmod(at("tmp").c_str(), 01777);
  fs::create_symlink("../r.out", at("tmp/mine.out"));
  std::string message;
  EXPECT_TRUE(colstr::cli::check_outputs(plan({"tmp/mine.out", nullptr, nullptr}), message))
      << message;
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

TEST_F(Pending, ADescriptorIsWrittenWhereItStands) {
  // A descriptor opened for appending, as a shell's >> opens it, under the
  // names that reach it: the bytes follow the old ones, nothing is renamed.
  write_file(at("log.txt"), "earlier\n");
  const int fd = open(at("log.txt").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  const std::string n = std::to_string(fd);
  for (const std::string& name : {"/dev/fd/" + n, "/proc/self/fd/" + n, "/dev//fd/./" + n}) {
    SCOPED_TRACE(name);
    PendingFile f;
    std::string message;
    ASSERT_TRUE(f.open(name, message)) << message;
    ASSERT_TRUE(f.write("more\n", 5, message)) << message;
    ASSERT_TRUE(f.commit(message)) << message;
  }
  EXPECT_EQ(read_file(at("log.txt")), "earlier\nmore\nmore\nmore\n");
  EXPECT_EQ(snapshot().size(), 1u);
  // A descriptor that is not open, or open for reading only, is refused.
  close(fd);
  const int in = open(at("log.txt").c_str(), O_RDONLY);
  for (const std::string& name : {"/dev/fd/" + n, "/dev/fd/" + std::to_string(in)}) {
    PendingFile f;
    std::string message;
    EXPECT_FALSE(f.open(name, message)) << name;
    EXPECT_NE(message.find("Bad file descriptor"), std::string::npos) << message;
  }
  close(in);
  EXPECT_EQ(read_file(at("log.txt")), "earlier\nmore\nmore\nmore\n");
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

TEST_F(Pending, CommittedTogetherTheFilesAfterAFailedRenameStayOld) {
  for (const char* name : {"a.out", "b.out", "c.out"}) write_file(at(name), "old\n");
  PendingFile files[3];
  std::string message;
  const char* names[] = {"a.out", "b.out", "c.out"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(files[k].open(at(names[k]), message)) << message;
    ASSERT_TRUE(files[k].write("new\n", 4, message)) << message;
  }
  // b's place taken by a folder with a file in it: its rename must fail.
  fs::remove(at("b.out"));
  fs::create_directories(at("b.out/inside"));
  std::vector<std::string> messages;
  EXPECT_FALSE(colstr::cli::commit_together({&files[0], &files[1], &files[2]}, messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("cannot put in place " + at("b.out")), std::string::npos)
      << messages[0];
  EXPECT_EQ(read_file(at("a.out")), "new\n");
  EXPECT_EQ(read_file(at("c.out")), "old\n");
  for (const PendingFile& f : files) EXPECT_FALSE(f.is_open());
  EXPECT_EQ(snapshot().size(), 4u);  // a.out, b.out/inside, c.out: no temporary
}

// A child that starts writing two files (one replacing an old file, one
// new) and finishes 30 drawings that wait for the end, says so through the
// pipe and waits for its end.
pid_t writer_waiting_for_a_signal(const std::string& old_file, const std::string& new_file,
                                  const std::string& plot_dir, int ignored = 0) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    const rlimit no_core{0, 0};  // a fault must leave no core file in the folder
    setrlimit(RLIMIT_CORE, &no_core);
    colstr_test::default_signals();
    if (ignored) signal(ignored, SIG_IGN);  // as nohup starts a program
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
  // Every signal whose default ends a process and that can be caught.  The
  // faults end it by the signal itself, after the cleanup (SIGSEGV, SIGBUS
  // and SIGFPE too, where no sanitizer has taken them).
  const int ending[] = {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                        SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGRTMIN, SIGRTMIN + 5,
                        SIGRTMAX};
  const int faults[] = {SIGILL, SIGTRAP, SIGABRT, SIGSYS};
  for (const int* list : {ending, faults}) {
    const bool fault = list == faults;
    for (size_t k = 0; k < (fault ? std::size(faults) : std::size(ending)); ++k) {
      const int sig = list[k];
      SCOPED_TRACE(strsignal(sig));
      const pid_t pid = writer_waiting_for_a_signal(at("r.out"), at("c.csv"), at("p"));
      ASSERT_GT(pid, 0);
      EXPECT_EQ(snapshot().size(), before.size() + 32);  // every temporary beside the old files
      ASSERT_EQ(kill(pid, sig), 0);
      int st = 0;
      ASSERT_EQ(waitpid(pid, &st, 0), pid);
      if (fault) {
        ASSERT_TRUE(WIFSIGNALED(st)) << "exit status " << WEXITSTATUS(st);
        EXPECT_EQ(WTERMSIG(st), sig);
      } else {
        ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
        EXPECT_EQ(WEXITSTATUS(st), 128 + sig);
      }
      expect_unchanged(before);
    }
  }
  // A signal ignored when the run started (nohup) stays ignored.
  const pid_t pid = writer_waiting_for_a_signal(at("r.out"), at("c.csv"), at("p"), SIGHUP);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(colstr_test::wait_for(pid), 128 + SIGTERM);
  expect_unchanged(before);
}

TEST_F(Pending, AFullDiskStopsTheWriteAtOnce) {
  SKIP_UNLESS(geteuid() == 0, "not root: cannot mount a small tmpfs to fill");
  SKIP_UNLESS(mount_tmpfs("small", 0, "size=1m"),
              "cannot mount a 1 MB tmpfs: " << std::strerror(errno));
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
