// A whole run in memory, for the browser: the deck's bytes in, the report,
// the curve rows, the drawings and the console messages out.
//
// Stand-in for the in-memory entry of the driver: the glue of the page
// (colstr_web.cpp) talks only to this header, so that the real entry can
// take the place of run_in_memory.cpp without touching the glue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/plot.h"  // Drawing

namespace colstr {

struct RunOptions {
  char date[10] = "01-JAN-70";  // dd-MON-yy, as the page's clock gives it
  char time[9] = "00:00:00";    // hh:mm:ss
  bool curves = true;           // collect the interaction curves (CSV text)
  bool drawings = true;         // collect the drawings (SVG text)
};

// A message of the deck reader placed on the deck (not filled yet).
struct Diagnostic {
  std::string severity;  // "error", "warning"
  int line = 0;          // deck line, from 1
  int first = 0, last = 0;  // columns, from 1
  std::string message;
};

// One field of a card as it was read (not filled yet).
struct FieldInfo {
  int first = 0, last = 0;  // columns, from 1
  std::string name, value, unit, meaning;
};

struct LineFields {
  std::string kind;  // the card's kind: "title", "control", "material", ...
  std::vector<FieldInfo> fields;
};

struct RunOutput {
  int status = 0;          // 0 a normal end, 1 a run-time failure
  std::string report;      // the report's bytes, record control included
  std::string curves;      // the curve CSV with its header line
  std::vector<Drawing> drawings;
  std::string messages;    // what the command line would write to stderr
  std::string results;     // results CSV (empty until the core gives it)
  std::vector<Diagnostic> diagnostics;
  std::vector<LineFields> fields;  // one entry per deck line
};

// Runs the deck.  Never throws for any deck; a deck that cannot be read to
// its end gives status 1 with the report written so far and the message.
RunOutput run_in_memory(std::string_view deck, const RunOptions& opt);

}  // namespace colstr
