// The interaction curves of the solved problems as a CSV file, for
// spreadsheets and plotting tools.
//
// One header line, then one row per state of the section:
//   PROBLEM,AXIS,C,P,MX,MY,MR,PHI,FACE
// PROBLEM is the ordinal of the problem in the deck, AXIS X, Y or Z (the
// diagonal), C the neutral-axis depth (in), P the factored axial force
// (kips), MX, MY, MR the factored moments (kip-ft), PHI the strength
// reduction factor.  FACE POS rows have the compression face on the
// positive side, as every strength of the report; FACE NEG rows have it on
// the opposite side (the moments change sign).  For each axis the POS rows
// run from pure tension to pure compression and the NEG rows back again, so
// that the rows in order trace the closed interaction diagram.  Numbers have
// nine significant digits: enough to give back the single-precision value.
#pragma once

#include <string>

#include "state.h"

namespace colstr {

// Points of each face of an interaction curve: at least this many, more
// where the curve bends.
constexpr int DIAGRAM_BASE_POINTS = 64;
constexpr int DIAGRAM_MAX_POINTS = 400;

// One state of the section on an interaction curve: depth, factored
// forces and the strength reduction factor.
struct CurvePoint {
  float C, P, MX, MY, MR, PHIF;
};

// Samples the curve of axis r (1 X, 2 Y, 3 Z) of the current section with
// the compression face on the positive side, as every strength of the
// report, from net tension to pure compression: into out, which has room for
// DIAGRAM_MAX_POINTS + 1 points.  Returns the number of points.  The last
// section forces and trial depth are left as they were.
int diagram_face(State& st, int r, CurvePoint* out);

// Writes the header line.
void diagram_header(std::string& f);

// Writes the curves of the axes given (1 X, 2 Y, 3 Z) of the current
// section.
void diagram_curves(State& st, std::string& f, const int* axes, int naxes);

// The curves of the problem just solved: the axes its analysis used.
void diagram_problem(State& st, std::string& f);

}  // namespace colstr
