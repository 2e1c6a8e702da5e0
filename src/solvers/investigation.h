// The strength investigation of a problem: control points of the requested
// axes, then the strength for every load case.
#pragma once

#include "state.h"

namespace colstr {

void INVST(State& st);

// The strength on the line from the origin through the load (AP, AMX, AMY):
// about x (axes 1, and any other code), about y (2) by the eccentricity of
// the load, or biaxially (3).  RATIO is the distance of the strength point
// from the origin over that of the load.  The investigation of loads with
// moments and the design finish both report it.
void strength_on_load_line(State& st, int axes, float AP, float AMX, float AMY, float& UP,
                           float& UMX, float& UMY, float& RATIO);

// The notes of the case just analysed, from the solver's flags.
uint8_t case_notes(const State& st);

}  // namespace colstr
