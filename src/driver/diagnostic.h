// Diagnostics: what is wrong with a card, or probably not meant, told in the
// form compilers use so that editors can jump to the place:
//
//   deck.dat:3:19-24: error: FY of the material card: no yield stress (value read "      ")
//       3 |   20.0  20.0   4.0
//         |                   ^~~~~
//
// Diagnostics only add to a run: the report is the same with or without them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "deck_records.h"

namespace colstr {

struct State;

// A value worked out by the program, for a message: three significant
// figures, never with an exponent (0.000187, 115000, 0.0006).  A value the
// user typed is shown as read (real_text).
std::string sig3(double v);

// The warnings among the diagnostics.
int32_t count_warnings(const std::vector<Diagnostic>& diagnostics);

// The text block of a diagnostic: the first line, then, when it has
// columns, the card and a marker under them.  Every line ends in "\n".
std::string format_diagnostic(const Diagnostic& d, const char* deck_name);

// Keeps the diagnostic with the run and prints it on the console's error
// stream at once (a deck check lists them instead).  Every diagnostic of a
// run goes through here.
void note_diagnostic(State& st, Diagnostic d);

// Records that the problem was refused, at the line of its input error: the
// first error among the diagnostics from index first on (the problem's own).
void note_refusal(State& st, size_t first);

// "2 refused (lines 12, 30)": the count of refused problems and the line of
// the input error of each.
std::string refused_text(const std::vector<int32_t>& refused);

// The end-of-run line on the console's error stream: problems solved and
// refused, with the line of each refusal, the warnings, and where a
// run-time failure ended the run.
void end_of_run_line(State& st);

}  // namespace colstr
