// The entry points of VAPORCALC, called as a host calls them, with their
// evaluation-count bound: VAPORCALC per mode (mode 3 in each band of the
// region scheme and two-phase), B_ISEX1 for steam, water and a saturated
// state, B_CP1 in IF97 regions 1, 2, 3 (cache cold and warm) and 5; and the
// relief routines below them (B_PSI, B_X). Then saturated and wet steam along
// the saturation line from 10 bar to the critical point, each request beside
// a superheated state just off the line at the same pressure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "relief/outflow_function.hpp"
#include "relief/pressure_medium.hpp"
#include "steam_costs.hpp"
#include "bench_requests.hpp"
#include "units.hpp"
#include "vaporcalc.h"

namespace {

using namespace vaporcalc;


// A call of an entry point that must come back without a message, on a
// fresh copy of the given record each time.
template <class Rec>
void run_entry(benchmark::State& state, int32_t (*entry)(Rec*), const Rec& given) {
  Rec r = given;
  if (entry(&r) != 0) {
    state.SkipWithError(std::string(r.MSG_EN, 80).c_str());
    return;
  }
  for (auto _ : state) {
    r = given;
    benchmark::DoNotOptimize(entry(&r));
    benchmark::ClobberMemory();
  }
  bench::report_steam_evaluations(state, [&] {
    r = given;
    entry(&r);
  });
}

void BM_VAPORCALC(benchmark::State& state, double mode, double p_gauge, double t, double x,
                  double v, double h) {
  run_entry(state, VAPORCALC, alle::bench::steam_request(mode, p_gauge, t, x, v, h));
}

void BM_B_ISEX1(benchmark::State& state, double t, double p, double x) {
  run_entry(state, B_ISEX1, alle::bench::isex_request(t, p, x));
}

// On the saturation line at a gauge pressure: mode 2 with X = 1, mode 99 with
// the enthalpy of X = 0.7, B_ISEX1 at the saturation temperature (X = 1);
// beside them mode 3 one step off the line, 0.5 % below the saturation
// pressure at the same temperature (superheated steam, X = 1).
enum class OnTheLine { mode2, mode99_wet, isex, mode3_off_line };

void BM_saturation_line(benchmark::State& state, double p_gauge, OnTheLine request) {
  using alle::bench::isex_request;
  using alle::bench::steam_request;
  STEAM_REC sat = steam_request(2, p_gauge, 0.0, 1.0, 0.0, 0.0);
  if (VAPORCALC(&sat) != 0) {
    state.SkipWithError(std::string(sat.MSG_EN, 80).c_str());
    return;
  }
  switch (request) {
    case OnTheLine::mode2:
      run_entry(state, VAPORCALC, steam_request(2, p_gauge, 0.0, 1.0, 0.0, 0.0));
      break;
    case OnTheLine::mode99_wet: {
      const double h = sat.H_LIQ + 0.7 * (sat.H_VAP - sat.H_LIQ);
      run_entry(state, VAPORCALC, steam_request(99, p_gauge, 0.0, 0.0, 0.0, h));
      break;
    }
    case OnTheLine::isex: run_entry(state, B_ISEX1, isex_request(sat.T, sat.P_ABS, 1.0)); break;
    case OnTheLine::mode3_off_line:
      run_entry(state, VAPORCALC, steam_request(3, 0.995 * sat.P_ABS - 1.0, sat.T, 1.0, 0.0, 0.0));
      break;
  }
}

// Gauge pressures of a saturated-steam table from a boiler's to 0.1 bar below
// the critical pressure; each pressure's four requests side by side.
const bool kSaturationLineRegistered = [] {
  const struct {
    const char* name;
    OnTheLine request;
  } requests[] = {{"mode2", OnTheLine::mode2},
                  {"mode99_wet", OnTheLine::mode99_wet},
                  {"B_ISEX1", OnTheLine::isex},
                  {"mode3_off_line", OnTheLine::mode3_off_line}};
  for (const double p_gauge : {9.0, 50.0, 100.0, 150.0, 160.0, 180.0, 219.5, 220.1}) {
    for (const auto& r : requests) {
      char name[64];
      std::snprintf(name, sizeof name, "BM_saturation_line/%gbar_gauge/%s", p_gauge, r.name);
      benchmark::RegisterBenchmark(name, BM_saturation_line, p_gauge, r.request);
    }
  }
  return true;
}();

// B_CP1 at (p bar, t degC). Warm: the same state again, the caches hold it.
// Cold: two states in turn (p, t) and (p + dp, t + dt), so that every call
// finds the caches holding the other one.
void BM_B_CP1(benchmark::State& state, double p, double t, double dp, double dt) {
  const CP_REC first{p, t, 0.0};
  const CP_REC second{p + dp, t + dt, 0.0};
  CP_REC r = first;
  B_CP1(&r);
  bool other = false;
  for (auto _ : state) {
    r = other ? second : first;
    other = other != (dp != 0.0 || dt != 0.0);
    benchmark::DoNotOptimize(B_CP1(&r));
    benchmark::ClobberMemory();
  }
  bench::report_steam_evaluations(state, [&] {
    r = other ? second : first;
    B_CP1(&r);
  });
}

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

void BM_B_X(benchmark::State& state, float p, double t) {
  Text80 de = alle::blank_text<80>();
  Text80 en = alle::blank_text<80>();
  const float p_back = 1.0f;
  const std::int32_t phase_no = 3;
  float pmc = 0.0f;
  for (auto _ : state) {
    float kappa = 1.3f;
    float t_abs = static_cast<float>(t + vaporcalc::kZeroCelsius);
    benchmark::DoNotOptimize(t_abs);
    relief::B_X(de, en, p, p_back, kappa, t_abs, phase_no, pmc);
    benchmark::DoNotOptimize(pmc);
  }
}

}  // namespace

