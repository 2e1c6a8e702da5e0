// Names of files as the system resolves them: where a write to a name lands,
// and whether two names are one file.  POSIX; reads the file system, changes
// nothing.
#pragma once

#include <string>

namespace colstr::cli {

// The folder part and the last component of a path, as spelt: "a/b/c" gives
// "a/b" and "c", "c" gives "." and "c", "/c" gives "/" and "c".  Trailing
// slashes are dropped first.
void split_path(const std::string& path, std::string& folder, std::string& name);

// The path itself, or, while its last component is a symbolic link, the
// link's target (a relative target read from the link's folder).  A dangling
// link gives its missing target.  Ends after 40 links, as the system does.
std::string follow_links(const std::string& path);

// The absolute name a write to path lands on: links of the last component
// followed, the existing folders resolved (symbolic links, "." and ".."),
// and a missing remainder cleaned of "." and ".." by its spelling.
std::string destination(const std::string& path);

// Whether a and b are one file: by device and inode when both exist, by
// destination when neither does (a write to either would make the same
// file).  Hard links, symbolic links and "./", "../" spellings are caught.
bool same_file(const std::string& a, const std::string& b);

// The longest component the folder's file system takes (NAME_MAX), asked of
// the deepest existing folder on the way to folder.
long name_max_in(const std::string& folder);

// The deepest existing entry on the way to path: path itself when it
// exists, else its folder, and so on ("." or "/" at last).
std::string deepest_existing(const std::string& path);

}  // namespace colstr::cli
