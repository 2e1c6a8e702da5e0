// Concrete compression zone of a rectangular section whose neutral axis is
// parallel to the diagonal joining (-HB, +HT) and (+HB, -HT).
#pragma once

#include "problem.h"

namespace colstr {

// Force Fc (kips) and moments MXc = sum of stress * y dA and MYc = sum of
// stress * x dA (kip-in, about the centre) of the concrete, with the
// compressed corner at (+HB, +HT) and the neutral axis C from it,
// measured across the diagonal.  Closed form.  (BICPM)
void diagonal_zone(const ColumnProblem& p, float C, float& Fc, float& MXc, float& MYc);

}  // namespace colstr
