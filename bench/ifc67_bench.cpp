// IFC-67 engine below the state driver: the saturation line and its
// temperature search, and every base equation, direct and inverse wrapper of
// the four sub-regions, at a typical state of each sub-region.
#include <benchmark/benchmark.h>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"
#include "steam_costs.hpp"

namespace {

using namespace vaporcalc::ifc67;

// Two inputs, two outputs: the base equations (second output unused) and the
// direct wrappers.
using Direct2 = void (*)(const double&, const double&, double&);
using Direct4 = void (*)(const double&, const double&, double&, double&);
using Inverse = void (*)(const double&, const double&, const double&, const double&, double&,
                         double&);

// Emptying the memo is timed along with f. Without it, a repeat with the same a and b could be
// answered from a kept value, and the loop would time a lookup.
void run_base(benchmark::State& state, Direct2 f, double a, double b) {
  double out = 0.0;
  for (auto _ : state) {
    vaporcalc::call_memo().clear();  // each call computes, as from an entry point
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(a, b, out);
    benchmark::DoNotOptimize(out);
  }
  bench::report_steam_evaluations(state, [&] { f(a, b, out); });
}

// One call of f fills both outputs, so the time covers the pair and not value alone.
void run_direct(benchmark::State& state, Direct4 f, double a, double b) {
  double reduced = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    vaporcalc::call_memo().clear();  // each call computes, as from an entry point
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(a, b, reduced, value);
    benchmark::DoNotOptimize(value);
  }
  bench::report_steam_evaluations(state, [&] { f(a, b, reduced, value); });
}

// Times a search between start and end for the x that meets target while the other state variable
// stays at fixed. f takes target ahead of the interval. The registrations take target from a known
// state, so that the solution lies between the two ends.
void run_inverse(benchmark::State& state, Inverse f, double fixed, double target, double start,
                 double end) {
  double x = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    vaporcalc::call_memo().clear();  // each call computes, as from an entry point
    benchmark::DoNotOptimize(fixed);
    benchmark::DoNotOptimize(target);
    f(fixed, target, start, end, x, value);
    benchmark::DoNotOptimize(value);
  }
  bench::report_steam_evaluations(state, [&] { f(fixed, target, start, end, x, value); });
}

// One input and one output fit none of the runners above, so the loop is written out. 179.88 degC
// is the saturation temperature at about 10 bar, the state that BM_TK_AUS_P starts from on the
// pressure side.
void BM_BETAK_AUS_THETA(benchmark::State& state) {
  double theta = theta_from_celsius(179.88);
  double beta_k = 0.0;
  for (auto _ : state) {
    vaporcalc::call_memo().clear();  // each call computes, as from an entry point
    benchmark::DoNotOptimize(theta);
    BETAK_AUS_THETA(theta, beta_k);
    benchmark::DoNotOptimize(beta_k);
  }
  bench::report_steam_evaluations(state, [&] { BETAK_AUS_THETA(theta, beta_k); });
}
BENCHMARK(BM_BETAK_AUS_THETA);

// The inverse of the benchmark above: from 10 bar back to the saturation temperature, searched
// from the lower limit of the scheme up to 1.0, the reduced critical temperature.
void BM_TK_AUS_P(benchmark::State& state) {
  double beta = beta_from_bar(10.0);
  const double theta_lo = scheme_limits().theta_lo;
  double theta_k = 0.0;
  double t_sat = 0.0;
  for (auto _ : state) {
    vaporcalc::call_memo().clear();  // each call computes, as from an entry point
    benchmark::DoNotOptimize(beta);
    TK_AUS_P(beta, theta_lo, 1.0, theta_k, t_sat);
    benchmark::DoNotOptimize(t_sat);
  }
  bench::report_steam_evaluations(state, [&] { TK_AUS_P(beta, theta_lo, 1.0, theta_k, t_sat); });
}
BENCHMARK(BM_TK_AUS_P);

// A const object may go without an initializer here only because every member of SteamStates has a
// default one; a new member needs one too.
const bench::SteamStates kS;
const double kThLo = scheme_limits().theta_lo, kThHi = scheme_limits().theta_hi;
const double kBeLo = scheme_limits().beta_lo, kBeHi = scheme_limits().beta_hi;

}  // namespace

