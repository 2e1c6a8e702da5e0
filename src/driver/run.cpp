#include "driver/run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "driver/cards.h"
#include "driver/check.h"
#include "driver/card_reader.h"
#include "driver/problem_record.h"
#include "report/diagram.h"
#include "format/layout.h"
#include "report/plot.h"
#include "format/report_file.h"

namespace colstr {

namespace {

const char* const USAGE =
    "Usage: colstr [OPTIONS] [DECK REPORT]\n"
    "       colstr --check DECK\n"
    "\n"
    "Strength of reinforced-concrete columns: reads a deck of 80-column card\n"
    "images and writes the report.  Without DECK and REPORT the program asks\n"
    "for the two file names at the console.\n"
    "\n"
    "Options:\n"
    "  --overwrite     replace an existing REPORT without asking\n"
    "  --diagram FILE  also write the interaction curves of every solved\n"
    "                  problem to FILE (CSV)\n"
    "  --plot DIR      also draw the interaction diagrams of every solved\n"
    "                  problem, with its loads, as SVG files in DIR\n"
    "  --check DECK    read the deck without solving it and list every card\n"
    "                  and field with its value, unit and meaning, and what is\n"
    "                  wrong; exit status 0 clean, 3 warnings only, 4 errors\n"
    "  --help          show this help and end\n"
    "  --version       show the version and end\n";

// Copies a name, cutting it to the room available.
void set_name(char* dst, const char* src) {
  std::strncpy(dst, src, NAMELEN - 1);
  dst[NAMELEN - 1] = '\0';
}

// Asks for a file name at the console: the first 24 characters of the
// reply, trailing blanks removed.  A blank reply asks again.  Returns false
// when the console input has ended.
bool ask_name(State& st, const char* prompt_layout, char* name) {
  for (;;) {
    LAYWRITE(st.con, prompt_layout);
    char reply[25] = {};
    if (LAYREAD(st.con, st.reply, "(A24)", {Tgt(reply, 24)}, false) != Rd::OK)
      return false;
    int n = 24;
    while (n > 0 && reply[n - 1] == ' ') --n;
    if (n == 0) continue;
    std::memcpy(name, reply, size_t(n));
    name[n] = '\0';
    return true;
  }
}

// The option name of an argument "--name" or "--name=VALUE" if it is that
// option, else nullptr.
const char* option_name(const char* arg, const char* name) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || (arg[n] != '\0' && arg[n] != '=')) return nullptr;
  return name;
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; false
// (with the usage on the error stream) when it is missing or empty.
bool option_value(State& st, const char* name, const char* arg, int& i, int argc,
                  char** argv, const char*& value) {
  size_t n = std::strlen(name);
  if (arg[n] == '=') value = arg + n + 1;
  else if (i + 1 < argc) value = argv[++i];
  else value = nullptr;
  if (value && *value) return true;
  std::fprintf(st.con.err, "colstr: %s needs a %s\n%s", name,
               std::strcmp(name, "--plot") == 0 ? "folder name" : "file name", USAGE);
  return false;
}

Failure open_failure_kind(int err, Failure otherwise) {
  if (err == ENOENT) return otherwise;
  if (err == EACCES || err == EPERM) return Failure::PERMISSION_DENIED;
  return Failure::OPEN_FAILURE;
}

// Echoes a title card: column 1 becomes the blank record-control character
// and the line runs to the last cell that is not blank.
void echo_title(State& st) {
  st.CARD[0] = ' ';
  int ncell = 1;
  for (int k = 40; k >= 1; --k) {
    if (st.CARD[2 * k - 2] != ' ' || st.CARD[2 * k - 1] != ' ') {
      ncell = k;
      break;
    }
  }
  Val cells[40] = {
#define C(k) Val(st.CARD + 2 * (k), 2)
      C(0),  C(1),  C(2),  C(3),  C(4),  C(5),  C(6),  C(7),  C(8),  C(9),
      C(10), C(11), C(12), C(13), C(14), C(15), C(16), C(17), C(18), C(19),
      C(20), C(21), C(22), C(23), C(24), C(25), C(26), C(27), C(28), C(29),
      C(30), C(31), C(32), C(33), C(34), C(35), C(36), C(37), C(38), C(39),
#undef C
  };
  struct Ctx { ReportFile* rep; } ctx{&st.rep};
  layout_write("(40A2)", cells, ncell,
               [](void* c, const char* text, int len, bool) {
                 report_line(*static_cast<Ctx*>(c)->rep, text, len);
               },
               &ctx);
}

// Keeps columns 2-80 of a title card for the plots: the last MAXTITLE
// title cards before a problem.
void keep_title(State& st, bool first) {
  if (first) st.NTITLE = 0;
  if (st.NTITLE == State::MAXTITLE) {
    for (int k = 1; k < State::MAXTITLE; ++k) std::memcpy(st.TITLE[k - 1], st.TITLE[k], 80);
    --st.NTITLE;
  }
  char* t = st.TITLE[st.NTITLE++];
  std::memcpy(t, st.CARD + 1, 79);
  int n = 79;
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == '\0')) --n;
  t[n] = '\0';
}

