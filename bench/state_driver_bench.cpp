// The state driver B_ZUSTAND per task word and per band of the region
// scheme: the time of one driver call with its range checks, band choice
// and sub-region calls, and its evaluation-count bound.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "ifc67/state_driver.hpp"
#include "steam_costs.hpp"

namespace {

using namespace vaporcalc;

// One driver request and the band it is expected to reach. Inputs that a task does not take are
// left at 0 in the table below, and an empty region turns the band check off, as tasks 1, 2 and 4
// do.
struct Given {
  int task;
  double t;
  double p;
  double x;
  double v;
  double h;
  std::string_view region;  // sub-region text the call must leave
};

// Value-initialises the arguments, then sets the texts to blanks instead of zero bytes, so that
// the message test in run_driver starts from an empty message.
StateArgs args_of(const Given& g) {
  StateArgs a{};
  alle::blank(a.msg_de);
  alle::blank(a.msg_en);
  a.band = ifc67::Band::none;
  alle::blank(a.phase_text);
  a.task = g.task;
  a.t = g.t;
  a.p = g.p;
  a.x = g.x;
  a.v = g.v;
  a.h = g.h;
  return a;
}

// Runs the request once untimed to prove it reaches the intended path, then times it, then reports
// its evaluations. A request that fails either check is skipped with an error, so no time is shown
// for the wrong path.
void run_driver(benchmark::State& state, Given g) {
  const StateArgs given = args_of(g);
  StateArgs a = given;
  {
    // The inner scope ends this context before timing starts, so nothing it holds carries over
    // into the loop.
    ifc67::CallContext ctx;
    ifc67::B_ZUSTAND(ctx, a);
  }
  if (has_message(a.msg_de)) {
    state.SkipWithError(std::string(alle::view(a.msg_en)).c_str());
    return;
  }
  // Compares only as many leading characters as the expected text has; whatever follows them in
  // the band text is ignored.
  if (!g.region.empty() && ifc67::band_text(a.band).substr(0, g.region.size()) != g.region) {
    state.SkipWithError(("region " + std::string(ifc67::band_text(a.band))).c_str());
    return;
  }
  for (auto _ : state) {
    ifc67::CallContext ctx;  // new and empty, as an entry-point call starts
    // The driver writes its results into the same struct it reads, so each pass restores the
    // inputs first. This copy is part of the measured time.
    a = given;
    benchmark::DoNotOptimize(&a);
    ifc67::B_ZUSTAND(ctx, a);
    benchmark::ClobberMemory();
  }
  // Repeats the request outside the timed loop on the context the helper passes in, again from
  // restored inputs.
  bench::report_steam_evaluations(state, [&](ifc67::CallContext& ctx) {
    a = given;
    ifc67::B_ZUSTAND(ctx, a);
  });
}

using ifc67::kTaskEnthalpy;
using ifc67::kTaskEntropy;
using ifc67::kTaskPhase;
using ifc67::kTaskPressureFromVolume;
using ifc67::kTaskSatPressure;
using ifc67::kTaskSatTemperature;
using ifc67::kTaskTemperatureFromEnthalpy;
using ifc67::kTaskVolume;

}  // namespace

// Tasks 1, 2, 4.
BENCHMARK_CAPTURE(run_driver, task1_sat_pressure, Given{kTaskSatPressure, 179.88, 0, 0, 0, 0, ""});
BENCHMARK_CAPTURE(run_driver, task2_sat_temperature,
                  Given{kTaskSatTemperature, 0, 10.0, 0, 0, 0, ""});
BENCHMARK_CAPTURE(run_driver, task4_phase, Given{kTaskPhase, 300.0, 10.0, 0, 0, 0, ""});

