// The run: command line, console dialogue, files, clock, and the loop over
// the cards of the deck with the page header, title cards, the end of each
// problem and the recovery from input errors.
#pragma once

#include "state.h"

namespace colstr {

// Runs colstr with the command-line arguments, talking to the console in
// st.con.  Returns the exit status: 0 for a run that ends normally (also
// when the user declines to replace an existing report), 1 for a run ended
// by a run-time failure, 2 for a command line that cannot be understood.
int colstr_main(State& st, int argc, char** argv);

// Takes DATE and TIME once from the local clock, or from SOURCE_DATE_EPOCH
// (seconds since 1970, shown as local time) when it is set.
void read_clock(State& st);

// Reads the deck and writes the report: st.deck and st.rep must be open.
void run_deck(State& st);

}  // namespace colstr
