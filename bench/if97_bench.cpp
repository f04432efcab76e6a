// IF97 heat-capacity engine below B_CP1: the region equations of cp, the
// region-3 pressure equation of the density search, the fitted start
// volume, the saturation line and the 2/3 boundary (MPa and K).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "if97/region3.hpp"
#include "if97/region3_start_volume.hpp"
#include "if97/regions_1_2_5.hpp"
#include "if97/saturation_line.hpp"
#include "steam_costs.hpp"

namespace {

using namespace vaporcalc::if97;
using Equation = void (*)(double&, const double&, const double&);

// Both inputs pass through DoNotOptimize on every pass, so the compiler must assume they changed
// and cannot compute f once ahead of the loop. The lambda given to the report calls f again after
// the timing, where its evaluations can be counted.
void run_equation(benchmark::State& state, Equation f, double a, double b) {
  double out = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(out, a, b);
    benchmark::DoNotOptimize(out);
  }
  bench::report_steam_evaluations(state, [&] { f(out, a, b); });
}

// Adapters that give one-input equations the signature of Equation. The second input is ignored,
// hence the 0.0 in their registrations.
void psat(double& out, const double& T, const double&) { SUB_PSATTN(out, T); }
void b23(double& out, const double& T, const double&) { SUB_FB23(out, T); }
void fitted_start_volume(double& out, const double& p, const double& T) {
  std::int32_t sub = 0;
  REG3S(p, T, sub);
  SUB_VEST3(out, p, T, sub);
}
// The whole density search: REG3S sets sub, SUB_VEST3 gives the start volume for it, and the
// reciprocal starts SUB_DITER3. The time therefore includes the work of fitted_start_volume.
void density(double& out, const double& p, const double& T) {
  std::int32_t sub = 0;
  REG3S(p, T, sub);
  double v0 = 0.0;
  SUB_VEST3(v0, p, T, sub);
  SUB_DITER3(out, p, T, 1.0 / v0, 1e-6);
}

}  // namespace

BENCHMARK_CAPTURE(run_equation, SUB_CPPT1N_3MPa_300K, SUB_CPPT1N, 3.0, 300.0);
BENCHMARK_CAPTURE(run_equation, SUB_CPPT2N_1MPa_573K, SUB_CPPT2N, 1.0, 573.15);
BENCHMARK_CAPTURE(run_equation, SUB_CPPT5N_0_5MPa_1500K, SUB_CPPT5N, 0.5, 1500.0);
// The first input is a specific volume here, not a pressure: 1/500 = 0.002 m3/kg, a density of 500
// kg/m3.
BENCHMARK_CAPTURE(run_equation, SUB_PVT3N_650K, SUB_PVT3N, 1.0 / 500.0, 650.0);
BENCHMARK_CAPTURE(run_equation, SUB_CPVT3N_650K, SUB_CPVT3N, 1.0 / 500.0, 650.0);
BENCHMARK_CAPTURE(run_equation, SUB_VEST3_25MPa_650K, fitted_start_volume, 25.0, 650.0);
BENCHMARK_CAPTURE(run_equation, SUB_DITER3_25MPa_650K, density, 25.0, 650.0);
BENCHMARK_CAPTURE(run_equation, SUB_PSATTN_300K, psat, 300.0, 0.0);
BENCHMARK_CAPTURE(run_equation, SUB_FB23_650K, b23, 650.0, 0.0);