// A title card is printed up to column 80; what stands beyond is lost.
void title_warning(State& st) {
  const std::string& t = st.cards.back().text;
  size_t last = t.find_last_not_of(' ');
  if (last == std::string::npos || last < 80) return;
  size_t first = t.find_first_not_of(' ', 80);
  columns_diagnostic(st, Diagnostic::Severity::WARNING, st.deck.line_no, CardKind::TITLE,
                     int(first) + 1, int(last) + 1, "columns " + std::to_string(first + 1) + "-" +
                     std::to_string(last + 1), "beyond column 80, the end of a card: not printed");
}

void page_header(State& st) {
  LAYWRITE(st.rep,
           "('0' A9 13X 'VANDREL DEPARTMENT OF TRANSPORTATION' 9X "
           "'PROB. NO. ' A2 A2)",
           {Val(st.DATE, 9), Val(st.CARD + 2, 2), Val(st.CARD + 4, 2)});
  LAYWRITE(st.rep,
           "(' ' A8 1X 'MERIDANTHOLUME DIVISION - OFFICE OF BRIDGE &' "
           "' STRUCTURAL DESIGN')",
           {Val(st.TIME, 8)});
  LAYWRITE(st.rep,
           "(' ' 14X 'STRENGTH DESIGN OF R/F - CONCRETE COMPRESSION MEMBER' 4X)");
  LAYWRITE(st.rep, "(30X 'REVISED:  JUNE 30, 2008')");
}

// Reads the next card of the deck into st.CARD as 40 cells of two columns,
// and begins its record as a card of that kind (a card that starts a problem
// becomes a control card when it is decoded).
Rd read_card(State& st, CardKind kind) {
  LayoutReader rd(st.con, st.deck, "(40A2)", false);
  Rd r = rd.start();
  for (int k = 0; r == Rd::OK && k < 40; ++k) r = rd.get(st.CARD + 2 * k, 2);
  st.CARD[80] = '\0';
  if (r == Rd::OK) {
    if (!st.check_only) st.cards.clear();
    st.cards.push_back(CardInfo{st.deck.line_no, kind, std::string(rd.line(), size_t(rd.length())), {}});
  }
  return r;
}

// Makes the folder for the drawings, and the folders above it, when they are
// missing.  False, with errno telling why, when it cannot be made or is not a
// folder.
bool make_folder(const char* dir) {
  char path[NAMELEN];
  std::snprintf(path, sizeof path, "%s", dir);
  const size_t len = std::strlen(path);
  if (len == 0) {
    errno = ENOENT;
    return false;
  }
  // Each folder on the way, then the folder itself.
  for (size_t k = 1; k <= len; ++k) {
    if (k < len && path[k] != '/') continue;
    const char keep = path[k];
    path[k] = '\0';
    if (mkdir(path, 0777) != 0 && errno != EEXIST) return false;
    path[k] = keep;
  }
  struct stat sb {};
  if (stat(dir, &sb) != 0) return false;
  if (!S_ISDIR(sb.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// The curves go to one file, the drawings to files in the plot folder.  A
// drawing that cannot be written is reported and marks the run; the run goes on.
class FileSink : public RunSink {
 public:
  explicit FileSink(std::FILE* err) : err_(err) {}
  std::FILE* curves_file = nullptr;
  const char* plot_dir = nullptr;
  bool plot_failed = false;

  bool report(const char*, size_t) override { return true; }
  bool curves(const char* text, size_t n) override {
    std::fwrite(text, 1, n, curves_file);
    return true;
  }
  bool drawing(const char* name, const char* svg, size_t n) override {
    char path[NAMELEN + 64];
    const size_t len = std::strlen(plot_dir);
    const bool slash = len > 0 && plot_dir[len - 1] == '/';
    std::snprintf(path, sizeof path, "%s%s%s", plot_dir, slash ? "" : "/", name);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
      std::fprintf(err_, "colstr: cannot write the plot %s: %s\n", path, std::strerror(errno));
      plot_failed = true;
      return true;
    }
    bool ok = std::fwrite(svg, 1, n, f) == n;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
      std::fprintf(err_, "colstr: the plot %s could not be written completely\n", path);
      plot_failed = true;
    }
    return true;
  }

 private:
  std::FILE* err_;
};

Step solve_problem(State& st) {
  ++st.problem_number;
  const size_t first_diagnostic = st.diagnostics.size();
  Step s = CTLCARD(st);
  if (s == Step::OK) s = MATCARD(st);
  if (s == Step::OK) s = REINCARD(st);
  if (s == Step::OK) s = LOADCARD(st);
  if (s == Step::OK && !st.check_only) s = DISPATCH(st);
  if (s == Step::OK) ++st.solved;
  if (s == Step::INPUT_ERROR) note_refusal(st, first_diagnostic);
  if (s == Step::FAILED && st.failed_line == 0) st.failed_line = st.deck.line_no;
  return s;
}

}  // namespace

