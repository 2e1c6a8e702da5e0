// The page's entry into the core (built by Emscripten only): one run of a
// deck, answered as one JSON text.
//
//   {"status":0,"report":"...","curves":"...","results":"...","messages":"...",
//    "drawings":[{"name":"2-x.svg","svg":"..."}],
//    "diagnostics":[{"severity":"error","line":3,"first":7,"last":12,"message":"..."}],
//    "fields":[{"line":1,"kind":"title","fields":[{"first":1,"last":6,"name":...,
//               "value":...,"unit":...,"meaning":...}]}]}
//
// Every text is a string of bytes: a byte above 0x7E is written as \u00XX,
// so that JavaScript sees one character per byte (code 0-255) and can give
// the user back exactly the bytes the command line would write.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

std::string to_json(const colstr::RunOutput& r) {
  const int status = r.summary.end == colstr::RunEnd::COMPLETE ? 0 : 1;
  std::string j;
  j.reserve(r.report.size() + r.curves.size() + 4096);
  j += '{';
  put_key(j, "status"), put_int(j, status), j += ',';
  put_key(j, "report"), put_string(j, r.report), j += ',';
  put_key(j, "curves"), put_string(j, r.curves), j += ',';
  put_key(j, "results"), put_string(j, ""), j += ',';
  put_key(j, "messages"), put_string(j, r.messages), j += ',';
  put_key(j, "drawings"), j += '[';
  for (size_t k = 0; k < r.drawings.size(); ++k) {
    if (k) j += ',';
    j += '{';
    put_key(j, "name"), put_string(j, r.drawings[k].name), j += ',';
    put_key(j, "svg"), put_string(j, r.drawings[k].svg);
    j += '}';
  }
  j += "],";
  put_key(j, "diagnostics"), j += "[],";
  put_key(j, "fields"), j += "[";
  j += "]}";
  return j;
}

}  // namespace

extern "C" {

// Runs the deck of n bytes at deck with the page's clock (date "dd-MON-yy",
// time "hh:mm:ss").  The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* colstr_run(const char* deck, int n, const char* date,
                                            const char* time) {
  static std::string answer;
  colstr::RunOptions opt;
  opt.deck_name = "deck";
  std::snprintf(opt.DATE, sizeof opt.DATE, "%s", date);
  std::snprintf(opt.TIME, sizeof opt.TIME, "%s", time);
  opt.curves = true;
  opt.drawings = true;
  answer = to_json(colstr::run_in_memory(std::string_view(deck, n < 0 ? 0 : size_t(n)), opt));
  return answer.c_str();
}

}  // extern "C"
