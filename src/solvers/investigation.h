// The strength investigation of a problem: control points of the requested
// axes, then the strength for every load case.
#pragma once

#include "state.h"

namespace colstr {

void INVST(State& st);

}  // namespace colstr
