#include "cli/paths.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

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

std::string follow_links(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < MAX_LINKS; ++hop) {
    struct stat sb {};
    if (lstat(p.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return p;
    std::vector<char> target(size_t(sb.st_size > 0 ? sb.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(p.c_str(), target.data(), target.size());
    if (n <= 0 || size_t(n) >= target.size()) return p;
    const std::string t(target.data(), size_t(n));
    if (t[0] == '/') {
      p = t;
    } else {
      std::string folder, name;
      split_path(p, folder, name);
      p = join(folder, t);
    }
  }
  return p;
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
