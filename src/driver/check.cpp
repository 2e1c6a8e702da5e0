#include "driver/check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/card_info.h"
#include "driver/diagnostic.h"
#include "driver/run.h"
#include "format/layout.h"

namespace colstr {

namespace {

// Under the ruler each field: columns, name, characters, value read (and
// the value used, when a default or a rule replaced it), unit, meaning.
const char* const RULER =
    "      |          1         2         3         4         5         6         7         8\n"
    "      | 12345678901234567890123456789012345678901234567890123456789012345678901234567890\n";

std::string printable(const std::string& s, bool trim = true) {
  std::string t = s;
  for (char& c : t) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) c = '?';
  }
  while (trim && !t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string pad(std::string s, size_t w) {
  if (s.size() < w) s.append(w - s.size(), ' ');
  return s;
}

std::string what_card(const CardInfo& c, int32_t problem) {
  switch (c.kind) {
    case CardKind::TITLE:
      if (c.text.size() >= 2 && c.text[0] == '*' && c.text[1] == 'B')
        return "title card; a problem may start after it, and reading resumes here after an "
               "input error";
      return "title card";
    case CardKind::CONTROL:
      return "control card: problem " + std::to_string(problem) + " of the deck";
    case CardKind::SKIPPED:
      return "skipped: the problem above was refused; reading resumes at the next *B card";
    default:
      return std::string(card_name(c.kind)) + " card";
  }
}

}  // namespace

DeckCheck check_deck(std::string_view deck, const std::string& deck_name, bool quiet,
                     int32_t code) {
  // Nothing is solved and no report is made: the sink is never handed anything.
  class NoOutputs : public RunSink {
   public:
    bool report(const char*, size_t) override { return true; }
    bool curves(const char*, size_t) override { return true; }
    bool drawing(const char*, const char*, size_t) override { return true; }
    bool results(const char*, size_t) override { return true; }
  } none;
  RunOptions opt;
  opt.deck_name = deck_name;
  opt.check_only = true;
  opt.code = code;
  const RunSummary run = run_deck(deck, opt, none, nullptr);
  const char* name = deck_name.c_str();

  DeckCheck check;
  std::string& out = check.listing;
  const auto& diags = run.diagnostics;
  int32_t problem = 0;
  if (!quiet) out += RULER;
  for (const CardInfo& c : run.cards) {
    if (c.kind == CardKind::CONTROL) {
      ++problem;
      if (problem > 1 && !quiet) out += RULER;
    }
    if (quiet) {
      for (const Diagnostic& d : diags)
        if (d.line == c.line) out += format_diagnostic(d, name);
      continue;
    }
    char num[16];
    std::snprintf(num, sizeof num, "%5d | ", int(c.line));
    out += num + printable(c.text) + "\n";
    out += "      = " + what_card(c, problem) + "\n";
    for (const FieldInfo& f : c.fields) {
      char cols[16];
      std::snprintf(cols, sizeof cols, "%d-%d", f.first, f.last);
      std::string raw = "\"";
      raw += printable(f.raw, false);
      raw += '"';
      out += "        " + pad(cols, 7) + pad(f.name, 20) + pad(raw, 10) +
             pad(f.value.empty() ? "-" : f.value, 25) + pad(f.unit, 7) + f.meaning + "\n";
    }
    // The diagnostics of this card, as a run prints them.
    for (const Diagnostic& d : diags)
      if (d.line == c.line) out += format_diagnostic(d, name);
  }
  int errors = 0, warnings = 0;
  for (const Diagnostic& d : diags) {
    bool listed = false;
    for (const CardInfo& c : run.cards) listed = listed || c.line == d.line;
    if (!listed) out += format_diagnostic(d, name);
    (d.severity == Diagnostic::Severity::ERROR ? errors : warnings) += 1;
  }
  std::string s = std::to_string(problem) + (problem == 1 ? " problem" : " problems") + " read, " +
                  refused_text(run.refused);
  s += "; " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
       std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  const bool failed = run.end == RunEnd::FAILED;
  if (failed) s += "; the reading ended at line " + std::to_string(run.failed_line);
  out += s + "\n";
  if (errors > 0 || failed) check.status = CHECK_ERRORS;
  else check.status = warnings > 0 ? CHECK_WARNINGS : CHECK_CLEAN;
  return check;
}

}  // namespace colstr
