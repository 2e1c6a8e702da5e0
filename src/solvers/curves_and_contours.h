// The values the curve file and the drawings show beyond the report's:
// the interaction curves of the axes analysed and, for a biaxial problem
// with loads, the load contours at each case's applied and strength axial
// loads.
#pragma once

#include "state.h"

namespace colstr {

// Fills st.results for the problem just solved (an investigation, or a
// design with a trial within the limits: bars, control points and load
// table final).  The axes are always set; the curves and the contours only
// when the curves or the drawings are asked for.  The last section forces
// and the search workspace are left as they were.
void curves_and_contours(State& st);

}  // namespace colstr
