// Bar layouts of design trials: bars equally spaced on a circle (round and
// spiral members) or along the four faces of a rectangle (tied members).
//
// A trial either fills the bar set completely or is rejected before any bar
// position is computed.  The screens run from the cheapest on: the bar
// count, the steel area (at least ASMIN, below the best adequate area
// ASBEST), the clear spacing.  A rejected trial leaves AST = 0 and nothing
// else defined.
#pragma once

#include <cstdint>

#include "problem.h"

namespace colstr {

// The steel area of nbar bars of size index nsz, or 0 when the trial has
// more than MAXBAR bars, less steel than ASMIN, or no less steel than
// ASBEST.  (LIMIT)
float screened_area(const ColumnProblem& p, int32_t nbar, int32_t nsz, float ASBEST);

// Judges the centre-to-centre spacing s of bars of diameter d: the result is
// negative when the clear distance s - d is less than SMIN or less than
// 1.5 d.  (CLEAR)
float clearance(float s, float d, float SMIN);

// The clear spacing screens of the layouts below, each alone: nbar bars
// of size index nsz on the circle; nb12 bars on a face (the spacing along
// the faces); nb34 bars on a side (the spacing down the sides).  Each
// fails for every larger count once it fails for one: the spacing only
// shrinks as bars are added.
bool circle_spacing_fits(const ColumnProblem& p, int32_t nbar, int32_t nsz);
bool face_spacing_fits(const ColumnProblem& p, int32_t nb12, int32_t nsz);
bool side_spacing_fits(const ColumnProblem& p, int32_t nb34, int32_t nsz);

// Round and spiral trial: nbar bars of size index nsz on a circle in the
// cage CORT, bar 1 on the +y axis, then clockwise.  (REINS)
void lay_out_circle_trial(const ColumnProblem& p, int32_t nbar, int32_t nsz, float ASBEST,
                          BarSet& b);

// Tied trial: nb12 bars on each of the faces at +y and -y (corners
// included), nb34 bars on each of the sides at +x and -x between them, all
// of size index nsz in the cage CORB x CORT: 2 (nb12 + nb34) bars.  (REINT)
void lay_out_tied_trial(const ColumnProblem& p, int32_t nb12, int32_t nb34, int32_t nsz,
                        float ASBEST, BarSet& b);

}  // namespace colstr
