// Where an output the user names is written, decided before anything is
// made: a regular file is replaced whole through a temporary beside it; a
// stream (a character device, a named pipe, a socket, a descriptor the
// shell gave) is written in place; every other name is refused with its
// reason.  POSIX and Linux; reads the file system, changes nothing.
#pragma once

#include <sys/stat.h>

#include <string>

namespace colstr::cli {

enum class Way {
  REPLACE,     // a regular file, new or replaced whole: file (links followed)
  IN_PLACE,    // a character device, a named pipe or a socket: file, opened as it is
  DESCRIPTOR,  // /dev/stdout, /dev/fd/N: the open descriptor, written where it stands
  REFUSED,     // cannot be written: err and why say why
};

struct OutputTarget {
  Way way = Way::REFUSED;
  std::string file;     // REPLACE, IN_PLACE: the file written
  bool exists = false;  // REPLACE: an old file is there
  int descriptor = -1;  // DESCRIPTOR
  int err = 0;          // REFUSED: the system's reason (EISDIR, EACCES, ...)
  std::string why;      // REFUSED: colstr's own reason where the system has
                        // none, to follow the name ("names a folder ..."),
                        // else empty
};

// Decides how name is written.  Refused, before any work:
//   - a name that names a folder (ending in "/" or "/."), a folder, a disk
//     (block device), a descriptor that is not open for writing;
//   - a symbolic link the system would not follow for this user
//     (fs.protected_symlinks: in a sticky folder everybody may write, a link
//     owned neither by the user nor by the folder's owner);
//   - a file that cannot be written, or that the rename could not replace:
//     its folder is missing, cannot be written, or is immutable or
//     append-only; the file is immutable or append-only; the folder has the
//     sticky bit and the file belongs to another user (not the user's
//     folder, and the user may not act for other owners).
OutputTarget output_target(const std::string& name);

// Whether new files can be made in folder and renamed into place there: it
// is a folder, this user may write in it, and it is neither immutable nor
// append-only.  REPLACE (with *st the folder's status, when given) or
// REFUSED with the reason.
OutputTarget new_files_in(const std::string& folder, struct stat* st = nullptr);

}  // namespace colstr::cli
