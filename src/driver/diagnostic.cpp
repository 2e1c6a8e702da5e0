#include "driver/diagnostic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "driver/results.h"
#include "driver/state.h"
#include "format/real_text.h"

namespace colstr {

namespace {

// Control characters and bytes beyond ASCII would break the alignment of the
// marker (a tab is one column of the card but several of a terminal).
std::string printable(const std::string& s) {
  std::string t = s;
  for (char& c : t) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) c = '?';
  }
  return t;
}

}  // namespace

std::string sig3(double v) {
  if (v == 0 || !std::isfinite(v)) return real_text(float(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3g", v);
  const double r = std::strtod(buf, nullptr);
  const int e = int(std::floor(std::log10(std::fabs(r))));
  std::snprintf(buf, sizeof buf, "%.*f", e >= 2 ? 0 : 2 - e, r);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

int32_t count_warnings(const std::vector<Diagnostic>& diagnostics) {
  int32_t n = 0;
  for (const Diagnostic& d : diagnostics) n += d.severity == Diagnostic::Severity::WARNING;
  return n;
}

const char* card_name(CardKind k) {
  switch (k) {
    case CardKind::TITLE: return "title";
    case CardKind::CONTROL: return "control";
    case CardKind::MATERIAL: return "material";
    case CardKind::REINFORCEMENT: return "reinforcement";
    case CardKind::BAR: return "bar";
    case CardKind::LOAD_CONTROL: return "load control";
    case CardKind::LOAD: return "load";
    case CardKind::SKIPPED: return "skipped";
  }
  return "";
}

std::string format_diagnostic(const Diagnostic& d, const char* deck_name) {
  std::string s = deck_name;
  char buf[64];
  if (d.line > 0) {
    std::snprintf(buf, sizeof buf, ":%d", int(d.line));
    s += buf;
    if (d.first > 0) {
      std::snprintf(buf, sizeof buf, ":%d-%d", d.first, d.last);
      s += buf;
    }
  }
  s += d.severity == Diagnostic::Severity::ERROR ? ": error: " : ": warning: ";
  if (!d.field.empty()) s += d.field + " of ";
  if (!d.card.empty()) s += "the " + d.card + " card: ";
  s += d.reason;
  if (d.first > 0) s += " (value read \"" + printable(d.value) + "\")";
  s += "\n";
  if (d.line > 0 && d.first > 0) {
    std::snprintf(buf, sizeof buf, "%5d | ", int(d.line));
    std::string text = printable(d.card_text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    s += buf + text + "\n";
    s += "      | " + std::string(size_t(d.first - 1), ' ') + "^" +
         std::string(size_t(d.last - d.first), '~') + "\n";
  }
  return s;
}

void note_diagnostic(State& st, Diagnostic d) {
  if (!st.check_only && st.con.err) {
    std::fputs(format_diagnostic(d, st.deck.name).c_str(), st.con.err);
    std::fflush(st.con.err);
  }
  st.diagnostics.push_back(std::move(d));
}

void note_refusal(State& st, size_t first) {
  int32_t line = st.deck.line_no;
  for (size_t k = first; k < st.diagnostics.size(); ++k) {
    if (st.diagnostics[k].severity == Diagnostic::Severity::ERROR) {
      line = st.diagnostics[k].line;
      break;
    }
  }
  st.refused.push_back(line);
}

std::string refused_text(const std::vector<int32_t>& refused) {
  std::string s = std::to_string(refused.size()) + " refused";
  if (refused.empty()) return s;
  s += refused.size() == 1 ? " (line " : " (lines ";
  for (size_t i = 0; i < refused.size(); ++i) s += (i ? ", " : "") + std::to_string(refused[i]);
  return s + ")";
}

void end_of_run_line(State& st) {
  std::FILE* f = st.con.err;
  if (!f) return;
  const int32_t warnings = count_warnings(st.diagnostics);
  std::string s = "colstr: " + std::to_string(st.solved) +
                  (st.solved == 1 ? " problem solved, " : " problems solved, ") +
                  refused_text(st.refused);
  if (warnings > 0)
    s += "; " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  // The verdicts: loads the section does not carry, lowest first, then the
  // cases whose search did not converge and the designs not found.
  std::vector<CaseRef> below, capped;
  failing_cases(st.outcomes, below, capped);
  auto cases = [&](const std::vector<CaseRef>& refs, const char* one, const char* many,
                   bool ratio) {
    if (refs.empty()) return;
    s += "; " + std::to_string(refs.size()) + (refs.size() == 1 ? one : many);
    constexpr size_t SHOWN = 10;  // the results file has them all
    for (size_t i = 0; i < refs.size() && i < SHOWN; ++i) {
      char buf[96];
      const CaseRef& r = refs[i];
      if (r.number == 0)
        std::snprintf(buf, sizeof buf, "%sproblem %d", i ? ", " : "", int(r.problem));
      else
        std::snprintf(buf, sizeof buf, "%sproblem %d case %d", i ? ", " : "", int(r.problem),
                      int(r.number));
      s += buf;
      if (ratio && r.status == CaseStatus::OVER_PMAX) {
        s += " (at or above PMAX)";
      } else if (ratio) {
        std::snprintf(buf, sizeof buf, " (%.3f)", double(r.RATIO));
        s += buf;
      }
    }
    if (refs.size() > SHOWN) s += ", and " + std::to_string(refs.size() - SHOWN) + " more";
  };
  cases(below, " case below strength: ", " cases below strength: ", true);
  cases(capped, " case not converged: ", " cases not converged: ", false);
  std::vector<CaseRef> no_design;
  for (const ProblemResult& pr : st.outcomes)
    if (pr.mode != INVESTIGATION && !pr.designed) no_design.push_back(CaseRef{pr.ordinal, 0});
  cases(no_design, " design not found: ", " designs not found: ", false);
  if (st.failed) s += "; the run ended at line " + std::to_string(st.failed_line);
  s += "\n";
  std::fputs(s.c_str(), f);
  std::fflush(f);
}

}  // namespace colstr
