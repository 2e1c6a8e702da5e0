#include "cli/file_sink.h"

#include <algorithm>

#include "cli/output_target.h"
#include "cli/paths.h"
#include "cli/plot_folder.h"
#include "cli/temporary_name.h"

namespace colstr::cli {

void FileSink::clear_leftovers() {
  std::vector<std::string> folders;
  for (const std::string* name : {&plan_.report, &plan_.curves, &plan_.results}) {
    if (name->empty()) continue;
    const OutputTarget t = output_target(*name);
    if (t.way != Way::REPLACE) continue;
    std::string folder, file;
    split_path(t.file, folder, file);
    folders.push_back(folder);
  }
  if (!plan_.plot_dir.empty()) folders.push_back(plan_.plot_dir);
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const std::string& folder : folders) remove_stale_temporaries(folder, err_);
}

bool FileSink::open() {
  clear_leftovers();
  std::string message;
  if (!report_.open(plan_.report, message) ||
      (!plan_.curves.empty() && !curves_.open(plan_.curves, message)) ||
      (!plan_.results.empty() && !results_.open(plan_.results, message))) {
    say(message);
    return false;
  }
  return true;
}

bool FileSink::write(PendingFile& f, const char* bytes, size_t n) {
  std::string message;
  if (f.write(bytes, n, message)) return true;
  say(message);
  return false;
}

bool FileSink::drawing(const char* name, const char* svg, size_t n) {
  std::string path = plan_.plot_dir;
  if (path.back() != '/') path += '/';
  path += name;
  drawing_names_.push_back(name);
  std::string message;
  if (!check_drawing(plan_, path, message)) {
    say(message);
    drawing_left_out_ = true;
    return true;
  }
  auto f = std::make_unique<PendingFile>();
  if (!f->open(path, message) || !f->write(svg, n, message) || !f->finish(message)) {
    say(message);
    return false;
  }
  drawings_.push_back(std::move(f));
  return true;
}

bool FileSink::commit_all() {
  std::vector<PendingFile*> files{&report_};
  if (curves_.is_open()) files.push_back(&curves_);
  if (results_.is_open()) files.push_back(&results_);
  for (auto& d : drawings_) files.push_back(d.get());
  std::vector<std::string> messages;
  const bool whole = commit_together(files, messages);
  for (const std::string& m : messages) say(m);
  if (whole && !plan_.plot_dir.empty())
    remove_earlier_drawings(plan_.plot_dir, drawing_names_,
                            {plan_.deck, plan_.report, plan_.curves, plan_.results});
  return whole;
}

}  // namespace colstr::cli
