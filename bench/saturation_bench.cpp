// Saturation line and saturation-temperature search.
#include <benchmark/benchmark.h>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"

namespace {

using namespace vaporcalc::ifc67;

// Each benchmark here times one call on a fixed state. Input and result pass through
// DoNotOptimize, so the compiler can neither fold the constant input into the call nor drop a call
// whose result nobody reads.
void BM_BETAK_AUS_THETA(benchmark::State& state) {
  double theta = theta_from_celsius(179.88);
  double beta_k = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(theta);
    BETAK_AUS_THETA(theta, beta_k);
    benchmark::DoNotOptimize(beta_k);
  }
}
BENCHMARK(BM_BETAK_AUS_THETA);

void BM_TK_AUS_P(benchmark::State& state) {
  double beta = beta_from_bar(10.0);
  // Read once before the loop, so that fetching the limit stays out of the timing.
  const double theta_lo = scheme_limits().theta_lo;
  double theta_k = 0.0;
  double t_sat = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(beta);
    TK_AUS_P(beta, theta_lo, 1.0, theta_k, t_sat);
    benchmark::DoNotOptimize(t_sat);
  }
}
BENCHMARK(BM_TK_AUS_P);

}  // namespace
