// Outputs that are streams, and the standard streams themselves, for real:
// a pipe, a file the shell opened for appending, a socket, a named pipe,
// descriptors that are closed or nobody reads, a file size limit.  A stream
// gets the report's bytes, written where it stands; a write that fails says
// which file and why; a run never dies unannounced.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace colstr_test;

// Everything until the far end closes.
std::string drain(int fd) {
  std::string s;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    s.append(buf, size_t(n));
  }
  return s;
}

class Streams : public Scratch {
 public:
  void SetUp() override {
    Scratch::SetUp();
    write_file(at("deck.dat"), read_file(fs::path(COLSTR_EXAMPLE_DIR) / "tied.dat"));
    write_file(at("r.out"), OLD_REPORT);
    ASSERT_EQ(run_program(dir / "alone", {"--overwrite", "../deck.dat", "r.out"}, "",
                          {"SOURCE_DATE_EPOCH=0"}).status, 0);
    report = read_file(dir / "alone/r.out");
    fs::remove_all(dir / "alone");
  }
  std::string shell(const std::string& command) {
    const Outcome o = colstr_test::run_command(dir, {"sh", "-c", command});
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
  }
  std::string report;  // the deck's report, made alone
};

// The program as a shell command, with the clock fixed.
const std::string COLSTR = std::string("SOURCE_DATE_EPOCH=0 ") + COLSTR_BINARY;

TEST_F(Streams, APipeAndAnAppendedFileGetTheReportInPlace) {
  // colstr --overwrite deck.dat /dev/stdout | wc -c, and | cat.
  EXPECT_EQ(shell(COLSTR + " --overwrite deck.dat /dev/stdout | wc -c"),
            std::to_string(report.size()) + "\n");
  EXPECT_EQ(shell(COLSTR + " --overwrite deck.dat /dev/stdout | cat"), report);
  // colstr ... /dev/stdout >> log.txt appends; /dev/fd/3 3>>log.txt too.
  write_file(at("log.txt"), "earlier text\n");
  shell(COLSTR + " --overwrite deck.dat /dev/stdout >> log.txt");
  shell(COLSTR + " --overwrite deck.dat /dev/fd/3 3>> log.txt");
  EXPECT_EQ(read_file(at("log.txt")), "earlier text\n" + report + report);
  // A stream has nothing to delete: no overwrite question.
  EXPECT_EQ(shell(COLSTR + " deck.dat /dev/stdout </dev/null"), report);
  // Nothing else made: no temporary, no file named /dev/stdout's way.
  EXPECT_EQ(snapshot().size(), 3u);  // deck.dat, r.out, log.txt
}

TEST_F(Streams, ASocketAndANamedPipeGetTheReport) {
  // Standard output a socket (as under an inetd or a service manager).
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  pid_t pid = start_program(dir, {"--overwrite", "deck.dat", "/dev/stdout"}, -1, pair[1], -1);
  close(pair[1]);
  EXPECT_EQ(drain(pair[0]), report);
  close(pair[0]);
  EXPECT_EQ(wait_for(pid), 0);

  // A socket in the file system, listening: colstr connects to it.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock = at("report.sock");
  ASSERT_LT(sock.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, sock.c_str(), sock.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  pid = start_program(dir, {"--overwrite", "deck.dat", "report.sock"}, -1, -1, -1);
  ASSERT_TRUE(readable_soon(listener)) << "colstr never connected";
  const int conn = accept(listener, nullptr, nullptr);
  ASSERT_GE(conn, 0);
  EXPECT_EQ(drain(conn), report);
  close(conn);
  close(listener);
  EXPECT_EQ(wait_for(pid), 0);

  // A named pipe, with standard error closed: the messages of the run
  // (the end-of-run line) must not land in the pipe.
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
  pid = start_program(dir, {"--overwrite", "deck.dat", "fifo"}, -1, -1, -1);
  const int fifo = open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifo, 0);
  ASSERT_TRUE(readable_soon(fifo)) << "colstr never wrote to the named pipe";
  fcntl(fifo, F_SETFL, 0);
  EXPECT_EQ(drain(fifo), report);
  close(fifo);
  EXPECT_EQ(wait_for(pid), 0);
}

TEST_F(Streams, ClosedStandardStreamsNeitherStopTheRunNorCatchItsFiles) {
  // All three closed: the outputs are whole and alone in their files.
  write_file(at("c.csv"), "old curves\n");
  const pid_t pid = start_program(
      dir, {"--overwrite", "--diagram", "c.csv", "--results", "res.csv", "deck.dat", "r.out"},
      -1, -1, -1);
  EXPECT_EQ(wait_for(pid), 0);
  colstr_test::expect_same_bytes(report, read_file(at("r.out")));
  EXPECT_EQ(read_file(at("c.csv")).rfind("PROBLEM,", 0), 0u);
  EXPECT_EQ(read_file(at("res.csv")).rfind("PROBLEM,", 0), 0u);
  // A report to a standard output that is closed is refused, not lost.
  const auto before = snapshot();
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const pid_t p2 = start_program(dir, {"--overwrite", "deck.dat", "/dev/stdout"}, -1, -1, err[1]);
  close(err[1]);
  const std::string message = drain(err[0]);
  close(err[0]);
  EXPECT_EQ(wait_for(p2), 1);
  EXPECT_NE(message.find("/dev/stdout"), std::string::npos) << message;
  expect_unchanged(before);
}

void limit_file_size() {
  const rlimit limit{4096, 4096};  // ulimit -f 4
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(Streams, AWriteThatFailsNamesTheFileInsteadOfKillingTheRun) {
  write_file(at("c.csv"), "old curves\n");
  struct Row {
    const char* what;
    std::vector<std::string> args;
    bool report_pipe_closed;  // standard output a pipe nobody reads
    void (*in_child)();
    const char* message;
  };
  const Row rows[] = {
      {"the report to a pipe nobody reads (SIGPIPE)",
       {"--overwrite", "--diagram", "c.csv", "deck.dat", "/dev/stdout"}, true, nullptr,
       "cannot write /dev/stdout: Broken pipe"},
      {"the curves beyond ulimit -f (SIGXFSZ)",
       {"--overwrite", "--diagram", "c.csv", "deck.dat", "r.out"}, false, limit_file_size,
       "cannot write c.csv: File too large"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto before = snapshot();
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    if (row.report_pipe_closed) close(out[0]);
    const pid_t pid = start_program(dir, row.args, -1, out[1], err[1], row.in_child);
    close(out[1]);
    close(err[1]);
    if (!row.report_pipe_closed) drain(out[0]), close(out[0]);
    const std::string message = drain(err[0]);
    close(err[0]);
    bool by_signal = false;
    EXPECT_EQ(wait_for(pid, &by_signal), 1);
    EXPECT_FALSE(by_signal) << "ended by a signal";
    EXPECT_NE(message.find(row.message), std::string::npos) << message;
    expect_unchanged(before);
  }
}

TEST_F(Streams, StandardErrorThatNobodyReadsDoesNotStopTheReport) {
  // 2>&1 | grep -q ...: the reader is gone before the end-of-run line.
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  close(err[0]);
  const pid_t pid = start_program(dir, {"--overwrite", "--results", "res.csv", "deck.dat", "r.out"},
                                  -1, -1, err[1]);
  close(err[1]);
  bool by_signal = false;
  EXPECT_EQ(wait_for(pid, &by_signal), 0);
  EXPECT_FALSE(by_signal);
  colstr_test::expect_same_bytes(report, read_file(at("r.out")));
  EXPECT_TRUE(fs::exists(at("res.csv")));
}

}  // namespace
