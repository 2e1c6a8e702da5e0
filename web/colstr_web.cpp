// The page's entry into the core (built by Emscripten only): one run of a
// deck, answered as one JSON text.
//
//   {"status":0,"report":"...","curves":"...","results":"...","messages":"...",
//    "solved":3,"refused":[9],"failed_line":0,
//    "drawings":[{"name":"2-x.svg","svg":"..."}],
//    "diagnostics":[{"severity":"error","line":3,"first":7,"last":12,"message":"..."}],
//    "cards":[{"line":1,"kind":"title","fields":[{"first":1,"last":6,"name":...,
//              "raw":...,"value":...,"unit":...,"meaning":...}]}]}
//
// Every text is a string of bytes: a byte above 0x7E is written as \u00XX,
// so that JavaScript sees one character per byte (code 0-255) and can give
// the user back exactly the bytes the command line would write.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_info.h"
#include "driver/diagnostic.h"
#include "driver/run.h"

namespace {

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

void put_key(std::string& j, const char* key) {
  j += '"';
  j += key;
  j += "\":";
}

void put_int(std::string& j, long v) { j += std::to_string(v); }

// A diagnostic's text without its place, which the page shows in its own
// words: "FY of the material card: no yield stress (value read "  ")".
std::string message_of(const colstr::Diagnostic& d) {
  std::string t = colstr::format_diagnostic(d, "");
  t.resize(t.find('\n'));
  const char* tag = d.severity == colstr::Diagnostic::Severity::ERROR ? ": error: " : ": warning: ";
  const size_t at = t.find(tag);
  return at == std::string::npos ? t : t.substr(at + std::char_traits<char>::length(tag));
}

void put_diagnostics(std::string& j, const std::vector<colstr::Diagnostic>& list) {
  j += '[';
  for (size_t k = 0; k < list.size(); ++k) {
    const colstr::Diagnostic& d = list[k];
    if (k) j += ',';
    j += '{';
    put_key(j, "severity");
    put_string(j, d.severity == colstr::Diagnostic::Severity::ERROR ? "error" : "warning");
    j += ',', put_key(j, "line"), put_int(j, d.line);
    j += ',', put_key(j, "first"), put_int(j, d.first);
    j += ',', put_key(j, "last"), put_int(j, d.last);
    j += ',', put_key(j, "message"), put_string(j, message_of(d));
    j += '}';
  }
  j += ']';
}

void put_cards(std::string& j, const std::vector<colstr::CardInfo>& cards) {
  j += '[';
  for (size_t k = 0; k < cards.size(); ++k) {
    const colstr::CardInfo& c = cards[k];
    if (k) j += ',';
    j += '{';
    put_key(j, "line"), put_int(j, c.line), j += ',';
    put_key(j, "kind"), put_string(j, colstr::card_name(c.kind)), j += ',';
    put_key(j, "fields"), j += '[';
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const colstr::FieldInfo& f = c.fields[i];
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

std::string to_json(const colstr::RunOutput& r) {
  const colstr::RunSummary& s = r.summary;
  const int status = s.end == colstr::RunEnd::COMPLETE ? 0 : 1;
  std::string j;
  j.reserve(r.report.size() + r.curves.size() + 4096);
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
  put_key(j, "cards"), put_cards(j, s.cards);
  j += '}';
  return j;
}

}  // namespace

extern "C" {

// Runs the deck of n bytes at deck with the page's clock (date "dd-MON-yy",
// time "hh:mm:ss").  A drawing run (drawing != 0) makes the curves and the
// drawings; the other kind keeps the record of the cards instead, for the
// field under the caret: the page asks for the report first and the drawings
// after it.  The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* colstr_run(const char* deck, int n, const char* date,
                                            const char* time, int drawing) {
  static std::string answer;
  colstr::RunOptions opt;
  opt.deck_name = "deck";
  std::snprintf(opt.DATE, sizeof opt.DATE, "%s", date);
  std::snprintf(opt.TIME, sizeof opt.TIME, "%s", time);
  opt.curves = drawing != 0;
  opt.drawings = drawing != 0;
  opt.cards = drawing == 0;
  opt.results = true;
  answer = to_json(colstr::run_in_memory(std::string_view(deck, n < 0 ? 0 : size_t(n)), opt));
  return answer.c_str();
}

}  // extern "C"
