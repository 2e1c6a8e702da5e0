// Concrete compression zone of a rectangular section whose neutral axis is
// parallel to the diagonal joining (-HB, +HT) and (+HB, -HT).
#pragma once

#include "problem.h"
#include "section/zone_forces.h"

namespace colstr {

// Force F (kips) and moments MX = sum of stress * y dA and MY = sum of
// stress * x dA (kip-in, about the centre) of the concrete, with the
// compressed corner at (+HB, +HT) and the neutral axis C from it,
// measured across the diagonal.  Closed form.  (BICPM)
ZoneForcesXY diagonal_zone(const ColumnProblem& p, float C);

}  // namespace colstr
