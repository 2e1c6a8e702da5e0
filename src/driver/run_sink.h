// Where the outputs of a run go: the interface the front ends give a run.
#pragma once

#include <cstddef>

namespace colstr {

// Where the outputs of a run go, each piece as soon as it is complete: the
// report's bytes, the rows of the curve file, the drawings.  A false return
// says the output could not be kept; the run then stops.
class RunSink {
 public:
  virtual ~RunSink() = default;
  virtual bool report(const char* bytes, size_t n) = 0;
  virtual bool curves(const char* text, size_t n) = 0;
  virtual bool drawing(const char* name, const char* svg, size_t n) = 0;
  // The rows of the results file (the header line first).
  virtual bool results(const char* text, size_t n) = 0;
};

}  // namespace colstr
