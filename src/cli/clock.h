// The clock of a run: read once, here, for the whole program.
#pragma once

namespace colstr::cli {

// Takes DATE (dd-MON-yy) and TIME (hh:mm:ss) from the local clock, or from
// SOURCE_DATE_EPOCH (seconds since 1970, shown as local time) when it is set
// to a number.
void read_clock(char DATE[10], char TIME[9]);

}  // namespace colstr::cli
