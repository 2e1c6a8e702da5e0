#include "report/diagram.h"

#include "format/appendf.h"

namespace colstr {

namespace {

// PROBLEM,AXIS,C,P,MX,MY,MR,PHI,FACE,PN,MXN,MYN,MRN with the reals as
// printf's %.9g.
void write_row(std::string& f, int problem, char axis, const CurvePoint& q, const char* face) {
  appendf(f, "%d,%c", problem, axis);
  for (float v : {q.C, q.P, q.MX, q.MY, q.MR, q.PHIF}) {
    f += ',';
    append_general(f, double(v), 9);
  }
  f += ',';
  f += face;
  for (float v : {q.PN, q.MXN, q.MYN, q.MRN}) {
    f += ',';
    append_general(f, double(v), 9);
  }
  f += '\n';
}

}  // namespace

void diagram_header(std::string& f) { f += "PROBLEM,AXIS,C,P,MX,MY,MR,PHI,FACE,PN,MXN,MYN,MRN\n"; }

void diagram_problem(const SolvedProblem& sp, std::string& f) {
  static const char LABEL[4] = {' ', 'X', 'Y', 'Z'};
  if (!sp.curves || !sp.curves->HAS_CURVES) return;
  const ProblemCurves& res = *sp.curves;
  const AnalysisKind& kind = sp.kind;
  for (int k = 0; k < kind.naxes; ++k) {
    const Axis r = kind.axes[k];
    const InteractionCurve& c = res.CURVE[r];
    const CurvePoint* pos = c.PTS[int(Face::POS)];
    const CurvePoint* neg = c.PTS[int(Face::NEG)];
    for (int i = 0; i < c.N[int(Face::POS)]; ++i)
      write_row(f, sp.ordinal, LABEL[r], pos[i], "POS");
    for (int i = c.N[int(Face::NEG)] - 1; i >= 0; --i)
      write_row(f, sp.ordinal, LABEL[r], neg[i], "NEG");
  }
}

}  // namespace colstr
