// The results report of a problem (REPRT): the investigation tables, and the
// standard load table that designs print as well.
#pragma once

#include "state.h"

namespace colstr {

// Writes the results of the problem just solved.
void REPRT(State& st);

// The standard load table: applied loads, computed strengths and UP/AP for
// load cases 1..NLOAD.
void standard_load_table(State& st);

}  // namespace colstr
