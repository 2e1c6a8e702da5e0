// Interaction control points of one bending axis: pure compression, the
// balanced state and pure bending.
#pragma once

#include "solvers/neutral_axis.h"
#include "state.h"

namespace colstr {

// Halvings of the depth allowed while looking for a state without
// compression before pure bending is searched.
constexpr int HALVING_CAP = 100;

// The depth of the pure-compression state of axis r: the far face at the
// peak strain, or the bar farthest from the compression face at the yield
// strain in compression, whichever is deeper.
float pure_compression_depth(const ColumnProblem& p, const BarSet& bs, Axis r);

// Computes the control points of axis r into st.CP[r].  H is the
// half-dimension along the bending direction, s the bars' coordinates along
// it (1-based), routine the section-force routine of the axis.
void FCPM(State& st, float H, const float* s, int r, SectionRoutine routine);

// The control points of the axes a problem analyses, in the order Z, Y, X
// for both axes: kaxis 1 about x only, 2 about y only, anything else all
// three.
void control_points_for(State& st, int kaxis);

}  // namespace colstr
