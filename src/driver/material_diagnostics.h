// What is probably not meant on the material card -- a value in another
// unit (psi, MPa, millimetres, feet), a number typed without its decimal
// point, FC and FY swapped -- and the refusal of a material whose peak
// strain the stress law cannot take, told in the user's terms.
#pragma once

#include "driver/state.h"

namespace colstr {

// Warns about the values of the material card just read: the problem record
// after its defaults and geometry, and FC as read.  One warning for a field
// at most, none for a field that has one already.
void material_warnings(State& st, float FC);

// Refuses a peak strain 2 FCC/EC that is not below ECU (high) or is below a
// tenth of it: when a warning above explains FC, FCC, EC or ECU, the field
// is refused with a reference to it; otherwise the field to change is named
// with the values of EC and ECU that would pass.
void strain_refusal(State& st, float EC, bool high);

}  // namespace colstr
