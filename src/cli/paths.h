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

// Whether the name, as spelt, names a folder: it ends in "/", or its last
// component is "." or "..".  A write to such a name can only mean a folder,
// so as an output file it is refused, never read without its slash.
bool names_folder(const std::string& path);

// The path itself, or, while its last component is a symbolic link, the
// link's target (a relative target read from the link's folder).  A dangling
// link gives its missing target.  Ends after 40 links, as the system does.
// A link the system itself would not follow under fs.protected_symlinks --
// one in a sticky folder that everybody may write, owned neither by this
// user nor by the folder's owner -- ends the walk: the link is returned, and
// named in *unsafe_link when that is given (else *unsafe_link is emptied).
std::string follow_links(const std::string& path, std::string* unsafe_link = nullptr);

// The descriptor of this process that the name stands for: N for
// /dev/fd/N, 1 for /dev/stdout, 2 for /dev/stderr, and for any other
// spelling or link that reaches this process's descriptor folder in /proc;
// -1 for every other name.  Such a name is the descriptor the shell gave
// (a pipe, a socket, a file opened for appending), not a file to replace.
int descriptor_named(const std::string& path);

// The absolute name a write to path lands on: links of the last component
// followed, the existing folders resolved (symbolic links, "." and ".."),
// and a missing remainder cleaned of "." and ".." by its spelling.
std::string destination(const std::string& path);

// Whether a and b are one file: by device and inode when both exist, by
// destination when neither does (a write to either would make the same
// file).  Hard links, symbolic links and "./", "../" spellings are caught.
bool same_file(const std::string& a, const std::string& b);

// Whether a and b exist neither of them and their destinations differ only
// in the case of letters: on a file system that folds case (a memory stick,
// a shared folder of another system) they would be one file.
bool differ_only_in_case(const std::string& a, const std::string& b);

// The longest component the folder's file system takes (NAME_MAX), asked of
// the deepest existing folder on the way to folder.
long name_max_in(const std::string& folder);

// The deepest existing entry on the way to path: path itself when it
// exists, else its folder, and so on ("." or "/" at last).
std::string deepest_existing(const std::string& path);

}  // namespace colstr::cli
