// The names of colstr's temporaries, and the leftovers of runs that were
// killed.  A temporary is ".NAME.colstr-TAG-PID-XXXXXX" beside the file
// NAME it will become: TAG (eight hex digits) names this machine and its
// process space, PID is the process writing it, XXXXXX six random letters.
// A run ended by SIGKILL or a power cut cannot remove its temporaries; the
// next run writing in that folder knows them by their names as colstr's,
// and as stale when TAG is this machine's and process PID is gone.
#pragma once

#include <cstdio>
#include <string>

namespace colstr::cli {

// A fresh temporary name for the file name (a name inside its folder), NAME
// shortened so that the whole fits in one component (NAME_MAX).
std::string temporary_name(const std::string& name);

// Whether name is a temporary of colstr's left by a process of this machine
// that is no longer running.
bool stale_temporary_name(const std::string& name);

// Removes from the folder the temporaries that are provably leftovers: the
// name is stale (above), and the entry is a regular file of this user's
// with no other link.  Nothing else is touched.  Each one removed is named
// on err (one line for the folder).  Returns how many were removed.
int remove_stale_temporaries(const std::string& folder, std::FILE* err);

}  // namespace colstr::cli
