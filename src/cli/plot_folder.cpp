#include "cli/plot_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/output_target.h"
#include "cli/paths.h"

namespace colstr::cli {

namespace {

// How every drawing colstr writes begins, and the title it carries.
const char DRAWING_START[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" ";
const char DRAWING_TITLE[] = "<title>colstr problem ";
constexpr size_t HEAD_BYTES = 1024;  // the title stands well within these

// A count as colstr writes it: digits, not starting with 0.  The position
// after it, or npos.
size_t count_end(const std::string& s, size_t from) {
  size_t k = from;
  while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
  return k == from || s[from] == '0' ? std::string::npos : k;
}

std::string reason(const OutputTarget& t) {
  return t.why.empty() ? std::strerror(t.err) : t.why;
}

// Whether the open file begins as colstr's drawings do.
bool begins_as_drawing(int fd) {
  char head[HEAD_BYTES];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  const std::string s(head, got);
  return s.rfind(DRAWING_START, 0) == 0 && s.find(DRAWING_TITLE) != std::string::npos;
}

// Whether the entry of the open folder is a drawing of colstr's that may go.
bool provably_ours(int dir_fd, const char* name, const std::vector<struct stat>& keep) {
  struct stat sb {};
  if (fstatat(dir_fd, name, &sb, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(sb.st_mode) || sb.st_uid != geteuid() || sb.st_nlink != 1) return false;
  for (const struct stat& k : keep)
    if (k.st_dev == sb.st_dev && k.st_ino == sb.st_ino) return false;
  const int fd = openat(dir_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  const bool ours = fstat(fd, &opened) == 0 && opened.st_dev == sb.st_dev &&
                    opened.st_ino == sb.st_ino && begins_as_drawing(fd);
  close(fd);
  return ours;
}

}  // namespace

bool drawing_name(const std::string& name) {
  const size_t dash = count_end(name, 0);
  if (dash == std::string::npos || dash >= name.size() || name[dash] != '-') return false;
  std::string rest = name.substr(dash + 1);
  if (rest.size() < 4 || rest.compare(rest.size() - 4, 4, ".svg") != 0) return false;
  rest.resize(rest.size() - 4);
  if (rest == "x" || rest == "y" || rest == "z") return true;
  return rest.rfind("case", 0) == 0 && count_end(rest, 4) == rest.size();
}

bool plot_folder_usable(const std::string& dir, std::string& message) {
  struct stat sb {};
  if (stat(dir.c_str(), &sb) == 0) {
    if (!S_ISDIR(sb.st_mode)) {
      message = "colstr: the plot folder " + dir + " is not a folder";
      return false;
    }
    const OutputTarget folder = new_files_in(dir);
    if (folder.way == Way::REFUSED) {
      message = "colstr: cannot write in the plot folder " + dir + ": " + reason(folder);
      return false;
    }
    // Every drawing this run may write must be replaceable.
    DIR* d = opendir(dir.c_str());
    if (!d) {
      message = "colstr: cannot write in the plot folder " + dir + ": " + std::strerror(errno);
      return false;
    }
    std::string path = dir;
    if (path.back() != '/') path += '/';
    bool ok = true;
    while (const dirent* e = readdir(d)) {
      if (!drawing_name(e->d_name)) continue;
      const OutputTarget t = output_target(path + e->d_name);
      if (t.way == Way::REPLACE) continue;
      message = "colstr: the plot " + path + e->d_name + " " +
                (!t.why.empty() ? t.why
                 : t.way == Way::REFUSED ? "cannot be replaced: " + std::string(std::strerror(t.err))
                                         : "cannot be replaced: it is not a file");
      ok = false;
      break;
    }
    closedir(d);
    return ok;
  }
  int err = errno;
  if (err == ENOENT) {
    // Made below the deepest folder there is.
    const std::string above = deepest_existing(dir);
    if (stat(above.c_str(), &sb) != 0) err = errno;
    else if (!S_ISDIR(sb.st_mode)) err = ENOTDIR;
    else if (access(above.c_str(), W_OK | X_OK) != 0) err = errno;
    else return true;
  }
  message = "colstr: cannot make the plot folder " + dir + ": " + std::strerror(err);
  return false;
}

bool make_plot_folder(const std::string& dir, std::string& message) {
  for (size_t k = 1; k <= dir.size(); ++k) {
    if (k < dir.size() && dir[k] != '/') continue;
    const std::string prefix = dir.substr(0, k);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      message = "colstr: cannot make the plot folder " + dir + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat sb {};
  if (stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
    message = "colstr: cannot make the plot folder " + dir + ": " +
              std::strerror(errno ? errno : ENOTDIR);
    return false;
  }
  return true;
}

int remove_earlier_drawings(const std::string& dir, const std::vector<std::string>& written,
                            const std::vector<std::string>& keep) {
  std::vector<struct stat> kept;
  for (const std::string& k : keep) {
    struct stat sb {};
    if (!k.empty() && stat(k.c_str(), &sb) == 0) kept.push_back(sb);
  }
  const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return 0;
  DIR* d = fdopendir(dup(dir_fd));
  std::vector<std::string> earlier;
  while (d) {
    const dirent* e = readdir(d);
    if (!e) break;
    const std::string name = e->d_name;
    if (drawing_name(name) && std::find(written.begin(), written.end(), name) == written.end())
      earlier.push_back(name);
  }
  if (d) closedir(d);
  int removed = 0;
  for (const std::string& name : earlier)
    if (provably_ours(dir_fd, name.c_str(), kept) && unlinkat(dir_fd, name.c_str(), 0) == 0)
      ++removed;
  close(dir_fd);
  return removed;
}

}  // namespace colstr::cli
