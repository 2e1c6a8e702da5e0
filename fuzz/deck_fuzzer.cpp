// libFuzzer target: a whole deck, from its bytes to the report, in memory.
// Whatever the bytes, the run must end with a report, an input error or a
// run-time failure message: never a crash, undefined behaviour or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "driver/run.h"
#include "format/report_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto st = std::make_unique<colstr::State>();
  *st = colstr::State{};
  // fmemopen refuses an empty buffer: an empty deck is a file with no line.
  static char empty[1] = {0};
  std::FILE* deck = size ? fmemopen(const_cast<uint8_t*>(data), size, "rb")
                         : fmemopen(empty, 1, "rb");
  if (!deck) return 0;
  if (!size) std::fgetc(deck);
  char* rep_buf = nullptr;
  size_t rep_size = 0;
  std::FILE* rep = open_memstream(&rep_buf, &rep_size);
  std::FILE* err = std::fopen("/dev/null", "w");
  st->con = colstr::Console{nullptr, err, err};
  st->deck.f = deck;
  std::snprintf(st->deck.name, sizeof st->deck.name, "fuzz.dat");
  st->rep.f = rep;
  std::snprintf(st->rep.name, sizeof st->rep.name, "fuzz.out");
  std::snprintf(st->DATE, sizeof st->DATE, "02-JUL-08");
  std::snprintf(st->TIME, sizeof st->TIME, "12:00:00");
  colstr::run_deck(*st);
  colstr::report_close(st->rep);
  std::fclose(deck);
  std::fclose(err);
  std::free(rep_buf);
  return 0;
}
