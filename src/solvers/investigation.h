// The strength of the section for every load case: on the line of the
// load, or at a given axial load.
#pragma once

#include <cstdint>

#include "problem.h"
#include "solvers/analysis.h"

namespace colstr {

// The strength on the line from the origin through the load (AP, AMX, AMY)
// for the axis code: 1 about x at the eccentricity of the load, 2 about y,
// 3 biaxially.  RATIO is the distance of the strength point from the origin
// over that of the load.
LineStrength strength_on_load_line(const Analysis& a, int32_t code, float AP, float AMX,
                                   float AMY);

// The case with its strength filled in, as the kind of analysis asks: the
// strength on its load line, or the section state at its axial load AP (a
// load at or above PMAX keeps zeros).  (INVST, SUMRY)
LoadCase solve_case(const Analysis& a, const AnalysisKind& kind, const LoadCase& load);

// Every case 1..n of the table, with solve_case.
void solve_cases(const Analysis& a, const AnalysisKind& kind, LoadTable& loads, int32_t n);

}  // namespace colstr
