// Outputs that are streams -- a character device, a named pipe, a socket, a
// descriptor the shell gave -- opened where they are: there is nothing to
// replace.
#pragma once

#include "cli/output_target.h"

namespace colstr::cli {

// Opens the stream t names (way IN_PLACE or DESCRIPTOR): a descriptor is
// duplicated, so it writes where the shell's does (appending where that
// appends); a socket in the file system is connected to; a device or a
// named pipe is opened for writing (a pipe waits for its reader).  The new
// descriptor, or -1 with errno set.
int open_stream(const OutputTarget& t);

}  // namespace colstr::cli
