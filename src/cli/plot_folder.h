// The --plot folder: checked with the other outputs, made only once the run
// may go ahead, and left holding one run's drawings.
#pragma once

#include <string>
#include <vector>

namespace colstr::cli {

// Whether name is a drawing's as colstr names them: N-x.svg, N-y.svg,
// N-z.svg or N-caseK.svg, N and K counted from 1.
bool drawing_name(const std::string& name);

// Whether the plot folder is, or can be made, a folder the run's drawings
// can be put in: a writable folder, neither immutable nor append-only, in
// which every file named like a drawing can be replaced (output_target.h);
// or a missing folder below one that can be written.  False with a message
// otherwise.  Makes nothing.
bool plot_folder_usable(const std::string& dir, std::string& message);

// Makes the plot folder and the folders above it that are missing.  False
// with a message when it cannot be made.
bool make_plot_folder(const std::string& dir, std::string& message);

// Removes from the plot folder the drawings of an earlier run that this run
// did not write.  written: the names (in the folder) of this run's drawings;
// keep: files that stay whatever their names (the deck, the other outputs).
// A file is removed only when it is provably colstr's drawing: a drawing's
// name, a regular file of this user's with no other link, beginning as
// colstr begins its drawings (the XML declaration, the svg element and the
// title "colstr problem ...").  Nothing else in the folder is touched.
// Returns how many were removed.
int remove_earlier_drawings(const std::string& dir, const std::vector<std::string>& written,
                            const std::vector<std::string>& keep);

}  // namespace colstr::cli
