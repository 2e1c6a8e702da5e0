/*
 * Decides, without changing anything, how one named output will be written. output_target rejects
 * folder names first, then takes an open descriptor the name reaches, then follows links unless
 * one is unsafe, and sorts the result by file type. Streams are written in place; regular or
 * missing files go through replaced_file, which checks chattr locks, write access, the folder
 * (new_files_in) and the sticky-bit ownership rule. Every refusal carries errno-style err and,
 * where useful, a readable why.
 */
#include "cli/output_target.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "cli/paths.h"

namespace colstr::cli {

namespace {

// Leaves way at its default REFUSED, so callers only need to test way.
OutputTarget refused(int err, std::string why = {}) {
  OutputTarget t;
  t.err = err;
  t.why = std::move(why);
  return t;
}

// The attributes chattr sets (immutable, append-only) that the file system
// reports for path; 0 where it keeps none.
unsigned long long attributes(const std::string& path) {
  struct statx sx {};
  // A failed statx gives 0, so an unreadable file counts as not locked.
  if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &sx) != 0) return 0;
  // Masking by stx_attributes_mask keeps only attributes this file system actually reports.
  return sx.stx_attributes & sx.stx_attributes_mask;
}

// What chattr's attributes make of path for a rename ("is immutable (chattr
// +i)"), or empty.
std::string locked(const std::string& path) {
  const unsigned long long a = attributes(path);
  if (a & STATX_ATTR_IMMUTABLE) return "is immutable (chattr +i)";
  if (a & STATX_ATTR_APPEND) return "is append-only (chattr +a)";
  return {};
}

// Whether this process may remove and replace other users' files in a
// sticky folder (CAP_FOWNER, which root has).
bool acts_for_other_owners() {
  __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  // When capget itself fails, an effective uid of 0 is taken as having CAP_FOWNER.
  if (syscall(SYS_capget, &head, data) != 0) return geteuid() == 0;
  return data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32));
}

// The checks of a regular file that is replaced by a rename in its folder.
OutputTarget replaced_file(const std::string& file, bool exists, const struct stat& old) {
  // A new file has no attributes to check; only an existing one is tested.
  std::string why = exists ? locked(file) : std::string();
  if (!why.empty()) return refused(EPERM, "cannot be replaced: it " + why);
  if (exists && access(file.c_str(), W_OK) != 0) return refused(errno);
  std::string folder, name;
  split_path(file, folder, name);
  struct stat dir {};
  // The folder's status is kept for the sticky-bit test below.
  OutputTarget t = new_files_in(folder, &dir);
  if (t.way == Way::REFUSED) return t;
  // Refused only when neither the file nor the folder belongs to this user and CAP_FOWNER is
  // absent.
  if (exists && (dir.st_mode & S_ISVTX) && old.st_uid != geteuid() &&
      dir.st_uid != geteuid() && !acts_for_other_owners())
    return refused(EPERM, "cannot be replaced: it belongs to another user in the shared folder " +
                              folder + " (sticky bit), where only its owner may replace it");
  t.file = file;
  t.exists = exists;
  return t;
}

}  // namespace

OutputTarget new_files_in(const std::string& folder, struct stat* st) {
  struct stat dir {};
  if (stat(folder.c_str(), &dir) != 0) return refused(errno);
  if (!S_ISDIR(dir.st_mode)) return refused(ENOTDIR);
  const std::string why = locked(folder);
  if (!why.empty()) return refused(EPERM, "cannot be put in place: its folder " + folder + " " + why);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return refused(errno);
  // st is filled only on success.
  if (st) *st = dir;
  OutputTarget t;
  t.way = Way::REPLACE;
  t.file = folder;
  return t;
}

OutputTarget output_target(const std::string& name) {
  if (names_folder(name)) return refused(EISDIR, "names a folder (it ends in / or /.)");
  // Checked before links are followed, so /dev/stdout stays the shell's descriptor rather than its
  // target.
  const int fd = descriptor_named(name);
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    // A descriptor open only for reading, or one fcntl cannot query, is refused.
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return refused(EBADF);
    OutputTarget t;
    t.way = Way::DESCRIPTOR;
    t.descriptor = fd;
    return t;
  }
  std::string unsafe;
  const std::string file = follow_links(name, &unsafe);
  if (!unsafe.empty())
    return refused(EACCES, "is a symbolic link that another user made in a shared folder "
                           "(sticky, writable by everybody); colstr does not follow it");
  struct stat sb {};
  const bool exists = stat(file.c_str(), &sb) == 0;
  // ENOENT means a new file; any other stat failure is refused with its errno.
  if (!exists && errno != ENOENT) return refused(errno);
  if (exists && S_ISDIR(sb.st_mode)) return refused(EISDIR);
  if (exists && S_ISBLK(sb.st_mode))
    return refused(EPERM, "is a disk (a block device); colstr does not write over disks");
  // Character devices, pipes and sockets are left, written in place with only write access
  // checked.
  if (exists && !S_ISREG(sb.st_mode)) {
    if (access(file.c_str(), W_OK) != 0) return refused(errno);
    OutputTarget t;
    t.way = Way::IN_PLACE;
    t.file = file;
    return t;
  }
  return replaced_file(file, exists, sb);
}

}  // namespace colstr::cli
