// The design branch of the results report: the chosen bars and the
// strengths of the chosen section, or that the column cannot be reinforced.
#pragma once

#include "format/streams.h"
#include "report/solved_problem.h"

namespace colstr {

void design_report(const SolvedProblem& sp, ReportFile& rep);

}  // namespace colstr
