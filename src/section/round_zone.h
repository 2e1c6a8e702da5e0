// Concrete compression zone of a solid circular section.
#pragma once

#include "problem.h"
#include "section/zone_forces.h"

namespace colstr {

// Force F (kips) and moment M (kip-in, about the diameter parallel to the
// neutral axis, positive toward the compression face) of the concrete of a
// round member whose neutral axis lies C below the extreme compression
// fibre.  Closed form; the same for every bending direction.  (CRCPM)
ZoneForces round_zone(const ColumnProblem& p, float C);

// Angle of the point (x, y), x >= 0, in -1.5707963..+1.5707963, always
// dividing by the larger magnitude.  With x = sqrt(1 - y*y) it is arcsin y.
// (ATYX)
float angle_of(float y, float x);

}  // namespace colstr
