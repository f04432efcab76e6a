// Relief-device coefficients: the isentropic exponent over the state driver,
// the outflow function, the diagram lookup, and a whole mode-3 call of the
// main entry point including the relief step.
#include <benchmark/benchmark.h>

#include <cstring>

#include "relief/isentropic_exponent.hpp"
#include "relief/outflow_function.hpp"
#include "relief/pressure_medium.hpp"
#include "vaporcalc.h"

namespace {

using namespace vaporcalc;

// Isentropic exponent at (t degC, p bar, x): superheated steam, compressed
// water, and a state on the saturation line (22 extra passes).
void BM_B_ISEX(benchmark::State& state, double t, double p, double x) {
  Text80 de = alle::blank_text<80>();
  Text80 en = alle::blank_text<80>();
  double kappa = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    relief::B_ISEX(de, en, t, p, x, kappa);
    benchmark::DoNotOptimize(kappa);
  }
  if (de[0] != ' ') state.SkipWithError("B_ISEX reported a message");
}
BENCHMARK_CAPTURE(BM_B_ISEX, superheated_300C_10bar, 300.0, 10.0, 1.0);
BENCHMARK_CAPTURE(BM_B_ISEX, water_20C_1bar, 20.0, 1.0, 0.0);
BENCHMARK_CAPTURE(BM_B_ISEX, saturated_179_88C_10bar, 179.88, 10.0, 1.0);

void BM_B_PSI(benchmark::State& state) {
  const float p = 1.5f;
  const float p_back = 1.0f;
  float kappa = 1.3f;
  float psi = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kappa);
    relief::B_PSI(p, p_back, kappa, psi);
    benchmark::DoNotOptimize(psi);
  }
}
BENCHMARK(BM_B_PSI);

void BM_B_X(benchmark::State& state, float p, double t) {
  Text80 de = alle::blank_text<80>();
  Text80 en = alle::blank_text<80>();
  const float p_back = 1.0f;
  const std::int32_t phase_no = 3;
  float pmc = 0.0f;
  for (auto _ : state) {
    float kappa = 1.3f;
    float t_abs = static_cast<float>(t + 273.15);
    benchmark::DoNotOptimize(t_abs);
    relief::B_X(de, en, p, p_back, kappa, t_abs, phase_no, pmc);
    benchmark::DoNotOptimize(pmc);
  }
}
BENCHMARK_CAPTURE(BM_B_X, superheated_10bar_300C, 10.0f, 300.0);
BENCHMARK_CAPTURE(BM_B_X, low_pressure_1_5bar_200C, 1.5f, 200.0);

// Mode 3 at 300 degC and 9 bar gauge: tasks 4, 8, 64, 512, densities and
// the relief step.
void BM_VAPORCALC_mode3(benchmark::State& state) {
  STEAM_REC rec;
  std::memset(&rec, ' ', sizeof rec);
  for (auto _ : state) {
    rec.MODE = 3.0;
    rec.P_GAUGE = 9.0;
    rec.T = 300.0;
    rec.X = 1.0;
    benchmark::DoNotOptimize(&rec);
    benchmark::DoNotOptimize(VAPORCALC(&rec));
  }
}
BENCHMARK(BM_VAPORCALC_mode3);

}  // namespace
