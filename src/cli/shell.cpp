#include "cli/shell.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/command_line.h"
#include "cli/output_files.h"
#include "driver/check.h"
#include "driver/diagnostic.h"
#include "driver/results.h"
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
bool read_deck(Console& con, const std::string& name, std::string& bytes) {
  struct stat st {};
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

// The outputs go to pending files: the report and the curves are written as
// the run hands them on, each drawing when it is made (finished at once, so
// it holds no descriptor).  Everything is put in place at the end.  A write
// that fails stops the run; a drawing that cannot be started, or that would
// land on the deck or another output, is left out with a message and marks
// the run.
class FileSink : public RunSink {
 public:
  FileSink(const OutputPlan& plan, std::FILE* err) : plan_(plan), err_(err) {}
  PendingFile report_file, curves_file, results_file;
  std::vector<std::unique_ptr<PendingFile>> drawings;
  bool drawing_left_out = false;

  bool report(const char* bytes, size_t n) override { return write(report_file, bytes, n); }
  bool curves(const char* text, size_t n) override { return write(curves_file, text, n); }
  bool results(const char* text, size_t n) override { return write(results_file, text, n); }
  bool drawing(const char* name, const char* svg, size_t n) override {
    std::string path = plan_.plot_dir;
    if (path.back() != '/') path += '/';
    path += name;
    std::string message;
    auto f = std::make_unique<PendingFile>();
    if (!check_drawing(plan_, path, message) || !f->open(path, message)) {
      say(message);
      drawing_left_out = true;
      return true;
    }
    if (!f->write(svg, n, message) || !f->finish(message)) {
      say(message);
      return false;
    }
    drawings.push_back(std::move(f));
    return true;
  }

  // Puts every output in place.  False, with the message written, when one
  // could not be; the others are still put in place.
  bool commit_all() {
    bool ok = commit(report_file);
    if (curves_file.is_open()) ok = commit(curves_file) && ok;
    if (results_file.is_open()) ok = commit(results_file) && ok;
    for (auto& d : drawings) ok = commit(*d) && ok;
    return ok;
  }

  void say(const std::string& message) { std::fprintf(err_, "%s\n", message.c_str()); }

 private:
  bool write(PendingFile& f, const char* bytes, size_t n) {
    std::string message;
    if (f.write(bytes, n, message)) return true;
    say(message);
    return false;
  }
  bool commit(PendingFile& f) {
    std::string message;
    if (f.commit(message)) return true;
    say(message);
    return false;
  }

  const OutputPlan& plan_;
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
  if (inv.check) {
    std::string deck;
    if (!read_deck(con, inv.deck, deck)) return CHECK_ERRORS;
    const DeckCheck check = check_deck(deck, inv.deck, inv.quiet);
    std::fputs(check.listing.c_str(), con.out);
    return check.status;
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
  if (!read_deck(con, inv.deck, deck)) return 1;

  // Every output is checked before anything is made or asked.
  OutputPlan plan;
  plan.deck = inv.deck;
  plan.report = inv.report;
  plan.curves = inv.curves;
  plan.results = inv.results;
  plan.plot_dir = inv.plot_dir;
  std::string message;
  if (!check_outputs(plan, message)) {
    std::fprintf(con.err, "%s\n", message.c_str());
    return 1;
  }
  struct stat rep_stat {};
  if (!inv.overwrite && stat(inv.report.c_str(), &rep_stat) == 0) {
    FREEWRITE(con, {"OUTPUT FILE ALREADY EXISTS. ",
                    " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "});
    char answer[2] = {};
    if (LAYREAD(con, reply, "(A1)", {Tgt(answer, 1)}, true) != Rd::OK) return 1;
    if (answer[0] != 'Y' && answer[0] != 'y') {
      FREEWRITE(con, {"EXITING PROGRAM"});
      return 0;
    }
  }

  install_cleanup_on_signals();
  FileSink sink(plan, con.err);
  if (!sink.report_file.open(plan.report, message) ||
      (!plan.curves.empty() && !sink.curves_file.open(plan.curves, message)) ||
      (!plan.results.empty() && !sink.results_file.open(plan.results, message))) {
    sink.say(message);
    return 1;
  }

  RunOptions opt;
  opt.deck_name = inv.deck;
  read_clock(opt.DATE, opt.TIME);
  opt.curves = !inv.curves.empty();
  opt.drawings = !inv.plot_dir.empty();
  opt.results = !inv.results.empty();
  const RunSummary sum = run_deck(deck, opt, sink, con.err);
  // A run stopped by a failed write puts nothing in place: the pending files
  // are discarded and the old files stay.
  if (sum.end == RunEnd::STOPPED) return 1;
  const bool committed = sink.commit_all();
  if (sum.end != RunEnd::COMPLETE || !committed || sink.drawing_left_out) return 1;
  return inv.strict && strict_failure(sum.problems, sum.refused.size(),
                                      size_t(count_warnings(sum.diagnostics)))
             ? STRICT_FAILURE
             : 0;
}

}  // namespace colstr::cli
