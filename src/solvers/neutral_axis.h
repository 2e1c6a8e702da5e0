// Neutral-axis searches: the depth at which the section carries a given
// axial load (FINDM) or a load of given eccentricity (FINDE), and the small
// routines the searches and the biaxial solvers share.
#pragma once

#include "section/section_forces.h"
#include "state.h"

namespace colstr {

// Evaluations a search may make before it gives up.  Searches near pure
// compression can take a few hundred; the cap only guards against a
// section-force routine that is not monotonic in the depth.
constexpr int SEARCH_CAP = 5000;

// The routines that give the section forces for a trial depth C all share
// this signature, so that the solvers can be handed any of them.  Each
// counts one evaluation in st.ws.EVALS and writes only st.sf: the forces of
// the run's problem and bars under the problem's own rule, or under PHIC
// alone while st.ws.FACTORS is set.
using SectionRoutine = void (*)(State&, float C);
void RECX(State& st, float C);
void RECY(State& st, float C);
void RECZ(State& st, float C);

// The routine of axis r: RECX, RECY or RECZ.
SectionRoutine routine_of(Axis r);

// Abscissa at ordinate y on the line through (x1, y1) and (x2, y2); the mean
// abscissa when the ordinates are equal.
float FIX(float x1, float y1, float x2, float y2, float y);

// Ordinate at which the line through (x1, y1) and (x2, y2) meets the line
// x = e*y; the mean ordinate when the two lines are parallel.
float FIY(float x1, float y1, float x2, float y2, float e);

// Copies (c, p, m) into a bracket slot: 2 HI, any other LO.
void SENDL(State& st, float c, float p, float m, int selector);

void SABC(float a, float b, float c, float& a2, float& b2, float& c2);

// sqrt(a*a + b*b)
float RST(float a, float b);

// Strength at the axial load Pt on axis r: on return the section-force
// routine has last been evaluated at the answer depth (st.ws.C, st.sf).
void FINDM(State& st, float Pt, int r, SectionRoutine routine);

// Strength on the line of the load (Pa, Ma) about axis r (Ma in kip-ft):
// on return st.ws.C and st.sf hold the state whose eccentricity matches.
void FINDE(State& st, float Pa, float Ma, int r, SectionRoutine routine);

}  // namespace colstr
