#include "cli/shell.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/clock.h"
#include "cli/command_line.h"
#include "driver/run.h"
#include "format/layout.h"

namespace colstr::cli {

namespace {

constexpr int NAME_COLUMNS = 24;  // columns of a file name typed at the console

// Asks for a file name at the console: the first 24 characters of the
// reply, trailing blanks removed.  A blank reply asks again.  A reply with
// more beyond its 24th column gets a note on the error stream: only the
// first 24 are read.  Returns false when the console input has ended.
bool ask_name(Console& con, LineSource& reply, const char* prompt_layout, std::string& name) {
  for (;;) {
    LAYWRITE(con, prompt_layout);
    char line[MAXCOL + 1];
    int len = 0;
    if (!read_line(reply, line, len)) return false;
    int n = len < NAME_COLUMNS ? len : NAME_COLUMNS;
    while (n > 0 && line[n - 1] == ' ') --n;
    if (n == 0) continue;
    name.assign(line, size_t(n));
    int end = len;
    while (end > NAME_COLUMNS && line[end - 1] == ' ') --end;
    if (end > NAME_COLUMNS)
      std::fprintf(con.err,
                   "colstr: note: a file name is read from the first %d columns of the reply; "
                   "\"%.*s\" is taken as \"%s\"\n",
                   NAME_COLUMNS, end, line, name.c_str());
    return true;
  }
}

Failure open_failure_kind(int err, Failure otherwise) {
  if (err == ENOENT) return otherwise;
  if (err == EACCES || err == EPERM) return Failure::PERMISSION_DENIED;
  return Failure::OPEN_FAILURE;
}

// Reads the whole deck.  False, with the run-time failure written, when it
// cannot be read.
bool read_deck(Console& con, const std::string& name, std::string& bytes, struct stat& st) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    runtime_failure(con, open_failure_kind(errno, Failure::FILE_NOT_FOUND), 5, name.c_str());
    return false;
  }
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    runtime_failure(con, Failure::OPEN_FAILURE, 5, name.c_str());
    std::fclose(f);
    return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) runtime_failure(con, Failure::OPEN_FAILURE, 5, name.c_str());
  return ok;
}

