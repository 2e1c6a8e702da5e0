#include "cli/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>

namespace colstr::cli {

namespace {

struct Named {
  const char* what;  // "the curve file"
  const std::string* path;
};

// A name for a message: a name too long for the system is shown by its start.
std::string shown(const std::string& path) {
  return path.size() <= 60 ? path : path.substr(0, 40) + "...";
}

// A message: "colstr: " and the parts.
std::string say(std::initializer_list<std::string> parts) {
  std::string s = "colstr: ";
  for (const auto& p : parts) s += p;
  return s;
}

// The report's failures read as they always have.
std::string report_failure(const std::string& report, int err) {
  const char* what = err == EACCES || err == EPERM ? "permission to access file denied"
                                                   : "open failure";
  return say({"run ended: ", what, ", unit 6, file ", report});
}

// Whether the system takes the name: as a whole, and each component.
bool name_fits(const Named& n, std::string& message) {
  const std::string& p = *n.path;
  if (p.size() >= size_t(PATH_MAX)) {
    message = say({std::string(n.what), " name is longer than the system takes (",
                   std::to_string(p.size()), " bytes, at most ", std::to_string(PATH_MAX - 1),
                   "): ", shown(p)});
    return false;
  }
  std::string folder, name;
  split_path(p, folder, name);
  const long name_max = name_max_in(folder);
  size_t from = 0;
  while (from < p.size()) {
    size_t to = p.find('/', from);
    if (to == std::string::npos) to = p.size();
    if (long(to - from) > name_max) {
      message = say({std::string(n.what), " name has a part longer than the system takes (",
                    std::to_string(to - from), " bytes, at most ", std::to_string(name_max),
                    "): ", shown(p)});
      return false;
    }
    from = to + 1;
  }
  return true;
}

// Whether a new file can take the place of path: 0, or the errno telling why
// not.  The new file is made beside the old one, so its folder must be
// writable too; a device or a pipe is written in place.
int file_refusal(const std::string& path) {
  const std::string target = follow_links(path);
  struct stat sb {};
  if (stat(target.c_str(), &sb) == 0) {
    if (S_ISDIR(sb.st_mode)) return EISDIR;
    if (access(target.c_str(), W_OK) != 0) return errno;
    if (!S_ISREG(sb.st_mode)) return 0;
  }
  std::string folder, name;
  split_path(target, folder, name);
  if (stat(folder.c_str(), &sb) != 0) return errno;
  if (!S_ISDIR(sb.st_mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

// Whether the plot folder is, or can be made, a writable folder.
bool plot_folder_usable(const std::string& dir, std::string& message) {
  struct stat sb {};
  if (stat(dir.c_str(), &sb) == 0) {
    if (!S_ISDIR(sb.st_mode)) {
      message = say({"the plot folder ", dir, " is not a folder"});
      return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
      message = say({"cannot write in the plot folder ", dir, ": ",
                    std::string(std::strerror(errno))});
      return false;
    }
    return true;
  }
  const std::string above = deepest_existing(dir);
  int err = 0;
  if (stat(above.c_str(), &sb) != 0) err = errno;
  else if (!S_ISDIR(sb.st_mode)) err = ENOTDIR;
  else if (access(above.c_str(), W_OK | X_OK) != 0) err = errno;
  if (err != 0) {
    message = say({"cannot make the plot folder ", dir, ": ",
                  std::string(std::strerror(err))});
    return false;
  }
  return true;
}

// mkdir -p: each folder on the way, then the folder itself.
bool make_folders(const std::string& dir, std::string& message) {
  std::string path = dir;
  for (size_t k = 1; k <= path.size(); ++k) {
    if (k < path.size() && path[k] != '/') continue;
    const std::string prefix = path.substr(0, k);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      message = say({"cannot make the plot folder ", dir, ": ",
                    std::string(std::strerror(errno))});
      return false;
    }
  }
  struct stat sb {};
  if (stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
    message = say({"cannot make the plot folder ", dir, ": ",
                  std::string(std::strerror(errno ? errno : ENOTDIR))});
    return false;
  }
  return true;
}

std::string clash(const Named& a, const Named& b) {
  if (*a.path == *b.path) return say({std::string(a.what), " ", *a.path,
                                     " is ", std::string(b.what)});
  return say({std::string(a.what), " ", *a.path,
             " is the same file as ", std::string(b.what), " ",
             *b.path});
}

}  // namespace

bool check_outputs(const OutputPlan& plan, std::string& message) {
  if (plan.report.empty()) {
    message = "colstr: no report file named";
    return false;
  }
  const Named deck{"the deck", &plan.deck};
  const Named report{"the report file", &plan.report};
  Named files[3] = {report};
  int nfiles = 1;
  if (!plan.curves.empty()) files[nfiles++] = {"the curve file", &plan.curves};
  if (!plan.results.empty()) files[nfiles++] = {"the results file", &plan.results};
  const Named plot{"the plot folder", &plan.plot_dir};
  const bool want_plot = !plan.plot_dir.empty();

  for (int i = 0; i < nfiles; ++i)
    if (!name_fits(files[i], message)) return false;
  if (want_plot && !name_fits(plot, message)) return false;

  // No output may be the deck or an earlier output.
  if (same_file(plan.report, plan.deck)) {
    // Replacing the report would destroy the deck before it is read.
    message = report_failure(plan.report, 0) +
              "\ncolstr: the report file is the deck itself; name another report file";
    return false;
  }
  for (int i = 1; i < nfiles; ++i) {
    if (same_file(*files[i].path, plan.deck)) {
      message = clash(files[i], deck);
      return false;
    }
    for (int j = 0; j < i; ++j) {
      if (same_file(*files[i].path, *files[j].path)) {
        message = clash(files[i], files[j]);
        return false;
      }
    }
  }
  if (want_plot) {
    if (same_file(plan.plot_dir, plan.deck)) {
      message = clash(plot, deck);
      return false;
    }
    for (int j = 0; j < nfiles; ++j) {
      if (same_file(plan.plot_dir, *files[j].path)) {
        message = clash(plot, files[j]);
        return false;
      }
    }
  }

  for (int i = 0; i < nfiles; ++i) {
    if (const int err = file_refusal(*files[i].path)) {
      message = i == 0 ? report_failure(plan.report, err)
                       : say({"cannot write ", std::string(files[i].what),
                             " ", *files[i].path, ": ",
                             std::string(std::strerror(err))});
      return false;
    }
  }
  if (want_plot && !plot_folder_usable(plan.plot_dir, message)) return false;

  // Everything passed: only now is anything made.
  return !want_plot || make_folders(plan.plot_dir, message);
}

bool check_drawing(const OutputPlan& plan, const std::string& path, std::string& message) {
  const Named others[] = {{"the deck", &plan.deck},
                          {"the report file", &plan.report},
                          {"the curve file", &plan.curves},
                          {"the results file", &plan.results}};
  for (const Named& o : others) {
    if (o.path->empty() || !same_file(path, *o.path)) continue;
    message = say({"the plot ", path, " would be written over ",
                  std::string(o.what), " ", *o.path,
                  "; it is left out"});
    return false;
  }
  return true;
}

}  // namespace colstr::cli