// Mode 3 (gauge pressure, temperature) with the relief coefficients for
// steam; 9 bar gauge and 300 degC is the 10 bar/300 degC state.
BENCHMARK_CAPTURE(BM_VAPORCALC, mode3_sub1_100bar_300C, 3.0, 99.0, 300.0, 0.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode3_sub2_10bar_300C, 3.0, 9.0, 300.0, 0.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode3_sub3_300bar_400C, 3.0, 299.0, 400.0, 0.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode3_sub4_200bar_360C, 3.0, 199.0, 360.0, 0.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode3_two_phase_10bar, 3.0, 9.0, 179.916, 0.5, 0.0, 0.0);
// Modes 1 and 2: saturated steam from temperature or pressure.
BENCHMARK_CAPTURE(BM_VAPORCALC, mode1_179_88C, 1.0, 0.0, 179.88, 1.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode2_10bar, 2.0, 9.0, 0.0, 1.0, 0.0, 0.0);
// Mode 4: temperature and volume.
BENCHMARK_CAPTURE(BM_VAPORCALC, mode4_sub1_150C, 4.0, 0.0, 150.0, 0.0, 0.0010873, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode4_sub2_300C, 4.0, 0.0, 300.0, 0.0, 0.2579759103, 0.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode4_sub3_400C, 4.0, 0.0, 400.0, 0.0, 0.0028, 0.0);
// Modes 5 and 99: gauge pressure and enthalpy.
BENCHMARK_CAPTURE(BM_VAPORCALC, mode5_sub2_10bar, 5.0, 9.0, 0.0, 0.0, 0.0, 3052.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode5_two_phase_10bar, 5.0, 9.0, 0.0, 0.0, 0.0, 2000.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode99_sub2_10bar, 99.0, 9.0, 0.0, 0.0, 0.0, 3052.0);
BENCHMARK_CAPTURE(BM_VAPORCALC, mode99_two_phase_10bar, 99.0, 9.0, 0.0, 0.0, 0.0, 2000.0);

BENCHMARK_CAPTURE(BM_B_ISEX1, superheated_300C_10bar, 300.0, 10.0, 1.0);
BENCHMARK_CAPTURE(BM_B_ISEX1, water_20C_1bar, 20.0, 1.0, 0.0);
BENCHMARK_CAPTURE(BM_B_ISEX1, saturated_179_88C_10bar, 179.88, 10.0, 1.0);

BENCHMARK_CAPTURE(BM_B_CP1, region1_30bar_300K_cold, 30.0, 26.85, 1.0, 0.5);
BENCHMARK_CAPTURE(BM_B_CP1, region1_30bar_300K_warm, 30.0, 26.85, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_B_CP1, region2_10bar_300C_cold, 10.0, 300.0, 1.0, 0.5);
BENCHMARK_CAPTURE(BM_B_CP1, region2_10bar_300C_warm, 10.0, 300.0, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_B_CP1, region3_250bar_650K_cold, 250.0, 376.85, 1.0, 0.5);
BENCHMARK_CAPTURE(BM_B_CP1, region3_250bar_650K_warm, 250.0, 376.85, 0.0, 0.0);
BENCHMARK_CAPTURE(BM_B_CP1, region5_5bar_1500K_cold, 5.0, 1226.85, 1.0, 0.5);
BENCHMARK_CAPTURE(BM_B_CP1, region5_5bar_1500K_warm, 5.0, 1226.85, 0.0, 0.0);

BENCHMARK(BM_B_PSI);
BENCHMARK_CAPTURE(BM_B_X, superheated_10bar_300C, 10.0f, 300.0);
BENCHMARK_CAPTURE(BM_B_X, low_pressure_1_5bar_200C, 1.5f, 200.0);
