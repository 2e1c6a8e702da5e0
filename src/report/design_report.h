// The design branch of the results report: the chosen bars and the
// strengths of the chosen section, or that the column cannot be reinforced.
#pragma once

#include "state.h"

namespace colstr {

void design_report(State& st);

}  // namespace colstr
