// Timing of whole runs of the heaviest design decks a user can ask for:
//   design_round_worst.dat  a 24 in round column, 6 to 200 bars (blank count
//                           limits) of sizes 5 to 18, 25 biaxial load cases;
//   design_tied_worst.dat   a 24 x 36 in tied column by rows, 2 to 30 bars on
//                           each face and 0 to 30 on each side, sizes 5 to
//                           18, 25 biaxial load cases.
// Each run reads the deck and writes the report, as the program does.  The
// counters are per run: trials laid out, trials tested, section-force
// evaluations.
//
// Before timing, every deck is run with and without starting the adequacy
// test at the load case that failed the last trial; the two reports must be
// identical byte for byte (the program exits with status 1 otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "driver/run.h"

namespace {

const char* const DECKS[] = {"design_round_worst", "design_tied_worst"};

std::string deck_path(const char* name) {
  return std::string(COLSTR_BENCH_DIR) + "/" + name + ".dat";
}

std::string report_path(const char* name, bool failfirst) {
  return std::string(COLSTR_BENCH_OUT) + "/" + name + (failfirst ? ".out" : ".plain.out");
}

// One whole run of the program on a deck; returns the records of the run.
std::unique_ptr<colstr::State> run(const char* name, bool failfirst) {
  auto st = std::make_unique<colstr::State>();
  st->con = colstr::Console{stdin, stdout, stderr};
  st->FAILFIRST = failfirst;
  std::string deck = deck_path(name), report = report_path(name, failfirst);
  char prog[] = "colstr", over[] = "--overwrite";
  char* argv[] = {prog, over, deck.data(), report.data(), nullptr};
  if (colstr::colstr_main(*st, 4, argv) != 0) std::exit(1);
  return st;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void whole_run(benchmark::State& bs, const char* name, bool failfirst) {
  std::unique_ptr<colstr::State> st;
  for (auto _ : bs) st = run(name, failfirst);
  bs.counters["laid"] = double(st->counters.LAID);
  bs.counters["tested"] = double(st->counters.TESTED);
  bs.counters["evals"] = double(st->ws.EVALS);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SOURCE_DATE_EPOCH", "1215000000", 1);  // the same header in every run
  for (const char* name : DECKS) {
    auto a = run(name, true);
    auto b = run(name, false);
    std::string ra = contents(report_path(name, true));
    std::string rb = contents(report_path(name, false));
    std::printf("%-20s %s; laid %lld, tested %lld, evaluations %lld (%lld without "
                "the failed case first)\n",
                name, ra == rb && !ra.empty() ? "same report" : "REPORTS DIFFER",
                (long long)a->counters.LAID, (long long)a->counters.TESTED,
                (long long)a->ws.EVALS, (long long)b->ws.EVALS);
    if (ra != rb || ra.empty()) return 1;
  }
  for (const char* name : DECKS) {
    benchmark::RegisterBenchmark((std::string(name) + "/failed_case_first").c_str(),
                                 whole_run, name, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(name) + "/table_order").c_str(), whole_run,
                                 name, false)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
