// The investigation of the run's problem, reached through the run's State
// until the driver hands the solvers their records itself.
#pragma once

#include "state.h"

namespace colstr {

// The control points of the axes analysed into st.CP, then the strength of
// every load case into st.loads.
void INVST(State& st);

// The control points of the axes of the axis code into st.CP.
void control_points_for(State& st, int kaxis);

}  // namespace colstr
