// IFC-67 engine below the state driver: the saturation line and its
// temperature search, and every base equation, direct and inverse wrapper of
// the four sub-regions, at a typical state of each sub-region.
#include <benchmark/benchmark.h>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion.hpp"
#include "steam_costs.hpp"

namespace {

using namespace vaporcalc::ifc67;

// The base equations (as values), the direct wrappers and the inverse
// wrappers, each called with the context of the running call.
using Base = double (*)(CallContext&, double, double);
using Direct = void (*)(CallContext&, const double&, const double&, double&, double&);
using Inverse = void (*)(CallContext&, const double&, const double&, const double&,
                         const double&, double&, double&);

// Each iteration with a new, empty context: each call computes, as from an
// entry point.
void run_base(benchmark::State& state, Base f, double a, double b) {
  double out = 0.0;
  for (auto _ : state) {
    CallContext ctx;
    // DoNotOptimize makes the compiler treat a and b as possibly changed in every iteration;
    // otherwise a call on unchanging inputs could be folded or moved out of the loop.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    out = f(ctx, a, b);
    benchmark::DoNotOptimize(out);
  }
  // Placed after the loop so that neither the extra counted call nor the first measuring of the
  // costs enters the time per iteration.
  bench::report_steam_evaluations(state, [&](CallContext& ctx) { out = f(ctx, a, b); });
}

// A direct wrapper writes two results through references; both live outside the loop so that the
// counting lambda can reuse them afterwards.
void run_direct(benchmark::State& state, Direct f, double a, double b) {
  double reduced = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    CallContext ctx;
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(ctx, a, b, reduced, value);
    benchmark::DoNotOptimize(value);
  }
  bench::report_steam_evaluations(state,
                                  [&](CallContext& ctx) { f(ctx, a, b, reduced, value); });
}

// With one variable fixed, f looks between start and end for the x that yields target, so the
// caller must pass a target that is reached inside that bracket.
void run_inverse(benchmark::State& state, Inverse f, double fixed, double target, double start,
                 double end) {
  double x = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    CallContext ctx;
    benchmark::DoNotOptimize(fixed);
    benchmark::DoNotOptimize(target);
    f(ctx, fixed, target, start, end, x, value);
    benchmark::DoNotOptimize(value);
  }
  bench::report_steam_evaluations(
      state, [&](CallContext& ctx) { f(ctx, fixed, target, start, end, x, value); });
}

// The base equations that take no context, the pressure equations of
// sub-regions 3 and 4 (no bracket) and their volume searches (over their
// own bracket) in the shapes above.
template <double (*F)(double, double)>
double base(CallContext&, double a, double b) {
  // F is a template argument, not a captured value, so each instance is a plain function that
  // converts to the pointer type Base.
  return F(a, b);
}
template <auto F1_P>
void pressure(CallContext& ctx, const double& theta, const double& chi, double& beta, double& p) {
  // The two zeros fill the places where the inverse wrappers take start and end.
  F1_P(ctx, theta, chi, 0.0, 0.0, beta, p);
}
// The two unnamed parameters take start and end from run_inverse and drop them, so the bracket
// given at registration has no effect on this search.
template <auto F1_V>
void volume(CallContext& ctx, const double& theta, const double& beta, const double&,
            const double&, double& chi, double& v) {
  F1_V(ctx, theta, beta, chi, v);
}

void BM_BETAK_AUS_THETA(benchmark::State& state) {
  double theta = theta_from_celsius(179.88);
  double beta_k = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(theta);
    BETAK_AUS_THETA(theta, beta_k);
    benchmark::DoNotOptimize(beta_k);
  }
  bench::report_steam_evaluations(state, [&](CallContext&) { BETAK_AUS_THETA(theta, beta_k); });
}
BENCHMARK(BM_BETAK_AUS_THETA);

// The reverse of the benchmark above: 10 bar is the saturation pressure at about 179.88 degC. The
// search runs from the lower limit of the scheme up to the reduced critical temperature, 1.0.
void BM_TK_AUS_P(benchmark::State& state) {
  double beta = beta_from_bar(10.0);
  const double theta_lo = kSchemeLimits.theta_lo;
  double theta_k = 0.0;
  double t_sat = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(beta);
    TK_AUS_P(beta, theta_lo, 1.0, theta_k, t_sat);
    benchmark::DoNotOptimize(t_sat);
  }
  bench::report_steam_evaluations(
      state, [&](CallContext&) { TK_AUS_P(beta, theta_lo, 1.0, theta_k, t_sat); });
}
BENCHMARK(BM_TK_AUS_P);

// BENCHMARK_CAPTURE wraps its arguments in a lambda without captures, so these values must live at
// namespace scope. The arguments are evaluated when a benchmark is entered, before its timed loop.
const bench::SteamStates kS;
const double kThLo = kSchemeLimits.theta_lo, kThHi = kSchemeLimits.theta_hi;
const double kBeLo = kSchemeLimits.beta_lo, kBeHi = kSchemeLimits.beta_hi;

}  // namespace

