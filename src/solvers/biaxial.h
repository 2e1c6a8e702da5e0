// Biaxial strength by the load-contour relation
//   (UMX/MX0)^BETAEXP + (UMY/MY0)^BETAEXP = 1,  BETAEXP = ln 0.5 / ln BETA,
// with BETA from the analysis across the diagonal.
#pragma once

#include "state.h"

namespace colstr {

// Iterations FBBUC may make on the axial load before it gives up.
constexpr int FBBUC_CAP = 1000;

// At the axial load Pa: the uniaxial moment strengths MX0, MY0, BETA and
// BETAEXP.  On return st.sf holds the analysis across the diagonal.
void FINDB(State& st, float Pa, float& MX0, float& MY0, float& BETA, float& BETAEXP);

// At the axial load Pa, the moment strengths UMX, UMY on the direction of
// the applied moments (AMX, AMY).
void FUMXY(State& st, float Pa, float AMX, float AMY, float& UMX, float& UMY);

// The strength (UP, UMX, UMY) on the line from the origin through the load
// (AP, AMX, AMY), and RATIO, the distance of the strength point from the
// origin over that of the load.
void FBBUC(State& st, float AP, float AMX, float AMY, float& UP, float& UMX,
           float& UMY, float& RATIO);

}  // namespace colstr
