// The note on an investigated section whose steel lies outside the design
// code's limits (only under a code that asks for it).
#pragma once

#include <string>

#include "problem.h"

namespace colstr {

// "STEEL BELOW THE ACI 318-19 MINIMUM OF 1.00 PCT." (or above its maximum),
// or "" when the steel lies within the limits or the code sets none.
std::string steel_limit_note(const ColumnProblem& p, const BarSet& bars);

}  // namespace colstr
