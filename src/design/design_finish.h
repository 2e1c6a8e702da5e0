// The finish of a design search: the chosen trial is made current again and
// the strength of its section on the line of every load is computed for the
// report.
#pragma once

#include "state.h"

namespace colstr {

// Whether the design search found a design within the limits: an adequate
// trial of this problem whose area is not above ASMAX.
bool design_found(const State& st);

// The values of the design line of the current bars: st.results.PCTST
// and the covers.
void design_line(State& st);

// When a design within the steel limits was found (ASBEST <= ASMAX):
// restores the BestTrial (counts, size, bars, AST, PMAX and the control
// points CHECK computed for it), sets st.results (DESIGNED, the design line)
// and writes the strength on the load line of every load case, by KMOM: 1
// about x at the eccentricity of the load, 2 about y, 3 biaxial.  Otherwise
// only st.results.DESIGNED is set (false).
void SUMRY(State& st);

}  // namespace colstr
