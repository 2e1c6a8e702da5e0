// The design codes colstr computes by, each a row of parameters: the
// strength reduction rule, the concrete law, the cap on the axial strength,
// the design's default steel limits and the words the outputs print.  The
// analysis reads the parameters, never the code's name, so a further code
// is one more row of the table.
//
// Row 0 is the program's own rules, which every run follows unless a code is
// asked for: a reduction factor that moves with the axial load, the
// parabola-plateau concrete, PMAX = PHIC * P0.
#pragma once

#include <cstdint>
#include <cstring>

namespace colstr {

// What the strength reduction factor follows.
enum class PhiBasis : int32_t {
  // PHIC above the transition load 0.1 FCC AG / (0.85 PHIC), moving
  // linearly to PHIB as the nominal axial force falls to zero.
  AXIAL_LOAD = 0,
  // PHIC while the net tensile strain is at most the yield strain (the
  // section is compression-controlled), PHIB from the yield strain plus
  // TRANSITION on (tension-controlled), linear in the strain between.
  NET_TENSILE_STRAIN = 1,
};

// The concrete's stress law.
enum class ConcreteLaw : int32_t {
  PARABOLA_PLATEAU = 0,   // a parabola to FCC at the strain EPS0, then FCC to ECU
  RECTANGULAR_BLOCK = 1,  // FCC over the depth BETA1 * C from the compression face
};

struct DesignCode {
  const char* name;   // on the command line; "" for the program's own rules
  const char* title;  // in the report, the drawings and the results file
  PhiBasis phi_basis;
  float PHIC[4];      // the compression (-controlled) factor by member type 1 round, 2 spiral, 3 tied
  float PHIB;         // the bending (tension-controlled) factor
  float TRANSITION;   // net tensile strain from the yield strain to PHIB
  // The code fixes the reduction factors and the concrete: a deck's PHIC,
  // PHIB, FCC or ECU that differs from the code's value is refused.
  bool fixes_materials;
  ConcreteLaw law;
  float ECU;          // the ultimate concrete strain (the default of the deck's ECU)
  float FCC_RATIO;    // FCC over FC (the default of the deck's FCC)
  // The block's depth factor BETA1: BETA1_MAX up to BETA1_FC, less
  // BETA1_SLOPE per ksi above, BETA1_MIN at least.
  float BETA1_MAX, BETA1_MIN, BETA1_FC, BETA1_SLOPE;
  float AXIAL_CAP[4];  // PMAX over PHIC * P0 by member type
  float STEEL_MIN, STEEL_MAX;  // the design's default steel ratios
  // An investigation whose steel lies outside STEEL_MIN..STEEL_MAX is noted.
  bool notes_steel_limits;
  // The line under the problem's heading, by member type ("" none).
  const char* rule_line[4];
};

inline constexpr DesignCode DESIGN_CODES[] = {
    {"", "", PhiBasis::AXIAL_LOAD, {0.0f, 0.75f, 0.75f, 0.70f}, 0.90f, 0.0f, false,
     ConcreteLaw::PARABOLA_PLATEAU, 0.003f, 0.85f, 0.0f, 0.0f, 0.0f, 0.0f,
     {1.0f, 1.0f, 1.0f, 1.0f}, 0.01f, 0.08f, false, {"", "", "", ""}},
    {"aci318-19", "ACI 318-19", PhiBasis::NET_TENSILE_STRAIN, {0.0f, 0.75f, 0.75f, 0.65f},
     0.90f, 0.003f, true, ConcreteLaw::RECTANGULAR_BLOCK, 0.003f, 0.85f, 0.85f, 0.65f, 4.0f,
     0.05f, {1.0f, 0.85f, 0.85f, 0.80f}, 0.01f, 0.08f, true,
     {"",
      "BY ACI 318-19: PHI 0.75 TO 0.90 BY NET TENSILE STRAIN, PMAX = 0.85 PHI P0, "
      "RECTANGULAR STRESS BLOCK",
      "BY ACI 318-19: PHI 0.75 TO 0.90 BY NET TENSILE STRAIN, PMAX = 0.85 PHI P0, "
      "RECTANGULAR STRESS BLOCK",
      "BY ACI 318-19: PHI 0.65 TO 0.90 BY NET TENSILE STRAIN, PMAX = 0.80 PHI P0, "
      "RECTANGULAR STRESS BLOCK"}},
};

inline constexpr int32_t DESIGN_CODE_COUNT = sizeof DESIGN_CODES / sizeof DESIGN_CODES[0];

// The index of the code named name in DESIGN_CODES, or -1.
inline int32_t find_design_code(const char* name) {
  for (int32_t i = 0; i < DESIGN_CODE_COUNT; ++i)
    if (std::strcmp(DESIGN_CODES[i].name, name) == 0) return i;
  return -1;
}

// The code of index i (the program's own rules for any index outside the table).
inline const DesignCode& design_code(int32_t i) {
  return DESIGN_CODES[i >= 0 && i < DESIGN_CODE_COUNT ? i : 0];
}

// BETA1 of the code's block for a concrete strength FC, ksi.
inline float block_depth_factor(const DesignCode& c, float FC) {
  float b = c.BETA1_MAX - c.BETA1_SLOPE * (FC - c.BETA1_FC);
  if (b > c.BETA1_MAX) b = c.BETA1_MAX;
  if (b < c.BETA1_MIN) b = c.BETA1_MIN;
  return b;
}

}  // namespace colstr
