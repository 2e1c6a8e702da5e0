// A problem whose cards are read: its analysis (an investigation of the
// bars given, or a design search), its verdict, its report and its other
// outputs.
#pragma once

#include "driver/state.h"

namespace colstr {

// Solves the problem in st and writes its results: the report's tables,
// the results rows, the curves and the drawings.  FAILED when an output
// could not be kept.  (DISPATCH)
Step solve_and_report(State& st);

}  // namespace colstr
