// Timings of the solvers on the 20 x 20 in tied example (8 #9 bars), with
// the section-force evaluations each call makes.
#include <benchmark/benchmark.h>

#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/biaxial.h"
#include "solvers/control_points.h"
#include "solvers/neutral_axis.h"

using namespace colstr;

namespace {

const char* const TIED = "I T\n  20.0  20.0   4.0  60.0\n1 8 9 2.5\n";

// Runs fn once per iteration and reports the evaluations per call.
template <class Fn>
void measure(benchmark::State& state, Fn fn) {
  colstr_test::Problem pr(TIED);
  State& st = pr.st();
  control_points_for(st, 3);
  st.ws.EVALS = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    fn(st);
    ++calls;
  }
  state.counters["evals/call"] = double(st.ws.EVALS) / double(calls);
}

void BM_FCPM(benchmark::State& state) {
  measure(state, [](State& st) { FCPM(st, st.prob.HT, st.bars.Y, AXIS_X, RECX); });
}
void BM_FINDM(benchmark::State& state) {
  measure(state, [](State& st) { FINDM(st, 500.0f, AXIS_X, RECX); });
}
void BM_FINDE(benchmark::State& state) {
  measure(state, [](State& st) { FINDE(st, 500.0f, 200.0f, AXIS_X, RECX); });
}
void BM_FBBUC(benchmark::State& state) {
  measure(state, [](State& st) {
    float UP, UMX, UMY, RATIO;
    FBBUC(st, 400.0f, 150.0f, 100.0f, UP, UMX, UMY, RATIO);
  });
}

}  // namespace

BENCHMARK(BM_FCPM);
BENCHMARK(BM_FINDM);
BENCHMARK(BM_FINDE);
BENCHMARK(BM_FBBUC);
BENCHMARK_MAIN();
