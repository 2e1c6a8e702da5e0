// The results report of a problem: the investigation tables, and the
// standard load table that designs print as well.
#pragma once

#include "format/streams.h"
#include "report/solved_problem.h"

namespace colstr {

// Writes the results of the problem: the table its kind of analysis asks
// for, or the design.  (REPRT)
void report_results(const SolvedProblem& sp, ReportFile& rep);

// The standard load table: applied loads, computed strengths and UP/AP for
// load cases 1..NLOAD.
void standard_load_table(const SolvedProblem& sp, ReportFile& rep);

}  // namespace colstr
