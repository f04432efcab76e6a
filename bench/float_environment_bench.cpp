// The cost per call of the floating-point guard of the Linux entry points:
// saving the host's environment, computing under the default one and
// handing the host's back, under a host that keeps the default control
// settings and under one that traps invalid operation, division by zero and
// overflow and rounds upward (the guard then loads the default and the
// host's register again).
#include <benchmark/benchmark.h>

#include <cfenv>

#include "call_float_environment.hpp"

namespace {

void run_guard(benchmark::State& state, bool trapping_host) {
  if (trapping_host) {
    std::fesetround(FE_UPWARD);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  }
  double x = 1.0;
  for (auto _ : state) {
    const alle::CallFloatEnvironment environment;
    benchmark::DoNotOptimize(x);
    x = x * 1.0000001;  // a computation inside the guard
  }
  std::fesetenv(FE_DFL_ENV);
}

BENCHMARK_CAPTURE(run_guard, DefaultHost, false);
BENCHMARK_CAPTURE(run_guard, TrappingUpwardRoundingHost, true);

}  // namespace
