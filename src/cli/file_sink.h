// Where a run's outputs go on the command line: each to a PendingFile.  The
// report, the curves and the results are written as the run hands them on,
// each drawing when it is made (and finished at once, so that it holds no
// descriptor); everything is put in place together at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/output_files.h"
#include "cli/pending_file.h"
#include "driver/run_sink.h"

namespace colstr::cli {

class FileSink : public RunSink {
 public:
  // plan: checked by check_outputs, its plot folder made.
  FileSink(const OutputPlan& plan, std::FILE* err) : plan_(plan), err_(err) {}

  // Removes the temporaries that runs killed earlier left in the folders of
  // the outputs (temporary_name.h), then opens the report, and the curve
  // and results files asked for.  False, with the message written, when one
  // cannot be opened.
  bool open();

  bool report(const char* bytes, size_t n) override { return write(report_, bytes, n); }
  bool curves(const char* text, size_t n) override { return write(curves_, text, n); }
  bool results(const char* text, size_t n) override { return write(results_, text, n); }
  // A drawing whose name turns out to be the deck or another output is left
  // out with a message (drawing_left_out); one that cannot be made or
  // written stops the run, like any other output.
  bool drawing(const char* name, const char* svg, size_t n) override;

  // Puts every output in place together (commit_together), then clears the
  // plot folder of the drawings of an earlier run that this run did not
  // write (plot_folder.h).  False, with the messages written, when not
  // everything was put in place.
  bool commit_all();

  bool drawing_left_out() const { return drawing_left_out_; }

 private:
  void clear_leftovers();
  bool write(PendingFile& f, const char* bytes, size_t n);
  void say(const std::string& message) { std::fprintf(err_, "%s\n", message.c_str()); }

  const OutputPlan& plan_;
  std::FILE* err_;
  PendingFile report_, curves_, results_;
  std::vector<std::unique_ptr<PendingFile>> drawings_;
  std::vector<std::string> drawing_names_;  // every drawing of this run, in the plot folder
  bool drawing_left_out_ = false;
};

}  // namespace colstr::cli
