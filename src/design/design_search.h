// The design search: every permitted bar arrangement is laid out in a fixed
// order and tested against every load case; the adequate arrangement of
// least steel area is kept (the first one tried among equal areas).
#pragma once

#include "state.h"

namespace colstr {

// Round and spiral members: NBAR from NROW(1) to NROW(2), within each count
// NSZ from NSIZE(1) to NSIZE(2).  Ends with SUMRY.
void DESRS(State& st);

// Tied members: for KBAR 2, NB34 from NROW(3) - 1 to NROW(4) - 1, then NB12
// from NROW(1) to NROW(2), then NSZ; otherwise NB12 over its range with
// NB34 = NB12 - 2 (the same count on every face), then NSZ.  Ends with
// SUMRY.
void DESTT(State& st);

// Adequacy of the trial in the BarSet: every axial load strictly below
// PMAX, and every applied resultant moment at most its moment strength at
// that axial load divided by 0.99.  An adequate trial becomes the BestTrial
// and lowers ASBEST to its area.  A strength that the searches could not
// settle (a search hit its cap) or that cannot be compared is not trusted:
// the trial is inadequate.
void CHECK(State& st);

}  // namespace colstr
