// The files a run writes, checked together before any of them is made: no
// output may be the deck or another output, every folder must be there (the
// plot folder may be made) and writable, every file replaceable, and no name
// longer than the system takes.  Each output is then written as a PendingFile (pending_file.h).
#pragma once

#include <string>

#include "cli/paths.h"
#include "cli/pending_file.h"

namespace colstr::cli {

// The names of a run's files as the user gave them.
struct OutputPlan {
  std::string deck;
  std::string report;
  std::string curves;    // the --diagram file; empty: none
  std::string results;   // empty: none
  std::string plot_dir;  // the --plot folder; empty: none
};

// Checks every output of the plan before anything is created or emptied.
// False with a one-line message naming the clash, every file untouched, when:
//   - a name is longer than the system takes, as a whole (PATH_MAX) or in
//     one component (NAME_MAX): it is refused, never cut;
//   - an output is the deck or another output (the same file by device and
//     inode when it exists, the same destination when it does not), or two
//     outputs not made yet differ only in the case of letters;
//   - an output file cannot be written as named (output_target.h: a name
//     that names a folder, a folder, a disk, a link another user planted in
//     a shared folder, a file or folder the rename could not replace);
//   - the plot folder cannot be used or made, or holds a file named like a
//     drawing that could not be replaced (plot_folder.h).
// Nothing is made, not even the plot folder: that waits for the answer to
// the overwrite question.  A report that cannot be made, or which is the
// deck, gets the run-time failure lines the report has always had ("run
// ended: open failure, unit 6, ..."; a second line says why where the system
// gives no reason), so the message may hold two lines.
bool check_outputs(const OutputPlan& plan, std::string& message);

// Checks the final path of one drawing: false, with a message, when it is the
// deck, the report, the curve file or the results file (a report named
// "p/2-x.svg" with --plot p), or differs from one not made yet only in case.  The drawing is then not written; the run goes
// on and ends with status 1.
bool check_drawing(const OutputPlan& plan, const std::string& path, std::string& message);

}  // namespace colstr::cli