void read_clock(State& st) {
  std::time_t t = std::time(nullptr);
  if (const char* e = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(e, &end, 10);
    if (errno == 0 && end != e && *end == '\0') t = std::time_t(v);
  }
  std::tm tm{};
  if (!localtime_r(&t, &tm)) std::memset(&tm, 0, sizeof tm);
  static const char* const MONTH[12] = {"JAN", "FEB", "MAR", "APR",
                                        "MAY", "JUN", "JUL", "AUG",
                                        "SEP", "OCT", "NOV", "DEC"};
  int mon = tm.tm_mon >= 0 && tm.tm_mon < 12 ? tm.tm_mon : 0;
  int yy = ((tm.tm_year + 1900) % 100 + 100) % 100;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%s-%02d", tm.tm_mday % 100, MONTH[mon], yy);
  std::memcpy(st.DATE, buf, 9);
  st.DATE[9] = '\0';
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour % 100,
                tm.tm_min % 100, tm.tm_sec % 100);
  std::memcpy(st.TIME, buf, 8);
  st.TIME[8] = '\0';
}

void run_deck(State& st) {
  bool header_due = true;
  bool titles_done = true;  // the next title card starts a new problem's titles
  Rd r = read_card(st, CardKind::TITLE);
  while (r == Rd::OK) {
    if (header_due) {
      page_header(st);
      LAYWRITE(st.rep, "('0')");
      header_due = false;
    }
    if (st.CARD[0] == '*') {
      keep_title(st, titles_done);
      titles_done = false;
      title_warning(st);
      echo_title(st);
      r = read_card(st, CardKind::TITLE);
      continue;
    }
    if (titles_done) st.NTITLE = 0;  // no title card since the last problem
    Step s = solve_problem(st);
    titles_done = true;
    if (s == Step::FAILED) {
      st.failed = true;
      return;
    }
    if (s == Step::OK) {
      LAYWRITE(st.rep, "('0 ' A9 2X A8)", {Val(st.DATE, 9), Val(st.TIME, 8)});
      LAYWRITE(st.rep, "('1')");
      r = read_card(st, CardKind::TITLE);
      continue;
    }
    // Input error: report it and skip to the next card that begins with *B.
    LAYWRITE(st.rep, "(/' INPUT ERROR')");
    do {
      r = read_card(st, CardKind::SKIPPED);
    } while (r == Rd::OK && !(st.CARD[0] == '*' && st.CARD[1] == 'B'));
    if (r == Rd::OK) st.cards.back().kind = CardKind::TITLE;
    header_due = true;
  }
  if (r == Rd::FAIL) st.failed = true;
}