BENCHMARK_CAPTURE(run_base, U1_F1, U1_F1, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_base, U1_F2, U1_F2, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_base, U1_F3, U1_F3, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F1_V, U1_F1_V, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F2_S, U1_F2_S, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F3_H, U1_F3_H, kS.th1, kS.be1);
// BENCHMARK_CAPTURE evaluates these arguments when the benchmark function is entered, so computing
// the target is not timed. The target is chi at 150 degC and 50 bar, so the search should return
// to 50 bar. It starts at 4.76 bar, about the saturation pressure at 150 degC, which keeps it on
// the water side.
BENCHMARK_CAPTURE(run_inverse, U1_F1_P, U1_F1_P, kS.th1, u1_chi(kS.th1, kS.be1),
                  beta_from_bar(4.76), kBeHi);
// 263.9 degC is about the saturation temperature at 50 bar, the upper end for water; the solution
// is 150 degC.
BENCHMARK_CAPTURE(run_inverse, U1_F3_T, U1_F3_T, kS.be1, u1_epsilon(kS.th1, kS.be1), kThLo,
                  theta_from_celsius(263.9));

BENCHMARK_CAPTURE(run_base, U2_F1, U2_F1, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_base, U2_F2, U2_F2, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_base, U2_F3, U2_F3, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F1_V, U2_F1_V, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F2_S, U2_F2_S, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F3_H, U2_F3_H, kS.th2, kS.be2);
// On the steam side saturation is the upper pressure limit: beta_k_of gives it for 300 degC, and
// the solution is 10 bar.
BENCHMARK_CAPTURE(run_inverse, U2_F1_P, U2_F1_P, kS.th2, u2_chi(kS.th2, kS.be2), kBeLo,
                  beta_k_of(kS.th2));
// For temperature the saturation value is the lower end instead: 179.88 degC at 10 bar, with the
// solution at 300 degC.
BENCHMARK_CAPTURE(run_inverse, U2_F3_T, U2_F3_T, kS.be2, u2_epsilon(kS.th2, kS.be2),
                  theta_from_celsius(179.88), kThHi);

// The base equations of this sub-region take the reduced volume chi as second input, not the
// pressure.
BENCHMARK_CAPTURE(run_base, U3_F1, U3_F1, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_base, U3_F2, U3_F2, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_base, U3_F3, U3_F3, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_direct, U3_F1_P, U3_F1_P, kS.th3, kS.chi3);
// These two wrappers get the pressure, while u3_sigma and u3_epsilon need chi, so the volume at
// 300 bar has to be found first.
BENCHMARK_CAPTURE(run_direct, U3_F2_S, U3_F2_S, kS.th3, kS.be3);
BENCHMARK_CAPTURE(run_direct, U3_F3_H, U3_F3_H, kS.th3, kS.be3);
// Here the pressure is the target and the interval is one of chi; the solution is close to
// kS.chi3.
BENCHMARK_CAPTURE(run_inverse, U3_F1_V, U3_F1_V, kS.th3, kS.be3, kChiBracket3.lo,
                  kChiBracket3.hi);
BENCHMARK_CAPTURE(run_inverse, U3_F3_T, U3_F3_T, kS.be3, u3_epsilon(kS.th3, kS.chi3), 1.0,
                  theta_l_of(kS.be3));

BENCHMARK_CAPTURE(run_base, U4_F1, U4_F1, kS.th4, kS.chi4);
// Unlike U3_F2 and U3_F3, this equation and the next take the pressure; only U4_F1 takes chi.
BENCHMARK_CAPTURE(run_base, U4_F2, U4_F2, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_base, U4_F3, U4_F3, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_direct, U4_F1_P, U4_F1_P, kS.th4, kS.chi4);
BENCHMARK_CAPTURE(run_direct, U4_F2_S, U4_F2_S, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_direct, U4_F3_H, U4_F3_H, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_inverse, U4_F1_V, U4_F1_V, kS.th4, kS.be4, kChiBracket4.lo,
                  kChiBracket4.hi);
// The interval ends at 365.7 degC, about saturation at 200 bar, and the solution is 360 degC.
BENCHMARK_CAPTURE(run_inverse, U4_F3_T, U4_F3_T, kS.be4, u4_epsilon(kS.th4, kS.be4), kTheta350,
                  theta_from_celsius(365.7));
// The cost of one evaluation of each kind that the bounds use.
BENCHMARK(bench::BM_evaluation_costs)->Iterations(1);
