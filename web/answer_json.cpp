#include "answer_json.h"

#include <cstdio>
#include <vector>

#include "driver/card_info.h"
#include "driver/diagnostic.h"
#include "format/real_text.h"
#include "run_results.h"

namespace colstr::web {

void put_string(std::string& j, std::string_view s) {
  j += '"';
  for (unsigned char c : s) {
    if (c == '"') j += "\\\"";
    else if (c == '\\') j += "\\\\";
    else if (c < 0x20 || c > 0x7E) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", unsigned(c));
      j += u;
    } else {
      j += char(c);
    }
  }
  j += '"';
}

void put_real(std::string& j, float v) {
  if (v != v) j += "\"NaN\"";
  else if (v > 3.4028235e38f) j += "\"Inf\"";
  else if (v < -3.4028235e38f) j += "\"-Inf\"";
  else j += real_text(v);
}

namespace {

void put_key(std::string& j, const char* key) {
  j += '"';
  j += key;
  j += "\":";
}

void put_int(std::string& j, long v) { j += std::to_string(v); }

// ,"key":v for a value that applies.
void put_field(std::string& j, const char* key, bool has, float v) {
  if (!has) return;
  j += ',';
  put_key(j, key);
  put_real(j, v);
}

// A diagnostic's text without its place, which the page shows in its own
// words: "FY of the material card: no yield stress (value read "  ")".
std::string message_of(const Diagnostic& d) {
  std::string t = format_diagnostic(d, "");
  t.resize(t.find('\n'));
  const char* tag = d.severity == Diagnostic::Severity::ERROR ? ": error: " : ": warning: ";
  const size_t at = t.find(tag);
  return at == std::string::npos ? t : t.substr(at + std::char_traits<char>::length(tag));
}

void put_diagnostics(std::string& j, const std::vector<Diagnostic>& list) {
  j += '[';
  for (size_t k = 0; k < list.size(); ++k) {
    const Diagnostic& d = list[k];
    if (k) j += ',';
    j += '{';
    put_key(j, "severity");
    put_string(j, d.severity == Diagnostic::Severity::ERROR ? "error" : "warning");
    j += ',', put_key(j, "line"), put_int(j, d.line);
    j += ',', put_key(j, "first"), put_int(j, d.first);
    j += ',', put_key(j, "last"), put_int(j, d.last);
    j += ',', put_key(j, "message"), put_string(j, message_of(d));
    j += '}';
  }
  j += ']';
}

void put_cards(std::string& j, const std::vector<CardInfo>& cards) {
  j += '[';
  for (size_t k = 0; k < cards.size(); ++k) {
    const CardInfo& c = cards[k];
    if (k) j += ',';
    j += '{';
    put_key(j, "line"), put_int(j, c.line), j += ',';
    put_key(j, "kind"), put_string(j, card_name(c.kind)), j += ',';
    put_key(j, "fields"), j += '[';
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const FieldInfo& f = c.fields[i];
      if (i) j += ',';
      j += '{';
      put_key(j, "first"), put_int(j, f.first), j += ',';
      put_key(j, "last"), put_int(j, f.last), j += ',';
      put_key(j, "name"), put_string(j, f.name), j += ',';
      put_key(j, "raw"), put_string(j, f.raw), j += ',';
      put_key(j, "value"), put_string(j, f.value), j += ',';
      put_key(j, "unit"), put_string(j, f.unit), j += ',';
      put_key(j, "meaning"), put_string(j, f.meaning);
      j += '}';
    }
    j += "]}";
  }
  j += ']';
}

const char* member_word(int32_t k) {
  return k == ROUND ? "ROUND" : k == SPIRAL ? "SPIRAL" : k == TIED ? "TIED" : "";
}

