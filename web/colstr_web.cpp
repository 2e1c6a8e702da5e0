// The page's entry into the core (built by Emscripten only): one run of a
// deck, answered as one JSON text (web/answer_json.h).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "answer_json.h"
#include "driver/run.h"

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
  answer = colstr::web::answer_json(colstr::run_in_memory(std::string_view(deck, n < 0 ? 0 : size_t(n)), opt));
  return answer.c_str();
}

}  // extern "C"
