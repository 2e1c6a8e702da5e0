#include "cli/temporary_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace colstr::cli {

namespace {

const char MARK[] = ".colstr-";
constexpr size_t TAG_DIGITS = 8, LETTERS = 6;

// Eight hex digits naming this machine (its host name) and its process
// space (the pid namespace): a process id means something only there.
const std::string& machine_tag() {
  static const std::string tag = [] {
    std::string id;
    struct utsname u {};
    if (uname(&u) == 0) id = u.nodename;
    struct stat ns {};
    if (stat("/proc/self/ns/pid", &ns) == 0) id.append(":").append(std::to_string(ns.st_ino));
    unsigned h = 2166136261u;  // FNV-1a
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    char hex[TAG_DIGITS + 1];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return std::string(hex);
  }();
  return tag;
}

// Six letters; a clash is tried again by the caller (O_EXCL), so they need
// only differ between the temporaries of one moment.  From the kernel's
// random bytes, or the process id and a count when those are not to be had.
std::string random_letters() {
  static const char ABC[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long counter = 0;
  unsigned long long x = 0;
  if (getrandom(&x, sizeof x, GRND_NONBLOCK) != ssize_t(sizeof x)) x = 0;
  x ^= (unsigned long long)getpid() * 0x9E3779B97F4A7C15ull ^ ++counter * 0xBF58476D1CE4E5B9ull;
  std::string out(LETTERS, ' ');
  for (char& c : out) {
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    c = ABC[x % (sizeof ABC - 1)];
  }
  return out;
}

bool all_of(const std::string& s, size_t from, size_t to, const char* allowed) {
  if (from >= to) return false;
  for (size_t k = from; k < to; ++k)
    if (!std::strchr(allowed, s[k])) return false;
  return true;
}

}  // namespace

std::string temporary_name(const std::string& name) {
  const std::string tail = std::string(MARK) + machine_tag() + "-" + std::to_string(getpid()) +
                           "-" + random_letters();
  const size_t keep_max = NAME_MAX - 1 - tail.size();
  std::string temp(1, '.');
  return temp.append(name, 0, keep_max).append(tail);
}

bool stale_temporary_name(const std::string& name) {
  // ".NAME" MARK TAG "-" PID "-" LETTERS
  const size_t mark = name.rfind(MARK);
  if (name.empty() || name[0] != '.' || mark == std::string::npos || mark < 1) return false;
  const size_t tag = mark + std::strlen(MARK), pid = tag + TAG_DIGITS + 1;
  if (name.size() < pid + 2 + LETTERS) return false;
  const size_t letters = name.size() - LETTERS;
  if (name.compare(tag, TAG_DIGITS, machine_tag()) != 0 || name[pid - 1] != '-' ||
      name[letters - 1] != '-' || name[pid] == '0' ||
      !all_of(name, pid, letters - 1, "0123456789") ||
      !all_of(name, letters, name.size(),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
    return false;
  if (letters - 1 - pid > 9) return false;
  const long id = std::atol(name.c_str() + pid);
  return id > 0 && kill(pid_t(id), 0) != 0 && errno == ESRCH;
}

int remove_stale_temporaries(const std::string& folder, std::FILE* err) {
  const int dir_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return 0;
  std::vector<std::string> stale;
  if (DIR* d = fdopendir(dup(dir_fd))) {
    while (const dirent* e = readdir(d))
      if (stale_temporary_name(e->d_name)) stale.push_back(e->d_name);
    closedir(d);
  }
  int removed = 0;
  std::string one;
  for (const std::string& name : stale) {
    struct stat sb {};
    if (fstatat(dir_fd, name.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(sb.st_mode) ||
        sb.st_uid != geteuid() || sb.st_nlink != 1 || unlinkat(dir_fd, name.c_str(), 0) != 0)
      continue;
    ++removed;
    one = name;
  }
  if (removed == 1)
    std::fprintf(err, "colstr: removed %s from %s, a temporary file left by a colstr run that "
                 "was killed\n", one.c_str(), folder.c_str());
  else if (removed > 1)
    std::fprintf(err, "colstr: removed %d temporary files from %s, left by colstr runs that "
                 "were killed\n", removed, folder.c_str());
  close(dir_fd);
  return removed;
}

}  // namespace colstr::cli
