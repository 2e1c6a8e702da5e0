// The text streams of a run: the lines read (the deck, or the console), the
// report being written, and the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace colstr {

constexpr int NAMELEN = 4096;      // longest file name kept

// Text read line by line: the deck's bytes in memory, or the console.
struct LineSource {
  std::FILE* f = nullptr;       // the console; when null the lines come from data
  const char* data = nullptr;   // the deck's bytes
  size_t size = 0;
  size_t pos = 0;               // bytes of data read so far
  int unit = 5;
  char name[NAMELEN] = {};
  int32_t line_no = 0;  // lines read so far
};

// The report and its record-control state.  The bytes collect in text until
// the run hands them on.
struct ReportFile {
  std::string text;   // report bytes not yet handed on
  bool owed = false;  // a line end is owed
};

struct Console {
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  std::FILE* err = nullptr;
};

}  // namespace colstr
