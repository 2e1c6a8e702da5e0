// The forces of part of a section: the concrete of a compression zone, or
// the bars.
#pragma once

namespace colstr {

// A force and a moment (kips, kip-in) of part of a section.
struct ZoneForces {
  float F = 0, M = 0;
};

// A force and its moments about x and y (kips, kip-in).
struct ZoneForcesXY {
  float F = 0, MX = 0, MY = 0;
};

}  // namespace colstr
