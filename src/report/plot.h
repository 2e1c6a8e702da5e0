// Interaction diagrams as SVG drawings (--plot).
//
// For every solved problem, one drawing per analysed axis, named by the
// problem's ordinal in the deck and the axis (3-x.svg, 3-y.svg, 3-z.svg):
// the factored P-M curve with the control points, PMAX, the loads, the load
// lines and the strengths the report prints, a drawing of the section and a
// legend.  A biaxial problem with loads also gets one Mx-My drawing per
// load case (3-case1.svg, ...): the load contour at the case's axial load
// with the load and the strength on it.
//
// The drawings are written with fprintf as they are made, from fixed
// buffers; the report is not touched.
#pragma once

#include <string>

#include "state.h"

namespace colstr {

// Makes the folder for the drawings, and the folders above it, when they
// are missing, and keeps its name for the run.  Returns false, with errno
// telling why, when it cannot be made or is not a folder.
bool plot_folder(State& st, const char* dir);

// Draws the problem just solved into the plot folder: nothing for a design
// without an adequate trial.  A file that cannot be written is reported on
// the error stream and marks the run (plot_failed); the run goes on.
void plot_problem(State& st);

// The drawing of the P-M diagram of axis r (1 X, 2 Y, 3 Z).
void plot_axis(State& st, std::string& f, int r);

// The Mx-My load-contour drawing of load case i of a biaxial problem.
void plot_contour(State& st, std::string& f, int i);

}  // namespace colstr
