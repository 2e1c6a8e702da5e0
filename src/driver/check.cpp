#include "driver/check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

int check_deck(State& st, std::string& out) {
  st.check_only = true;
  st.rep.f = nullptr;
  run_deck(st);

  size_t next_diag = 0;
  const auto& diags = st.diagnostics;
  int32_t problem = 0;
  out += RULER;
  for (const CardInfo& c : st.cards) {
    if (c.kind == CardKind::CONTROL) {
      ++problem;
      if (problem > 1) out += RULER;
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
    for (size_t k = 0; k < diags.size(); ++k)
      if (diags[k].line == c.line) {
        out += format_diagnostic(diags[k], st.deck.name);
        if (k >= next_diag) next_diag = k + 1;
      }
  }
  int errors = 0, warnings = 0;
  for (const Diagnostic& d : diags) {
    bool listed = false;
    for (const CardInfo& c : st.cards) listed = listed || c.line == d.line;
    if (!listed) out += format_diagnostic(d, st.deck.name);
    (d.severity == Diagnostic::Severity::ERROR ? errors : warnings) += 1;
  }
  std::string s = std::to_string(problem) + (problem == 1 ? " problem" : " problems") + " read, " +
                  std::to_string(st.refused.size()) + " refused";
  if (!st.refused.empty()) {
    s += st.refused.size() == 1 ? " (line " : " (lines ";
    for (size_t i = 0; i < st.refused.size(); ++i)
      s += (i ? ", " : "") + std::to_string(st.refused[i]);
    s += ")";
  }
  s += "; " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
       std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  if (st.failed) s += "; the reading ended at line " + std::to_string(st.failed_line);
  out += s + "\n";
  if (errors > 0 || st.failed) return CHECK_ERRORS;
  return warnings > 0 ? CHECK_WARNINGS : CHECK_CLEAN;
}

int check_command(State& st, const char* deck_name) {
  std::snprintf(st.deck.name, sizeof st.deck.name, "%s", deck_name);
  st.deck.unit = 5;
  st.deck.f = std::fopen(st.deck.name, "rb");
  if (!st.deck.f) {
    runtime_failure(st.con, errno == ENOENT ? Failure::FILE_NOT_FOUND : Failure::OPEN_FAILURE, 5,
                    st.deck.name);
    return CHECK_ERRORS;
  }
  std::string out;
  const int status = check_deck(st, out);
  std::fclose(st.deck.f);
  st.deck.f = nullptr;
  if (st.con.out) {
    std::fputs(out.c_str(), st.con.out);
    std::fflush(st.con.out);
  }
  return status;
}

}  // namespace colstr
