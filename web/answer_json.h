// The page's answer to one run, as one JSON text (web/colstr_web.cpp hands
// it to the page's worker; node runs it in the differential test):
//
//   {"status":0,"report":"...","curves":"...","results":"...","messages":"...",
//    "solved":3,"refused":[9],"failed_line":0,
//    "drawings":[{"name":"2-x.svg","svg":"..."}],
//    "diagnostics":[{"severity":"error","line":3,"first":7,"last":12,"message":"..."}],
//    "cards":[{"line":1,"kind":"title","fields":[{"first":1,"last":6,"name":...,
//              "raw":...,"value":...,"unit":...,"meaning":...}]}],
//    "problems":[{"ordinal":1,"line":4,"title":"...","member":"TIED","mode":"DESIGN",
//                 "designed":true,"bars":8,...,"cases":[{"number":1,"axis":"X",
//                 "status":"OK","note":"","AP":120,...}]}]}
//
// Every text is a string of bytes: a byte above 0x7E is written as \u00XX,
// so that JavaScript sees one character per byte (code 0-255) and can give
// the user back exactly the bytes the command line would write.  A value of
// a result record is a JSON number, or the string "NaN", "Inf" or "-Inf";
// a value that does not apply to the row is left out.
#pragma once

#include <string>
#include <string_view>

#include "driver/run.h"

namespace colstr::web {

// s as a JSON string, quotes included, appended to j.
void put_string(std::string& j, std::string_view s);

// v as a JSON value (shortest text that reads back as the same float).
void put_real(std::string& j, float v);

std::string answer_json(const RunOutput& r);

}  // namespace colstr::web
