#include "cli/paths.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

namespace colstr::cli {

namespace {

constexpr int MAX_LINKS = 40;  // the system's own limit (ELOOP)

std::string current_folder() {
  char* cwd = getcwd(nullptr, 0);
  std::string s = cwd ? cwd : ".";
  std::free(cwd);
  return s;
}

// The path with "." and ".." components and doubled slashes cleaned away by
// spelling alone; only for the part of a name that does not exist yet, where
// no link can make ".." mean anything else.
std::string clean(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    std::string c = path.substr(from, to - from);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    from = to + 1;
  }
  std::string s;
  for (const auto& c : parts) s += (s.empty() ? "" : "/") + c;
  return s;
}

std::string join(const std::string& folder, const std::string& rest) {
  if (rest.empty()) return folder;
  if (folder.empty() || folder.back() == '/') return folder + rest;
  return folder + "/" + rest;
}

// The next name on the way when path is a symbolic link (its target, a
// relative one read from the link's folder), with the link's own status in
// *link.  False when path is not a link or cannot be read.
bool next_hop(const std::string& path, std::string& next, struct stat* link) {
  if (lstat(path.c_str(), link) != 0 || !S_ISLNK(link->st_mode)) return false;
  std::vector<char> target(size_t(link->st_size > 0 ? link->st_size : PATH_MAX) + 1);
  const ssize_t n = readlink(path.c_str(), target.data(), target.size());
  if (n <= 0 || size_t(n) >= target.size()) return false;
  const std::string t(target.data(), size_t(n));
  if (t[0] == '/') {
    next = t;
  } else {
    std::string folder, name;
    split_path(path, folder, name);
    next = join(folder, t);
  }
  return true;
}

// fs.protected_symlinks: in a sticky folder that everybody may write, a link
// is followed only for its owner or when the folder's owner made it.
bool followable(const std::string& path, const struct stat& link) {
  std::string folder, name;
  split_path(path, folder, name);
  struct stat sb {};
  if (stat(folder.c_str(), &sb) != 0) return true;
  const bool shared = (sb.st_mode & S_ISVTX) && (sb.st_mode & S_IWOTH);
  return !shared || link.st_uid == geteuid() || link.st_uid == sb.st_uid;
}

// A descriptor number as /proc spells it: decimal, no sign, no leading zero.
int descriptor_number(const std::string& name) {
  if (name.empty() || name.size() > 9 || (name[0] == '0' && name.size() > 1)) return -1;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  return std::atoi(name.c_str());
}

// Whether the folder is this process's descriptor folder, /proc/PID/fd or
// /proc/PID/task/TID/fd, however it is spelt (/dev/fd, /proc/self/fd).
bool descriptor_folder(const std::string& folder) {
  char* real = realpath(folder.c_str(), nullptr);
  if (!real) return false;
  const std::string r = real;
  std::free(real);
  const std::string own = "/proc/" + std::to_string(getpid());
  if (r == own + "/fd") return true;
  const std::string task = own + "/task/";
  if (r.rfind(task, 0) != 0 || r.size() < task.size() + 4) return false;
  const std::string tail = r.substr(task.size());
  const size_t slash = tail.find('/');
  return slash != std::string::npos && descriptor_number(tail.substr(0, slash)) >= 0 &&
         tail.substr(slash) == "/fd";
}

}  // namespace

bool names_folder(const std::string& path) {
  if (path.empty()) return false;
  if (path.back() == '/') return true;
  const size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  return last == "." || last == "..";
}

void split_path(const std::string& path, std::string& folder, std::string& name) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) {
    folder.assign(1, '.');  // not = ".": GCC 12 warns falsely (-Wrestrict)
    name = p;
  } else {
    folder = slash == 0 ? "/" : p.substr(0, slash);
    name = p.substr(slash + 1);
  }
}

std::string follow_links(const std::string& path, std::string* unsafe_link) {
  if (unsafe_link) unsafe_link->clear();
  std::string p = path, next;
  for (int hop = 0; hop < MAX_LINKS; ++hop) {
    struct stat link {};
    if (!next_hop(p, next, &link)) return p;
    if (!followable(p, link)) {
      if (unsafe_link) *unsafe_link = p;
      return p;
    }
    p = next;
  }
  return p;
}

int descriptor_named(const std::string& path) {
  std::string p = path, next;
  for (int hop = 0; hop <= MAX_LINKS; ++hop) {
    std::string folder, name;
    split_path(p, folder, name);
    const int fd = descriptor_number(name);
    if (fd >= 0 && descriptor_folder(folder)) return fd;
    struct stat link {};
    if (!next_hop(p, next, &link)) return -1;
    p = next;
  }
  return -1;
}

std::string destination(const std::string& path) {
  std::string p = follow_links(path);
  if (p.empty() || p[0] != '/') p = join(current_folder(), p);
  std::string folder, name;
  split_path(p, folder, name);
  // Resolve the existing part of the folder; spell out the rest.
  std::string rest;
  for (int up = 0; up < 4096; ++up) {
    if (char* real = realpath(folder.c_str(), nullptr)) {
      std::string r = real;
      std::free(real);
      return join(join(r, clean(rest)), name);
    }
    if (folder == "/") break;
    std::string above, last;
    split_path(folder, above, last);
    rest = rest.empty() ? last : last + "/" + rest;
    folder = above;
  }
  std::string root(1, '/');  // not "/" + ...: GCC 12 warns falsely (-Wrestrict)
  return root.append(clean(join(rest, name)));
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  const bool ea = stat(a.c_str(), &sa) == 0;
  const bool eb = stat(b.c_str(), &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ea != eb) return false;
  return destination(a) == destination(b);
}

bool differ_only_in_case(const std::string& a, const std::string& b) {
  struct stat sb {};
  if (stat(a.c_str(), &sb) == 0 || stat(b.c_str(), &sb) == 0) return false;
  const std::string da = destination(a), db = destination(b);
  if (da == db || da.size() != db.size()) return false;
  for (size_t k = 0; k < da.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(da[k])) !=
        std::tolower(static_cast<unsigned char>(db[k])))
      return false;
  return true;
}

std::string deepest_existing(const std::string& path) {
  std::string p = path;
  for (int up = 0; up < 4096; ++up) {
    struct stat sb {};
    if (stat(p.c_str(), &sb) == 0) return p;
    std::string folder, name;
    split_path(p, folder, name);
    if (folder == p) break;
    p = folder;
  }
  return p;
}

long name_max_in(const std::string& folder) {
  const long n = pathconf(deepest_existing(folder).c_str(), _PC_NAME_MAX);
  return n > 0 ? n : NAME_MAX;
}

}  // namespace colstr::cli
