// The main entry point end to end: calls per second of mode 3 (gauge
// pressure, temperature, dryness fraction) in each band of the region scheme
// and of mode 99 (gauge pressure and enthalpy, with every property).
#include <benchmark/benchmark.h>

#include <cstring>

#include "vaporcalc.h"

namespace {

STEAM_REC record(double mode, double p_gauge, double t, double x, double h) {
  STEAM_REC r;
  std::memset(&r, ' ', sizeof r);
  r.MODE = mode;
  r.P_GAUGE = p_gauge;
  r.T = t;
  r.X = x;
  r.H = h;
  return r;
}

void run_mode(benchmark::State& state, double mode, double p_gauge, double t, double x,
              double h) {
  const STEAM_REC given = record(mode, p_gauge, t, x, h);
  STEAM_REC r = given;
  for (auto _ : state) {
    r = given;
    benchmark::DoNotOptimize(VAPORCALC(&r));
    benchmark::ClobberMemory();
  }
  state.counters["calls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(run_mode, mode3_subregion1, 3.0, 99.0, 300.0, 0.0, 0.0);
BENCHMARK_CAPTURE(run_mode, mode3_subregion2, 3.0, 9.0, 300.0, 0.0, 0.0);
BENCHMARK_CAPTURE(run_mode, mode3_subregion3, 3.0, 299.0, 400.0, 0.0, 0.0);
BENCHMARK_CAPTURE(run_mode, mode3_subregion4, 3.0, 199.0, 360.0, 0.0, 0.0);
BENCHMARK_CAPTURE(run_mode, mode3_two_phase, 3.0, 9.0, 179.916, 0.5, 0.0);
BENCHMARK_CAPTURE(run_mode, mode99_two_phase, 99.0, 9.0, 0.0, 0.0, 2000.0);
BENCHMARK_CAPTURE(run_mode, mode99_subregion2, 99.0, 9.0, 0.0, 0.0, 3052.0);
