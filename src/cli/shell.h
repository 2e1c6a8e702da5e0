// The command-line program: the console dialogue, the files, the clock, and
// one run of the deck.
#pragma once

#include "format/streams.h"

namespace colstr::cli {

// Runs colstr with the command-line arguments, talking to the console con.
// Returns the exit status: 0 for a run that ends normally (also when the user
// declines to replace an existing report), 1 for a run ended by a run-time
// failure or a file that cannot be written, 2 for a command line that cannot
// be understood, STRICT_FAILURE for a run asked to be strict (--strict) in
// which a load case is not carried or a problem was refused.
constexpr int STRICT_FAILURE = 5;

int colstr_main(Console con, int argc, char** argv);

}  // namespace colstr::cli
