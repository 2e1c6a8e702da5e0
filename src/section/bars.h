// Bar-size tables and the bar layout of an investigation.
#pragma once

#include "state.h"

namespace colstr {

// Bar diameters (in) and areas (sq in) by bar-size index 1..13.  Index 1 is
// empty; 2..11 are bars #2..#11, 12 is #14 and 13 is #18.
extern const float BARDIA[14];
extern const float BARAREA[14];

// The index a size code selects: the code itself for 2..13, 12 for 14,
// 13 for 15 and above; 0 for a code below 2 (not a bar size).
int32_t size_index(int32_t code);

// The Z direction (zx, zy) of the member: across the diagonal of a
// rectangle, at 45 degrees for a round member.
void z_direction(const ColumnProblem& p, float& zx, float& zy);

// Places bars 1..nbar evenly on a circle of radius rho about the centre
// (X and Y only): bar 1 on the +y axis, then clockwise.
void place_on_circle(BarSet& b, int32_t nbar, float rho);

// The factored maximum axial strength of the section with AST of steel.
float max_axial_strength(const ColumnProblem& p, float AST);

// Lays out the bars of an investigation from the reinforcement card; when
// KBAR is 3 the bars given one by one must already stand in st.bars.
// Leaves AST = 0 when the bar data are not acceptable.  Returns OK.
Step REINF(State& st);

}  // namespace colstr
