// Measured cost of one base-equation evaluation of each kind of VAPORCALC,
// at a typical state of its sub-region (measured once per run). Each
// measured call takes an input that depends on the result of the call
// before, as in a search, where the next trial waits for the last value:
// the cost is the latency of one evaluation, not the throughput of
// independent ones overlapping in the processor.
#pragma once

#include <algorithm>
#include <type_traits>

#include "evaluation_bound.hpp"
#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/call_context.hpp"
#include "ifc67/subregion.hpp"
#include "if97/region3.hpp"
#include "if97/region3_start_volume.hpp"
#include "if97/regions_1_2_5.hpp"
#include "if97/saturation_line.hpp"

namespace bench {

// A value of a routine that takes the context, from a new, empty one.
inline double fresh_value(double (*f)(vaporcalc::ifc67::CallContext&, double, double), double a,
                          double b) {
  vaporcalc::ifc67::CallContext ctx;
  return f(ctx, a, b);
}

// The saturation and boundary lines at a state, as values.
inline double beta_k_of(double theta) {
  double beta_k = 0.0;
  vaporcalc::ifc67::BETAK_AUS_THETA(theta, beta_k);
  return beta_k;
}
inline double theta_l_of(double beta) {
  double theta_l = 0.0;
  vaporcalc::ifc67::THETAL_AUS_BETA(beta, theta_l);
  return theta_l;
}

// Typical states: sub-region 1 at 150 degC/50 bar, 2 at 300 degC/10 bar,
// 3 at 400 degC/300 bar, 4 at 360 degC/200 bar (chi from the volume search).
struct SteamStates {
  double th1 = vaporcalc::ifc67::theta_from_celsius(150.0);
  double be1 = vaporcalc::ifc67::beta_from_bar(50.0);
  double th2 = vaporcalc::ifc67::theta_from_celsius(300.0);
  double be2 = vaporcalc::ifc67::beta_from_bar(10.0);
  double th3 = vaporcalc::ifc67::theta_from_celsius(400.0);
  double be3 = vaporcalc::ifc67::beta_from_bar(300.0);
  double chi3 = 0.892935716;
  double th4 = vaporcalc::ifc67::theta_from_celsius(360.0);
  double be4 = vaporcalc::ifc67::beta_from_bar(200.0);
  double chi4 = 0.576302082;
  double th_sat = vaporcalc::ifc67::theta_from_celsius(179.88);
};

inline const Costs<vaporcalc::Evaluation>& steam_costs() {
  static const Costs<vaporcalc::Evaluation> costs = [] {
    using namespace vaporcalc::ifc67;
    using vaporcalc::Evaluation;
    SteamStates s;
    Costs<Evaluation> c{};
    // x + 0 * y is x for every finite result y, and the compiler may not
    // drop the product: the next input waits for the result.
    auto measure = [&](Evaluation k, double (*f)(double, double), double a, double b) {
      double zero = 0.0;
      benchmark::DoNotOptimize(zero);
      c[static_cast<std::size_t>(k)] = cost_ns([&] { a = a + zero * f(a, b); });
      benchmark::DoNotOptimize(a);
    };
    {
      double zero = 0.0;
      benchmark::DoNotOptimize(zero);
      double th = s.th_sat;
      c[static_cast<std::size_t>(Evaluation::saturation_line)] =
          cost_ns([&] { th = th + zero * beta_k_of(th); });
      benchmark::DoNotOptimize(th);
    }
    measure(Evaluation::u1_chi, U1::F1, s.th1, s.be1);
    measure(Evaluation::u1_sigma, U1::F2, s.th1, s.be1);
    measure(Evaluation::u1_epsilon, U1::F3, s.th1, s.be1);
    // From a new, empty context each: the cost of an evaluation, not of a
    // kept value.
    measure(Evaluation::u2_chi, [](double a, double b) { return fresh_value(U2::F1, a, b); },
            s.th2, s.be2);
    measure(Evaluation::u2_sigma, [](double a, double b) { return fresh_value(U2::F2, a, b); },
            s.th2, s.be2);
    measure(Evaluation::u2_epsilon, [](double a, double b) { return fresh_value(U2::F3, a, b); },
            s.th2, s.be2);
    // The reduced pressures of sub-regions 3 and 4 are evaluated almost only
    // as trials of a volume search, with the temperature terms formed once
    // per search: their cost is that of such a trial.
    static const U3::PressureTerms pt3 = U3::pressure_terms(s.th3);
    static const U4::PressureTerms pt4 = U4::pressure_terms(s.th4);
    measure(Evaluation::u3_beta, [](double chi, double) { return U3::F1_at(pt3, chi); },
            s.chi3, 0.0);
    measure(Evaluation::u3_sigma, U3::F2, s.th3, s.chi3);
    measure(Evaluation::u3_epsilon, U3::F3, s.th3, s.chi3);
    // A sub-region 4 evaluation counts as one of sub-region 3 and one
    // correction: the cost of the correction is what the whole evaluation
    // takes beyond that of sub-region 3 at the same state.
    auto measure_correction = [&](Evaluation k, double (*whole)(double, double),
                                  double (*base)(double, double), double a, double b) {
      measure(k, base, a, b);
      const double base_ns = c[static_cast<std::size_t>(k)];
      measure(k, whole, a, b);
      c[static_cast<std::size_t>(k)] = std::max(0.0, c[static_cast<std::size_t>(k)] - base_ns);
    };
    measure_correction(
        Evaluation::u4_beta, [](double chi, double) { return U4::F1_at(pt4, chi); },
        [](double chi, double) { return U3::F1_at(pt4.psi3, chi); }, s.chi4, 0.0);
    measure_correction(Evaluation::u4_sigma, U4::F2_at, U3::F2, s.th4, s.chi4);
    measure_correction(Evaluation::u4_epsilon, U4::F3_at, U3::F3, s.th4, s.chi4);
    // IF97 in MPa and K: region 1 at 3 MPa/300 K, 2 at 1 MPa/573.15 K, 5 at
    // 0.5 MPa/1500 K, 3 at 650 K and 1/500 m3/kg.
    using namespace vaporcalc::if97;
    auto measure_ref = [&](Evaluation k, void (*f)(double&, const double&, const double&),
                           double a, double b) {
      double zero = 0.0;
      benchmark::DoNotOptimize(zero);
      c[static_cast<std::size_t>(k)] = cost_ns([&] {
        double out = 0.0;
        f(out, a, b);
        a = a + zero * out;
      });
      benchmark::DoNotOptimize(a);
    };
    measure_ref(Evaluation::if97_cp1, SUB_CPPT1N, 3.0, 300.0);
    measure_ref(Evaluation::if97_cp2, SUB_CPPT2N, 1.0, 573.15);
    measure_ref(Evaluation::if97_cp5, SUB_CPPT5N, 0.5, 1500.0);
    measure_ref(Evaluation::if97_p3, SUB_PVT3N, 1.0 / 500.0, 650.0);
    measure_ref(Evaluation::if97_cp3, SUB_CPVT3N, 1.0 / 500.0, 650.0);
    measure_ref(Evaluation::if97_psat, [](double& out, const double& t, const double&) {
      SUB_PSATTN(out, t);
    }, 300.0, 0.0);
    measure_ref(Evaluation::if97_b23, [](double& out, const double& t, const double&) {
      SUB_FB23(out, t);
    }, 650.0, 0.0);
    measure_ref(Evaluation::if97_v3_start, [](double& out, const double& p, const double& t) {
      std::int32_t sub = 0;
      REG3S(p, t, sub);
      SUB_VEST3(out, p, t, sub);
    }, 25.0, 650.0);
    return c;
  }();
  return costs;
}

template <class Call>
void report_steam_evaluations(benchmark::State& state, Call&& call) {
  // Counted from a new, empty context, as an entry-point call starts; an
  // entry point makes its own.
  report_evaluations<vaporcalc::Evaluation>(
      state, steam_costs(), vaporcalc::kEvaluationNames, [&] {
        if constexpr (std::is_invocable_v<Call&, vaporcalc::ifc67::CallContext&>) {
          vaporcalc::ifc67::CallContext ctx;
          call(ctx);
        } else {
          call();
        }
      });
}

}  // namespace bench

namespace bench {

// The measured cost of one evaluation of each kind, as counters (ns).
inline void BM_evaluation_costs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(steam_costs());
  const auto& costs = steam_costs();
  for (std::size_t k = 0; k < costs.size(); ++k) {
    state.counters[std::string(vaporcalc::kEvaluationNames[k])] = costs[k];
  }
}

}  // namespace bench
