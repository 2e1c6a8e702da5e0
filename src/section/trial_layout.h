// Bar layouts of design trials: bars equally spaced on a circle (round and
// spiral members) or along the four faces of a rectangle (tied members).
//
// A trial either fills the BarSet completely or is rejected before any bar
// position is computed.  The screens run from the cheapest on: the bar
// count, the steel area (at least ASMIN, below the best adequate area
// ASBEST), the clear spacing.  A rejected trial leaves AST = 0 and nothing
// else defined.
#pragma once

#include "state.h"

namespace colstr {

// Screens the count and area of a trial of NBAR bars of size NSZ.  Sets
// AST = a * NBAR, or AST = 0 when the trial has more than MAXBAR bars, less
// steel than ASMIN, or no less steel than ASBEST.  d and a receive the
// diameter and area of the trial bar (not when the count is refused).
void LIMIT(State& st, float& d, float& a);

// Judges the centre-to-centre spacing s of bars of diameter d: the result is
// negative when the clear distance s - d is less than SMIN or less than
// 1.5 d.
float CLEAR(float s, float d, float SMIN);

// Round and spiral trial: NBAR bars of size NSZ on a circle in the cage
// CORT, bar 1 on the +y axis, then clockwise.
void REINS(State& st);

// Tied trial: NB12 bars on each of the faces at +y and -y (corners
// included), NB34 bars on each of the sides at +x and -x between them, all
// of size NSZ in the cage CORB x CORT.  Sets NBAR = 2 (NB12 + NB34).
void REINT(State& st);

// Completes a laid-out trial: bar areas a, the coordinates on the Z
// direction (zx, zy), and PMAX from the AST that LIMIT set.
void COMPZ(State& st, float zx, float zy, float a);

}  // namespace colstr