BENCHMARK_CAPTURE(run_base, U1_F1, base<U1::F1>, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_base, U1_F2, base<U1::F2>, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_base, U1_F3, base<U1::F3>, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F1_V, U1::F1_V, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F2_S, U1::F2_S, kS.th1, kS.be1);
BENCHMARK_CAPTURE(run_direct, U1_F3_H, U1::F3_H, kS.th1, kS.be1);
// The target is the equation's own value at the state, so the pressure sought is be1, 50 bar. The
// bracket starts at 4.76 bar, about the saturation pressure at 150 degC.
BENCHMARK_CAPTURE(run_inverse, U1_F1_P, U1::F1_P, kS.th1, U1::F1(kS.th1, kS.be1),
                  beta_from_bar(4.76), kBeHi);
BENCHMARK_CAPTURE(run_inverse, U1_F3_T, U1::F3_T, kS.be1, U1::F3(kS.th1, kS.be1), kThLo,
                  theta_from_celsius(263.9));

BENCHMARK_CAPTURE(run_base, U2_F1, U2::F1, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_base, U2_F2, U2::F2, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_base, U2_F3, U2::F3, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F1_V, U2::F1_V, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F2_S, U2::F2_S, kS.th2, kS.be2);
BENCHMARK_CAPTURE(run_direct, U2_F3_H, U2::F3_H, kS.th2, kS.be2);
// U2::F1 takes a context, hence fresh_value for the target. The sought 10 bar lies between the
// lower limit and the saturation pressure at 300 degC, roughly 86 bar.
BENCHMARK_CAPTURE(run_inverse, U2_F1_P, U2::F1_P, kS.th2, bench::fresh_value(U2::F1, kS.th2, kS.be2), kBeLo,
                  bench::beta_k_of(kS.th2));
BENCHMARK_CAPTURE(run_inverse, U2_F3_T, U2::F3_T, kS.be2, bench::fresh_value(U2::F3, kS.th2, kS.be2),
                  theta_from_celsius(179.88), kThHi);

BENCHMARK_CAPTURE(run_base, U3_F1, base<U3::F1>, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_base, U3_F2, base<U3::F2>, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_base, U3_F3, base<U3::F3>, kS.th3, kS.chi3);
BENCHMARK_CAPTURE(run_direct, U3_F1_P, pressure<U3::F1_P>, kS.th3, kS.chi3);
// The base equations above take chi, but this wrapper takes beta; be3 and chi3 must therefore
// describe the same state, as must be4 and chi4 below.
BENCHMARK_CAPTURE(run_direct, U3_F2_S, U3::F2_S, kS.th3, kS.be3);
BENCHMARK_CAPTURE(run_direct, U3_F3_H, U3::F3_H, kS.th3, kS.be3);
BENCHMARK_CAPTURE(run_inverse, U3_F1_V, volume<U3::F1_V>, kS.th3, kS.be3, kChiBracket3.lo,
                  kChiBracket3.hi);
// The temperature sought is 400 degC, between the critical temperature (1.0) and the boundary line
// at 300 bar.
BENCHMARK_CAPTURE(run_inverse, U3_F3_T, U3::F3_T, kS.be3, U3::F3(kS.th3, kS.chi3), 1.0,
                  bench::theta_l_of(kS.be3));

BENCHMARK_CAPTURE(run_base, U4_F1, base<U4::F1>, kS.th4, kS.chi4);
// Unlike U4::F1, which takes chi and needs the adapter, F2 and F3 take the context and beta and
// fit Base directly.
BENCHMARK_CAPTURE(run_base, U4_F2, U4::F2, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_base, U4_F3, U4::F3, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_direct, U4_F1_P, pressure<U4::F1_P>, kS.th4, kS.chi4);
BENCHMARK_CAPTURE(run_direct, U4_F2_S, U4::F2_S, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_direct, U4_F3_H, U4::F3_H, kS.th4, kS.be4);
BENCHMARK_CAPTURE(run_inverse, U4_F1_V, volume<U4::F1_V>, kS.th4, kS.be4, kChiBracket4.lo,
                  kChiBracket4.hi);
// The bracket runs from kTheta350 to about the saturation temperature at 200 bar, 365.7 degC, and
// encloses the 360 degC sought.
BENCHMARK_CAPTURE(run_inverse, U4_F3_T, U4::F3_T, kS.be4, bench::fresh_value(U4::F3, kS.th4, kS.be4), kTheta350,
                  theta_from_celsius(365.7));
// The cost of one evaluation of each kind that the bounds use.
BENCHMARK(bench::BM_evaluation_costs)->Iterations(1);
