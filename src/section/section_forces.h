// Material laws and the factored section forces of a trial neutral-axis
// depth.
//
// The strength solvers never integrate stresses themselves: they hand one of
// RECX, RECY or RECZ to their searches and call it with trial depths C.
// Each routine adds the concrete compression zone (in closed form) and the
// bar forces, applies the strength reduction factor and leaves the factored
// result in st.sf.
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
float FES(const State& st, float eps);

// Concrete zone of a rectangle of depth h (in the bending direction) and
// width b, compression face at +h/2, neutral axis at depth C below it.
// Fc: force (kips); Mc: moment about mid-depth (kip-in), positive toward
// the compression face.
void UNCPM(const State& st, float C, float h, float b, float& Fc, float& Mc);

// Bar force Fs and moment Ms about the centre for the strain profile with
// the extreme compression fibre at half-extent h and the neutral axis C
// below it; s[1..NBAR] are the bar coordinates in the bending direction.
void UNSPM(const State& st, float C, float h, const float* s, float& Fs, float& Ms);

// Bar force Fs and moments Msx = sum f*Y, Msy = sum f*X for the strain
// profile across the diagonal (Z direction, extreme fibre at R).
void BISPM(const State& st, float C, float& Fs, float& Msx, float& Msy);

// Strength reduction: adds the bar values to the concrete values held in
// st.sf.P, MX, MY, factors them and converts the moments to kip-feet; sets
// the signed resultant MR.
void PHI(State& st, float Fs, float Msx, float Msy);

// Section-force routines (signature SectionRoutine): bending about x
// (compression at +y), about y (compression at +x), and across the
// diagonal (compression at +Z).  Each counts one evaluation in st.ws.EVALS
// and writes only st.sf.
void RECX(State& st, float C);
void RECY(State& st, float C);
void RECZ(State& st, float C);

}  // namespace colstr
