// One run of the page: the deck's bytes and the page's options in, the
// answer's JSON text (web/answer_json.h) out.  Plain C++, so that the
// program's tests run it natively; web/colstr_web.cpp hands it to the
// page's worker.
#pragma once

#include <string>
#include <string_view>

namespace colstr::web {

// options: one "name=value" a line.
//   date=02-JUL-08    the report's date (dd-MON-yy), the page's clock
//   time=12:00:00     the report's time (hh:mm:ss)
//   code=aci318-19    compute by a design code (as colstr --code); empty or
//                     absent: the program's own rules
//   drawing=1         a drawing run: the curves and the drawings, not the
//                     record of the cards (the page asks for the report,
//                     the errors and the fields first, and the drawings after)
// An option the page does not know, or a value out of form, gives an answer
// {"error":"..."} and no run.
std::string page_run(std::string_view deck, std::string_view options);

}  // namespace colstr::web
