// The page's entry into the core (built by Emscripten only): one run of a
// deck with the page's options, answered as one JSON text
// (web/page_run.h, web/answer_json.h).
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "page_run.h"

extern "C" {

// Runs the deck of n bytes at deck; options is a NUL-terminated text of
// "name=value" lines.  The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* colstr_run(const char* deck, int n, const char* options) {
  static std::string answer;
  answer = colstr::web::page_run(std::string_view(deck, n < 0 ? 0 : size_t(n)), options);
  return answer.c_str();
}

}  // extern "C"
