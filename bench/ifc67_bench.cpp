// IFC-67 sub-region families: time per call of every base equation and
// every wrapper, at a typical state of each sub-region.
#include <benchmark/benchmark.h>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"

namespace {

using namespace vaporcalc::ifc67;

// Two inputs, two outputs: the base equations (second output unused) and the
// direct wrappers.
using Direct2 = void (*)(const double&, const double&, double&);
using Direct4 = void (*)(const double&, const double&, double&, double&);
using Inverse = void (*)(const double&, const double&, const double&, const double&, double&,
                         double&);

void run_base(benchmark::State& state, Direct2 f, double a, double b) {
  double out = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(a, b, out);
    benchmark::DoNotOptimize(out);
  }
}

void run_direct(benchmark::State& state, Direct4 f, double a, double b) {
  double reduced = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f(a, b, reduced, value);
    benchmark::DoNotOptimize(value);
  }
}

void run_inverse(benchmark::State& state, Inverse f, double fixed, double target, double start,
                 double end) {
  double x = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixed);
    benchmark::DoNotOptimize(target);
    f(fixed, target, start, end, x, value);
    benchmark::DoNotOptimize(value);
  }
}

// Typical states: sub-region 1 at 150 degC/50 bar, 2 at 400 degC/50 bar,
// 3 at 400 degC/300 bar, 4 at 360 degC/200 bar.
const double kTh1 = theta_from_celsius(150.0), kBe1 = beta_from_bar(50.0);
const double kTh2 = theta_from_celsius(400.0), kBe2 = beta_from_bar(50.0);
const double kTh3 = theta_from_celsius(400.0), kBe3 = beta_from_bar(300.0);
const double kTh4 = theta_from_celsius(360.0), kBe4 = beta_from_bar(200.0);
const double kChi3 = 0.892935716, kChi4 = 0.576302082;
const double kThLo = scheme_limits().theta_lo, kThHi = scheme_limits().theta_hi;
const double kBeLo = scheme_limits().beta_lo, kBeHi = scheme_limits().beta_hi;

}  // namespace

BENCHMARK_CAPTURE(run_base, U1_F1, U1_F1, kTh1, kBe1);
BENCHMARK_CAPTURE(run_base, U1_F2, U1_F2, kTh1, kBe1);
BENCHMARK_CAPTURE(run_base, U1_F3, U1_F3, kTh1, kBe1);
BENCHMARK_CAPTURE(run_direct, U1_F1_V, U1_F1_V, kTh1, kBe1);
BENCHMARK_CAPTURE(run_direct, U1_F2_S, U1_F2_S, kTh1, kBe1);
BENCHMARK_CAPTURE(run_direct, U1_F3_H, U1_F3_H, kTh1, kBe1);
BENCHMARK_CAPTURE(run_inverse, U1_F1_P, U1_F1_P, kTh1, u1_chi(kTh1, kBe1), beta_from_bar(4.76),
                  kBeHi);
BENCHMARK_CAPTURE(run_inverse, U1_F3_T, U1_F3_T, kBe1, u1_epsilon(kTh1, kBe1), kThLo,
                  theta_from_celsius(263.9));

BENCHMARK_CAPTURE(run_base, U2_F1, U2_F1, kTh2, kBe2);
BENCHMARK_CAPTURE(run_base, U2_F2, U2_F2, kTh2, kBe2);
BENCHMARK_CAPTURE(run_base, U2_F3, U2_F3, kTh2, kBe2);
BENCHMARK_CAPTURE(run_direct, U2_F1_V, U2_F1_V, kTh2, kBe2);
BENCHMARK_CAPTURE(run_direct, U2_F2_S, U2_F2_S, kTh2, kBe2);
BENCHMARK_CAPTURE(run_direct, U2_F3_H, U2_F3_H, kTh2, kBe2);
BENCHMARK_CAPTURE(run_inverse, U2_F1_P, U2_F1_P, kTh2, u2_chi(kTh2, kBe2), kBeLo,
                  beta_l_of(kTh2));
BENCHMARK_CAPTURE(run_inverse, U2_F3_T, U2_F3_T, kBe2, u2_epsilon(kTh2, kBe2),
                  theta_from_celsius(263.9), kThHi);

BENCHMARK_CAPTURE(run_base, U3_F1, U3_F1, kTh3, kChi3);
BENCHMARK_CAPTURE(run_base, U3_F2, U3_F2, kTh3, kChi3);
BENCHMARK_CAPTURE(run_base, U3_F3, U3_F3, kTh3, kChi3);
BENCHMARK_CAPTURE(run_direct, U3_F1_P, U3_F1_P, kTh3, kChi3);
BENCHMARK_CAPTURE(run_direct, U3_F2_S, U3_F2_S, kTh3, kBe3);
BENCHMARK_CAPTURE(run_direct, U3_F3_H, U3_F3_H, kTh3, kBe3);
BENCHMARK_CAPTURE(run_inverse, U3_F1_V, U3_F1_V, kTh3, kBe3, kVolume3Lo / kVcrit,
                  kVolume3Hi / kVcrit);
BENCHMARK_CAPTURE(run_inverse, U3_F3_T, U3_F3_T, kBe3, u3_epsilon(kTh3, kChi3), 1.0,
                  theta_l_of(kBe3));

BENCHMARK_CAPTURE(run_base, U4_F1, U4_F1, kTh4, kChi4);
BENCHMARK_CAPTURE(run_base, U4_F2, U4_F2, kTh4, kBe4);
BENCHMARK_CAPTURE(run_base, U4_F3, U4_F3, kTh4, kBe4);
BENCHMARK_CAPTURE(run_direct, U4_F1_P, U4_F1_P, kTh4, kChi4);
BENCHMARK_CAPTURE(run_direct, U4_F2_S, U4_F2_S, kTh4, kBe4);
BENCHMARK_CAPTURE(run_direct, U4_F3_H, U4_F3_H, kTh4, kBe4);
BENCHMARK_CAPTURE(run_inverse, U4_F1_V, U4_F1_V, kTh4, kBe4, kVolume4Lo / kVcrit,
                  kVolume4Hi / kVcrit);
BENCHMARK_CAPTURE(run_inverse, U4_F3_T, U4_F3_T, kBe4, u4_epsilon(kTh4, kBe4), kTheta350,
                  theta_from_celsius(365.7));
