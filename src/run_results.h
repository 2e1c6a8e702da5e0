// The verdict of every solved problem, case by case: plain records that the
// driver fills from the run's state once a problem is solved, and that the
// results file, the end-of-run line, --strict, the drawings' NG marks and
// the front ends read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace colstr {

// The verdict on one load case (or one axis of a control-point problem).
enum class CaseStatus : uint8_t {
  OK,              // the strength reaches the load: RATIO at least 1; a given axial load below PMAX
  NG,              // the strength falls short of the load: RATIO below 1 (or not a number)
  OVER_PMAX,       // the axial load is at or above PMAX: the section cannot carry it
  NOT_CONVERGED,   // a search met its iteration cap: the strength is the last state tried
  OK_WITHIN_1PCT,  // a design case with RATIO below 1 that the design rule accepts (1 % allowance)
  NO_DESIGN,       // a design that found no bars within the limits
  CONTROL_POINTS,  // control points only: no load to judge
};

// The word the results file and the summary use for a status.
inline const char* status_word(CaseStatus s) {
  switch (s) {
    case CaseStatus::OK: return "OK";
    case CaseStatus::NG: return "NG";
    case CaseStatus::OVER_PMAX: return "OVER_PMAX";
    case CaseStatus::NOT_CONVERGED: return "NOT_CONVERGED";
    case CaseStatus::OK_WITHIN_1PCT: return "OK_WITHIN_1PCT";
    case CaseStatus::NO_DESIGN: return "NO_DESIGN";
    case CaseStatus::CONTROL_POINTS: return "CONTROL_POINTS";
  }
  return "";
}

// A load below its strength: NG or OVER_PMAX.
inline bool below_strength(CaseStatus s) {
  return s == CaseStatus::NG || s == CaseStatus::OVER_PMAX;
}

// One row of the results file.  has_* say which groups of values apply;
// the others are left empty in the file.
struct CaseResult {
  int32_t number = 0;  // load case number; 0 for a control-point row
  char axis = ' ';     // 'X', 'Y', 'Z' (diagonal), 'B' biaxial
  CaseStatus status = CaseStatus::OK;
  std::string note;    // the report's note on the line, if any
  bool has_load = false;
  float AP = 0, AMX = 0, AMY = 0;
  bool has_line = false;  // loads with moments: the strength on the load line
  float UP = 0, UMX = 0, UMY = 0, RATIO = 0;
  bool has_given_x = false, has_given_y = false;  // given axial loads: moment strengths at AP
  float MX_AT_AP = 0, MY_AT_AP = 0;
  bool has_diagonal = false;  // given axial loads, biaxial: the diagonal analysis and contour
  float DXM = 0, DYM = 0, DRM = 0, BETA = 0, BETAEXP = 0;
  bool has_control = false;  // control points of the axis
  float PZ = 0, PB = 0, MB = 0, MZ = 0;
};

struct ProblemResult {
  int32_t ordinal = 0;  // the problem's ordinal in the deck, as in the curve file
  int32_t line = 0;     // deck line of its control card
  std::string title;    // its first title card, columns 2-80
  int32_t member = 0;   // KTYPE
  int32_t mode = 0;     // MODE
  bool designed = false;  // a design: bars were found
  int32_t bars = 0, bar_size = 0, face_bars = 0, side_bars = 0;  // a design's chosen bars
  bool has_pmax = false;
  float PMAX = 0, AST = 0;
  std::vector<CaseResult> cases;
};

// The problems below strength are named in the end-of-run line by these.
struct CaseRef {
  int32_t problem = 0, number = 0;
  CaseStatus status = CaseStatus::OK;
  float RATIO = 0;
};

}  // namespace colstr
