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
// The drawings are made as text and handed back; the caller decides where
// they go.  The report is not touched.
#pragma once

#include <string>
#include <vector>

#include "report/solved_problem.h"

namespace colstr {

// One drawing: its file name (3-x.svg) and its SVG text.
struct Drawing {
  std::string name;
  std::string svg;
};

// Draws the problem just solved, appending its drawings to out: nothing for
// a design without an adequate trial.
void plot_problem(const SolvedProblem& sp, std::vector<Drawing>& out);

// The drawing of the P-M diagram of axis r (1 X, 2 Y, 3 Z).
void plot_axis(const SolvedProblem& sp, std::string& f, int r);

// The Mx-My load-contour drawing of load case i of a biaxial problem.
void plot_contour(const SolvedProblem& sp, std::string& f, int i);

}  // namespace colstr