// The result records, as the results file has them (same names, same
// values), one object per problem with its cases.
void put_problems(std::string& j, const std::vector<ProblemResult>& problems) {
  j += '[';
  for (size_t k = 0; k < problems.size(); ++k) {
    const ProblemResult& p = problems[k];
    if (k) j += ',';
    j += '{';
    put_key(j, "ordinal"), put_int(j, p.ordinal), j += ',';
    put_key(j, "line"), put_int(j, p.line), j += ',';
    put_key(j, "title"), put_string(j, p.title), j += ',';
    put_key(j, "member"), put_string(j, member_word(p.member)), j += ',';
    put_key(j, "mode"), put_string(j, p.mode == INVESTIGATION ? "INVESTIGATION" : "DESIGN"), j += ',';
    put_key(j, "designed"), j += p.designed ? "true" : "false";
    if (p.designed) {
      j += ',', put_key(j, "bars"), put_int(j, p.bars);
      j += ',', put_key(j, "bar_size"), put_int(j, p.bar_size);
      if (p.member == TIED) {
        j += ',', put_key(j, "face_bars"), put_int(j, p.face_bars);
        j += ',', put_key(j, "side_bars"), put_int(j, p.side_bars);
      }
    }
    put_field(j, "PMAX", p.has_pmax, p.PMAX);
    put_field(j, "AST", p.has_pmax, p.AST);
    j += ',';
    put_key(j, "cases"), j += '[';
    for (size_t i = 0; i < p.cases.size(); ++i) {
      const CaseResult& c = p.cases[i];
      if (i) j += ',';
      j += '{';
      put_key(j, "number"), put_int(j, c.number), j += ',';
      put_key(j, "axis"), put_string(j, std::string_view(&c.axis, 1)), j += ',';
      put_key(j, "status"), put_string(j, status_word(c.status)), j += ',';
      put_key(j, "note"), put_string(j, c.note);
      put_field(j, "AP", c.has_load, c.AP);
      put_field(j, "AMX", c.has_load, c.AMX);
      put_field(j, "AMY", c.has_load, c.AMY);
      put_field(j, "UP", c.has_line, c.UP);
      put_field(j, "UMX", c.has_line, c.UMX);
      put_field(j, "UMY", c.has_line, c.UMY);
      put_field(j, "RATIO", c.has_line, c.RATIO);
      put_field(j, "MX_AT_AP", c.has_given_x, c.MX_AT_AP);
      put_field(j, "MY_AT_AP", c.has_given_y, c.MY_AT_AP);
      put_field(j, "DXM", c.has_diagonal, c.DXM);
      put_field(j, "DYM", c.has_diagonal, c.DYM);
      put_field(j, "DRM", c.has_diagonal, c.DRM);
      put_field(j, "BETA", c.has_diagonal, c.BETA);
      put_field(j, "BETAEXP", c.has_diagonal, c.BETAEXP);
      put_field(j, "PZ", c.has_control, c.PZ);
      put_field(j, "PB", c.has_control, c.PB);
      put_field(j, "MB", c.has_control, c.MB);
      put_field(j, "MZ", c.has_control, c.MZ);
      j += '}';
    }
    j += "]}";
  }
  j += ']';
}

}  // namespace

std::string answer_json(const RunOutput& r) {
  const RunSummary& s = r.summary;
  const int status = s.end == RunEnd::COMPLETE ? 0 : 1;
  std::string j;
  j.reserve(r.report.size() + r.curves.size() + r.results.size() + 4096);
  j += '{';
  put_key(j, "status"), put_int(j, status), j += ',';
  put_key(j, "report"), put_string(j, r.report), j += ',';
  put_key(j, "curves"), put_string(j, r.curves), j += ',';
  put_key(j, "results"), put_string(j, r.results), j += ',';
  put_key(j, "messages"), put_string(j, r.messages), j += ',';
  put_key(j, "solved"), put_int(j, s.solved), j += ',';
  put_key(j, "refused"), j += '[';
  for (size_t k = 0; k < s.refused.size(); ++k) {
    if (k) j += ',';
    put_int(j, s.refused[k]);
  }
  j += "],";
  put_key(j, "failed_line"), put_int(j, s.failed_line), j += ',';
  put_key(j, "drawings"), j += '[';
  for (size_t k = 0; k < r.drawings.size(); ++k) {
    if (k) j += ',';
    j += '{';
    put_key(j, "name"), put_string(j, r.drawings[k].name), j += ',';
    put_key(j, "svg"), put_string(j, r.drawings[k].svg);
    j += '}';
  }
  j += "],";
  put_key(j, "diagnostics"), put_diagnostics(j, s.diagnostics), j += ',';
  put_key(j, "cards"), put_cards(j, s.cards), j += ',';
  put_key(j, "problems"), put_problems(j, s.problems);
  j += '}';
  return j;
}

}  // namespace colstr::web
