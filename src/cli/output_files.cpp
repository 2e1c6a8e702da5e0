#include "cli/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>

#include "cli/output_target.h"
#include "cli/plot_folder.h"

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

// Why output a may not be written beside b (the deck or another output),
// or empty.
std::string clash(const Named& a, const Named& b) {
  if (same_file(*a.path, *b.path)) {
    if (*a.path == *b.path) return say({std::string(a.what), " ", *a.path,
                                       " is ", std::string(b.what)});
    return say({std::string(a.what), " ", *a.path,
               " is the same file as ", std::string(b.what), " ",
               *b.path});
  }
  if (differ_only_in_case(*a.path, *b.path))
    return say({std::string(a.what), " ", *a.path, " and ", std::string(b.what), " ", *b.path,
               " differ only in the case of letters: on a file system that folds case"
               " they are one file"});
  return {};
}

// Why an output file cannot be written as named, or empty.  The report's
// refusals read as its run-time failures always have, with the reason on a
// line of its own where the system gives none.
std::string refusal(const Named& n, bool is_report) {
  const OutputTarget t = output_target(*n.path);
  if (t.way != Way::REFUSED) return {};
  if (is_report) {
    std::string m = report_failure(*n.path, t.err);
    if (!t.why.empty()) m.append("\n").append(say({std::string(n.what), " ", *n.path, " ", t.why}));
    return m;
  }
  if (!t.why.empty()) return say({std::string(n.what), " ", *n.path, " ", t.why});
  return say({"cannot write ", std::string(n.what), " ", *n.path, ": ",
             std::string(std::strerror(t.err))});
}

}  // namespace

bool check_outputs(const OutputPlan& plan, std::string& message) {
  if (plan.report.empty()) {
    message = "colstr: no report file named";
    return false;
  }
  const Named deck{"the deck", &plan.deck};
  // The output files, then the plot folder.
  Named outputs[4] = {{"the report file", &plan.report}};
  int nfiles = 1;
  if (!plan.curves.empty()) outputs[nfiles++] = {"the curve file", &plan.curves};
  if (!plan.results.empty()) outputs[nfiles++] = {"the results file", &plan.results};
  const bool want_plot = !plan.plot_dir.empty();
  const int nout = want_plot ? nfiles + 1 : nfiles;
  if (want_plot) outputs[nfiles] = {"the plot folder", &plan.plot_dir};

  for (int i = 0; i < nout; ++i)
    if (!name_fits(outputs[i], message)) return false;

  // No output may be the deck or an earlier output.
  if (same_file(plan.report, plan.deck)) {
    // Replacing the report would destroy the deck before it is read.
    message = report_failure(plan.report, 0) +
              "\ncolstr: the report file is the deck itself; name another report file";
    return false;
  }
  for (int i = 1; i < nout; ++i) {
    message = clash(outputs[i], deck);
    for (int j = 0; j < i && message.empty(); ++j) message = clash(outputs[i], outputs[j]);
    if (!message.empty()) return false;
  }

  for (int i = 0; i < nfiles; ++i) {
    message = refusal(outputs[i], i == 0);
    if (!message.empty()) return false;
  }
  return !want_plot || plot_folder_usable(plan.plot_dir, message);
}

bool check_drawing(const OutputPlan& plan, const std::string& path, std::string& message) {
  const Named others[] = {{"the deck", &plan.deck},
                          {"the report file", &plan.report},
                          {"the curve file", &plan.curves},
                          {"the results file", &plan.results}};
  for (const Named& o : others) {
    if (o.path->empty() || (!same_file(path, *o.path) && !differ_only_in_case(path, *o.path)))
      continue;
    message = say({"the plot ", path, " would be written over ",
                  std::string(o.what), " ", *o.path,
                  "; it is left out"});
    return false;
  }
  return true;
}

}  // namespace colstr::cli