// Makes the folder for the drawings, and the folders above it, when they are
// missing.  False, with errno telling why, when it cannot be made or is not a
// folder.
bool make_folder(const std::string& dir) {
  std::string path = dir;
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  // Each folder on the way, then the folder itself.
  for (size_t k = 1; k <= path.size(); ++k) {
    if (k < path.size() && path[k] != '/') continue;
    const std::string part = path.substr(0, k);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  struct stat sb {};
  if (stat(dir.c_str(), &sb) != 0) return false;
  if (!S_ISDIR(sb.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// The report and the curves go to one file each, the drawings to files in
// the plot folder.  A drawing that cannot be written is reported and marks
// the run; the run goes on.
class FileSink : public RunSink {
 public:
  explicit FileSink(std::FILE* err) : err_(err) {}
  std::FILE* report_file = nullptr;
  std::FILE* curves_file = nullptr;
  std::string plot_dir;
  bool plot_failed = false;

  bool report(const char* bytes, size_t n) override {
    std::fwrite(bytes, 1, n, report_file);
    return true;
  }
  bool curves(const char* text, size_t n) override {
    if (curves_file) std::fwrite(text, 1, n, curves_file);
    return true;
  }
  bool drawing(const char* name, const char* svg, size_t n) override {
    std::string path = plot_dir;
    if (path.back() != '/') path += '/';
    path += name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
      std::fprintf(err_, "colstr: cannot write the plot %s: %s\n", path.c_str(),
                   std::strerror(errno));
      plot_failed = true;
      return true;
    }
    bool ok = std::fwrite(svg, 1, n, f) == n;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
      std::fprintf(err_, "colstr: the plot %s could not be written completely\n", path.c_str());
      plot_failed = true;
    }
    return true;
  }

 private:
  std::FILE* err_;
};

}  // namespace

int colstr_main(Console con, int argc, char** argv) {
  Invocation inv;
  switch (parse_command_line(argc, argv, inv, con.out, con.err)) {
    case Parsed::RUN: break;
    case Parsed::FINISHED: return 0;
    case Parsed::BAD: return 2;
  }
  LineSource reply;  // console replies: the names, the overwrite answer
  reply.f = con.in;
  reply.unit = 5;
  std::snprintf(reply.name, sizeof reply.name, "stdin");
  if (inv.nnames == 0) {
    if (!ask_name(con, reply, "(' ENTER NAME OF INPUT FILE:' $)", inv.deck)) return 0;
    if (!ask_name(con, reply, "(' ENTER NAME OF OUTPUT FILE:' $)", inv.report)) return 0;
  }

  std::string deck;
  struct stat deck_stat {};
  if (!read_deck(con, inv.deck, deck, deck_stat)) return 1;

  const char* report_name = inv.report.c_str();
  struct stat rep_stat {};
  if (stat(report_name, &rep_stat) == 0) {
    if (rep_stat.st_dev == deck_stat.st_dev && rep_stat.st_ino == deck_stat.st_ino) {
      // Replacing the report would destroy the deck.
      runtime_failure(con, Failure::OPEN_FAILURE, 6, report_name,
                      "the report file is the deck itself; name another report file");
      return 1;
    }
    if (!inv.overwrite) {
      FREEWRITE(con, {"OUTPUT FILE ALREADY EXISTS. ",
                      " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "});
      char answer[2] = {};
      if (LAYREAD(con, reply, "(A1)", {Tgt(answer, 1)}, true) != Rd::OK) return 1;
      if (answer[0] != 'Y' && answer[0] != 'y') {
        FREEWRITE(con, {"EXITING PROGRAM"});
        return 0;
      }
    }
  }
  FileSink sink(con.err);
  sink.report_file = std::fopen(report_name, "wb");
  if (!sink.report_file) {
    runtime_failure(con, open_failure_kind(errno, Failure::OPEN_FAILURE), 6, report_name);
    return 1;
  }
  if (!inv.curves.empty()) {
    sink.curves_file = std::fopen(inv.curves.c_str(), "wb");
    if (!sink.curves_file) {
      std::fprintf(con.err, "colstr: cannot write the diagram file %s: %s\n",
                   inv.curves.c_str(), std::strerror(errno));
      std::fclose(sink.report_file);
      return 1;
    }
  }
  if (!inv.plot_dir.empty() && !make_folder(inv.plot_dir)) {
    std::fprintf(con.err, "colstr: cannot make the plot folder %s: %s\n", inv.plot_dir.c_str(),
                 std::strerror(errno));
    std::fclose(sink.report_file);
    if (sink.curves_file) std::fclose(sink.curves_file);
    return 1;
  }
  sink.plot_dir = inv.plot_dir;

  RunOptions opt;
  opt.deck_name = inv.deck;
  read_clock(opt.DATE, opt.TIME);
  opt.curves = !inv.curves.empty();
  opt.drawings = !inv.plot_dir.empty();
  const RunSummary sum = run_deck(deck, opt, sink, con.err);

  int status = sum.end == RunEnd::COMPLETE ? 0 : 1;
  bool ok = !std::ferror(sink.report_file);
  if (std::fclose(sink.report_file) != 0) ok = false;
  if (!ok) {
    runtime_failure(con, Failure::WRITE_FAILURE, 6, report_name);
    status = 1;
  }
  if (sink.curves_file) {
    ok = !std::ferror(sink.curves_file);
    if (std::fclose(sink.curves_file) != 0) ok = false;
    if (!ok) {
      std::fprintf(con.err, "colstr: the diagram file %s could not be written completely\n",
                   inv.curves.c_str());
      status = 1;
    }
  }
  if (sink.plot_failed) status = 1;
  return status;
}

}  // namespace colstr::cli
