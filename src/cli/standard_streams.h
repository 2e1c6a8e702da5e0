// The three standard descriptors, kept open for the life of the run.
#pragma once

namespace colstr::cli {

// Opens /dev/null, for reading only, on each of descriptors 0, 1 and 2 that
// the run was started without (a shell's 2>&-).  Otherwise the first file
// the run opens would take the number, and the messages meant for standard
// error would be written into it.  Reading gives the end of the input;
// writing fails as it would have (EBADF), so a report named /dev/stdout
// with standard output closed is still refused.
void keep_standard_streams_open();

}  // namespace colstr::cli