// Tasks 8, 64, 512 in each band.
#define ALLE_PROPERTY_BANDS(task, name)                                                        \
  BENCHMARK_CAPTURE(run_driver, name##_sub1, Given{task, 150.0, 50.0, 0, 0, 0, "Bereich 1"});   \
  BENCHMARK_CAPTURE(run_driver, name##_sub2, Given{task, 300.0, 10.0, 1, 0, 0, "Bereich 2"});   \
  BENCHMARK_CAPTURE(run_driver, name##_sub3, Given{task, 400.0, 300.0, 0, 0, 0, "Bereich 3"});  \
  BENCHMARK_CAPTURE(run_driver, name##_sub4, Given{task, 360.0, 200.0, 0, 0, 0, "Bereich 4"});  \
  BENCHMARK_CAPTURE(run_driver, name##_wet12,                                                  \
                    Given{task, 179.916, 10.0, 0.5, 0, 0, "Bereich 1,2"});                     \
  BENCHMARK_CAPTURE(run_driver, name##_wet34,                                                  \
                    Given{task, 360.0, 186.74, 0.5, 0, 0, "Bereich 3,4"});                     \
  BENCHMARK_CAPTURE(run_driver, name##_critical,                                               \
                    Given{task, 376.0, 221.2, 0.5, 0, 0, "Bereich Tripelpunkt"})
// Each use registers seven benchmarks; the semicolon here completes the last one, which the macro
// leaves open.
ALLE_PROPERTY_BANDS(kTaskVolume, task8_volume);
ALLE_PROPERTY_BANDS(kTaskEntropy, task64_entropy);
ALLE_PROPERTY_BANDS(kTaskEnthalpy, task512_enthalpy);
#undef ALLE_PROPERTY_BANDS

// Task 32: pressure from temperature and volume.
BENCHMARK_CAPTURE(run_driver, task32_sub1,
                  Given{kTaskPressureFromVolume, 150.0, 0, 0, 0.0010873, 0, "Bereich 1"});
// The volume is about that of steam at 300 degC and 10 bar, so this is the inverse of the sub2
// state above.
BENCHMARK_CAPTURE(run_driver, task32_sub2,
                  Given{kTaskPressureFromVolume, 300.0, 0, 0, 0.2579759103, 0, "Bereich 2"});
BENCHMARK_CAPTURE(run_driver, task32_sub3,
                  Given{kTaskPressureFromVolume, 400.0, 0, 0, 0.0028, 0, "Bereich 3"});
BENCHMARK_CAPTURE(run_driver, task32_sub4,
                  Given{kTaskPressureFromVolume, 360.0, 0, 0, 0.0017, 0, "Bereich 4"});
// At 179.88 degC, 0.1 m3/kg lies between the saturated liquid (about 0.0011) and vapour (about
// 0.194) volumes, which makes the state wet.
BENCHMARK_CAPTURE(run_driver, task32_wet12,
                  Given{kTaskPressureFromVolume, 179.88, 0, 0, 0.1, 0, "Bereich 1,2"});

// Task 1024: temperature from pressure and enthalpy.
BENCHMARK_CAPTURE(run_driver, task1024_sub1,
                  Given{kTaskTemperatureFromEnthalpy, 0, 50.0, 0, 0, 600.0, "Bereich 1"});
BENCHMARK_CAPTURE(run_driver, task1024_sub2,
                  Given{kTaskTemperatureFromEnthalpy, 0, 10.0, 0, 0, 3052.0, "Bereich 2"});
// At 10 bar, 2000 kJ/kg lies between the saturated enthalpies of about 763 and 2778, giving a
// steam fraction near 0.61.
BENCHMARK_CAPTURE(run_driver, task1024_wet12,
                  Given{kTaskTemperatureFromEnthalpy, 0, 10.0, 0, 0, 2000.0, "Bereich 1,2"});
BENCHMARK_CAPTURE(run_driver, task1024_sub3,
                  Given{kTaskTemperatureFromEnthalpy, 0, 300.0, 0, 0, 2200.0, "Bereich 3"});
BENCHMARK_CAPTURE(run_driver, task1024_sub4,
                  Given{kTaskTemperatureFromEnthalpy, 0, 250.0, 0, 0, 1650.0, "Bereich 4"});
