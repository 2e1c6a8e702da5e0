// Material laws and the factored section forces of a trial neutral-axis
// depth.
//
// The strength solvers never integrate stresses themselves: they hand one of
// RECX, RECY or RECZ to their searches and call it with trial depths C.
// Each adds the concrete compression zone (in closed form) and the bar
// forces and applies the strength reduction factor; RECX, RECY and RECZ
// leave the factored result in st.sf.
//
// Signs: compressive strain, stress and force are positive; a moment is
// positive when the resultant compression lies on the positive side of the
// coordinate (MX = sum of force * y, MY = sum of force * x).  Forces in
// kips; UNCPM, UNSPM and BISPM give kip-inches, PHI delivers kip-feet.
#pragma once

#include "state.h"

namespace colstr {

// Net stress (ksi) of a bar at strain eps: elastic-perfectly-plastic steel,
// less the stress of the concrete the bar displaces when in compression.
float FES(const ColumnProblem& p, float eps);

// Concrete zone of a rectangle of depth h (in the bending direction) and
// width b, compression face at +h/2, neutral axis at depth C below it.
// Fc: force (kips); Mc: moment about mid-depth (kip-in), positive toward
// the compression face.
void UNCPM(const ColumnProblem& p, float C, float h, float b, float& Fc, float& Mc);

// Bar force Fs and moment Ms about the centre for the strain profile with
// the extreme compression fibre at half-extent h and the neutral axis C
// below it; s[1..NBAR] are the coordinates of the bars of bs in the bending
// direction.
void UNSPM(const ColumnProblem& p, const BarSet& bs, float C, float h, const float* s,
           float& Fs, float& Ms);

// Bar force Fs and moments Msx = sum f*Y, Msy = sum f*X for the strain
// profile across the diagonal (Z direction, extreme fibre at R).
void BISPM(const ColumnProblem& p, const BarSet& bs, float C, float& Fs, float& Msx,
           float& Msy);

// Strength reduction: adds the bar values to the concrete values held in
// sf.P, MX, MY, factors them and converts the moments to kip-feet; sets
// the signed resultant MR and the factor PHIF.
void PHI(const ColumnProblem& p, SectionForces& sf, float Fs, float Msx, float Msy);

// The factored forces of the section of problem p with the bars bs, for the
// neutral axis at depth C > 0 from the extreme compression fibre: bending
// about x (compression at +y), about y (compression at +x), across the
// diagonal (compression at +Z).  Pure functions of their arguments.
SectionForces forces_about_x(const ColumnProblem& p, const BarSet& bs, float C);
SectionForces forces_about_y(const ColumnProblem& p, const BarSet& bs, float C);
SectionForces forces_across_diagonal(const ColumnProblem& p, const BarSet& bs, float C);
SectionForces section_forces(const ColumnProblem& p, const BarSet& bs, Axis axis, float C);

// The section-force routines the searches are handed (signature
// SectionRoutine): the forces above for the run's problem and bars.  Each
// counts one evaluation in st.ws.EVALS and writes only st.sf.
void RECX(State& st, float C);
void RECY(State& st, float C);
void RECZ(State& st, float C);

// The routine of axis r: RECX, RECY or RECZ.
SectionRoutine routine_of(Axis r);

}  // namespace colstr