int colstr_main(State& st, int argc, char** argv) {
  bool overwrite = false;
  bool check = false;
  const char* diagram = nullptr;
  const char* plot = nullptr;
  const char* names[2] = {nullptr, nullptr};
  int npos = 0;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!options_done && a[0] == '-' && a[1] == '-') {
      if (std::strcmp(a, "--") == 0) {
        options_done = true;
      } else if (std::strcmp(a, "--help") == 0) {
        std::fputs(USAGE, st.con.out);
        return 0;
      } else if (std::strcmp(a, "--version") == 0) {
        std::fprintf(st.con.out, "colstr %s\n", COLSTR_VERSION);
        return 0;
      } else if (std::strcmp(a, "--overwrite") == 0) {
        overwrite = true;
      } else if (std::strcmp(a, "--check") == 0) {
        check = true;
      } else if (const char* name = option_name(a, "--diagram")) {
        if (!option_value(st, name, a, i, argc, argv, diagram)) return 2;
      } else if (const char* name = option_name(a, "--plot")) {
        if (!option_value(st, name, a, i, argc, argv, plot)) return 2;
      } else {
        std::fprintf(st.con.err, "colstr: unknown option '%s'\n%s", a, USAGE);
        return 2;
      }
      continue;
    }
    if (npos == 2) {
      std::fprintf(st.con.err, "colstr: too many file names\n%s", USAGE);
      return 2;
    }
    names[npos++] = a;
  }
  if (check) {
    if (npos != 1) {
      std::fprintf(st.con.err, "colstr: --check takes one deck and no report file\n%s", USAGE);
      return 2;
    }
    return check_command(st, names[0]);
  }
  if (npos == 1) {
    std::fprintf(st.con.err, "colstr: give both the deck and the report file\n%s",
                 USAGE);
    return 2;
  }

  st.reply.f = st.con.in;
  st.reply.unit = 5;
  set_name(st.reply.name, "stdin");
  if (npos == 2) {
    set_name(st.deck.name, names[0]);
    set_name(st.rep.name, names[1]);
  } else {
    if (!ask_name(st, "(' ENTER NAME OF INPUT FILE:' $)", st.deck.name)) return 0;
    if (!ask_name(st, "(' ENTER NAME OF OUTPUT FILE:' $)", st.rep.name)) return 0;
  }

  // The deck must exist and be a file that can be read.
  st.deck.unit = 5;
  st.deck.f = std::fopen(st.deck.name, "rb");
  if (!st.deck.f) {
    runtime_failure(st.con, open_failure_kind(errno, Failure::FILE_NOT_FOUND), 5,
                    st.deck.name);
    return 1;
  }
  struct stat deck_stat {};
  if (fstat(fileno(st.deck.f), &deck_stat) != 0 || S_ISDIR(deck_stat.st_mode)) {
    runtime_failure(st.con, Failure::OPEN_FAILURE, 5, st.deck.name);
    std::fclose(st.deck.f);
    return 1;
  }

  struct stat rep_stat {};
  if (stat(st.rep.name, &rep_stat) == 0) {
    if (rep_stat.st_dev == deck_stat.st_dev && rep_stat.st_ino == deck_stat.st_ino) {
      // Replacing the report would destroy the deck before it is read.
      runtime_failure(st.con, Failure::OPEN_FAILURE, 6, st.rep.name,
                      "the report file is the deck itself; name another report file");
      std::fclose(st.deck.f);
      return 1;
    }
    if (!overwrite) {
      FREEWRITE(st.con, {"OUTPUT FILE ALREADY EXISTS. ",
                         " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "});
      char answer[2] = {};
      if (LAYREAD(st.con, st.reply, "(A1)", {Tgt(answer, 1)}, true) != Rd::OK) {
        std::fclose(st.deck.f);
        return 1;
      }
      if (answer[0] != 'Y' && answer[0] != 'y') {
        FREEWRITE(st.con, {"EXITING PROGRAM"});
        std::fclose(st.deck.f);
        return 0;
      }
    }
  }
  st.rep.f = std::fopen(st.rep.name, "wb");
  if (!st.rep.f) {
    runtime_failure(st.con, open_failure_kind(errno, Failure::OPEN_FAILURE), 6,
                    st.rep.name);
    std::fclose(st.deck.f);
    return 1;
  }
  st.rep.owed = false;

  FileSink sink(st.con.err);
  st.out = &sink;
  if (diagram) {
    sink.curves_file = std::fopen(diagram, "wb");
    st.want_curves = true;
    if (!sink.curves_file) {
      std::fprintf(st.con.err, "colstr: cannot write the diagram file %s: %s\n", diagram,
                   std::strerror(errno));
      std::fclose(st.deck.f);
      report_close(st.rep);
      return 1;
    }
    std::string header;
    diagram_header(header);
    std::fputs(header.c_str(), sink.curves_file);
  }
  if (plot && !make_folder(plot)) {
    std::fprintf(st.con.err, "colstr: cannot make the plot folder %s: %s\n", plot,
                 std::strerror(errno));
    std::fclose(st.deck.f);
    report_close(st.rep);
    if (sink.curves_file) std::fclose(sink.curves_file);
    return 1;
  }
  if (plot) {
    sink.plot_dir = plot;
    st.want_drawings = true;
  }

  read_clock(st);
  run_deck(st);
  end_of_run_line(st);

  std::fclose(st.deck.f);
  st.deck.f = nullptr;
  int status = st.failed ? 1 : 0;
  if (!report_close(st.rep)) {
    runtime_failure(st.con, Failure::WRITE_FAILURE, 6, st.rep.name);
    status = 1;
  }
  if (sink.curves_file) {
    bool ok = !std::ferror(sink.curves_file);
    if (std::fclose(sink.curves_file) != 0) ok = false;
    if (!ok) {
      std::fprintf(st.con.err, "colstr: the diagram file %s could not be written completely\n",
                   diagram);
      status = 1;
    }
  }
  if (sink.plot_failed) status = 1;
  st.out = nullptr;
  return status;
}

}  // namespace colstr
