// The run of a deck held in memory: the deck is read from its bytes, the
// report and the console messages are written to memory streams, the
// curves and drawings are collected by a sink.
#include "run_in_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "driver/run.h"
#include "format/report_file.h"
#include "report/diagram.h"

namespace colstr {

namespace {

class MemorySink : public RunSink {
 public:
  explicit MemorySink(RunOutput& out) : out_(out) {}
  bool report(const char*, size_t) override { return true; }
  bool curves(const char* text, size_t n) override {
    out_.curves.append(text, n);
    return true;
  }
  bool drawing(const char* name, const char* svg, size_t n) override {
    out_.drawings.push_back(Drawing{name, std::string(svg, n)});
    return true;
  }

 private:
  RunOutput& out_;
};

// A memory stream and the buffer it grows.
struct MemStream {
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buf, &size);
  ~MemStream() { std::free(buf); }
  std::string take() {
    if (f) std::fclose(f);
    f = nullptr;
    return buf ? std::string(buf, size) : std::string();
  }
};

}  // namespace

RunOutput run_in_memory(std::string_view deck, const RunOptions& opt) {
  RunOutput out;
  // The records of a run are large: one of them, reset for every run.
  static auto st = std::make_unique<State>();
  *st = State{};

  // fmemopen refuses an empty buffer: an empty deck is a file with no line.
  std::string bytes(deck);
  if (bytes.empty()) bytes.push_back('\0');
  std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!in) {
    out.status = 1;
    out.messages = "colstr: the deck could not be read\n";
    return out;
  }
  if (deck.empty()) std::fgetc(in);
  MemStream rep, err;

  MemorySink sink(out);
  st->con = Console{nullptr, err.f, err.f};
  st->deck.f = in;
  st->deck.unit = 5;
  std::snprintf(st->deck.name, sizeof st->deck.name, "deck");
  st->rep.f = rep.f;
  std::snprintf(st->rep.name, sizeof st->rep.name, "report");
  std::memcpy(st->DATE, opt.date, sizeof st->DATE);
  std::memcpy(st->TIME, opt.time, sizeof st->TIME);
  st->DATE[9] = '\0';
  st->TIME[8] = '\0';
  st->out = &sink;
  st->want_curves = opt.curves;
  st->want_drawings = opt.drawings;
  if (opt.curves) diagram_header(out.curves);

  run_deck(*st);

  std::fclose(in);
  out.status = st->failed ? 1 : 0;
  if (!report_close(st->rep)) out.status = 1;  // closes the report's stream
  st->rep.f = nullptr;
  rep.f = nullptr;
  st->out = nullptr;
  out.report = rep.take();
  out.messages = err.take();
  return out;
}

}  // namespace colstr
