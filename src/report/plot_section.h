// The section sketch beside the P-M drawings: the section to scale with
// its bars, dimensions, axes and compression face.
#pragma once

#include <string>

#include "report/solved_problem.h"

namespace colstr::plot {

// Draws the section of the problem in the box (x0, y0, w, h), the bending
// axis r heavier; returns the y below it.
float write_section(std::string& f, const SolvedProblem& sp, int r, float x0, float y0, float w, float h);

}  // namespace colstr::plot
