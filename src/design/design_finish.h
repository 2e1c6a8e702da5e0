// The finish of a design search: the chosen trial is made current again and
// the strength of its section on the line of every load is computed for the
// report.
#pragma once

#include "state.h"

namespace colstr {

// Whether the design search found a design within the limits: an adequate
// trial of this problem whose area is not above ASMAX.
bool design_found(const State& st);

// When a design within the steel limits was found (ASBEST <= ASMAX):
// restores the BestTrial (counts, size, bars, AST, PMAX and the control
// points CHECK computed for it) and writes slots 1 to 7 of every load case,
// by KMOM: 1 the strength about x at the eccentricity of the load, 2 about
// y, 3 the biaxial strength on the load line.  Otherwise does nothing.
void SUMRY(State& st);

}  // namespace colstr
