// Timings of the solvers on the 20 x 20 in tied example (8 #9 bars), with
// the section-force evaluations each call makes.
#include <benchmark/benchmark.h>

#include "fixture.h"
#include "section/section_forces.h"
#include "solvers/analysis.h"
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
  const Analysis a = pr.analyse(3);
  pr.evaluations = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(a));
    ++calls;
  }
  state.counters["evals/call"] = double(pr.evaluations) / double(calls);
}

void BM_control_points(benchmark::State& state) {
  measure(state, [](const Analysis& a) {
    return control_points(a.p, a.bars, AXIS_X, a.evaluations);
  });
}
void BM_strength_at_load(benchmark::State& state) {
  measure(state, [](const Analysis& a) { return strength_at_load(a, AXIS_X, 500.0f); });
}
void BM_strength_on_eccentricity(benchmark::State& state) {
  measure(state, [](const Analysis& a) {
    return strength_on_eccentricity(a, AXIS_X, 500.0f, 200.0f);
  });
}
void BM_biaxial_strength_on_load_line(benchmark::State& state) {
  measure(state, [](const Analysis& a) {
    return biaxial_strength_on_load_line(a, 400.0f, 150.0f, 100.0f);
  });
}

}  // namespace

BENCHMARK(BM_control_points);
BENCHMARK(BM_strength_at_load);
BENCHMARK(BM_strength_on_eccentricity);
BENCHMARK(BM_biaxial_strength_on_load_line);
BENCHMARK_MAIN();
