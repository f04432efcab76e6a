// The memo of a call keeps results under everything they depend on: an
// evaluation made with a memo that earlier evaluations have filled gives
// the bits of the same evaluation made with an empty one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "call_context_support.hpp"
#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/state_driver.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"
#include "ifc67/volume_search.hpp"

namespace vaporcalc::ifc67 {
namespace {

StateArgs request(std::int32_t task, double t, double p, double x, double v, double h) {
  StateArgs a{};
  a.task = task;
  a.t = t;
  a.p = p;
  a.x = x;
  a.v = v;
  a.h = h;
  return a;
}

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

std::vector<double> numbers(const StateArgs& a) {
  return {a.t,     a.p,     a.x,     a.v,     a.s,     a.h,     a.t_sat, a.p_sat,
          a.v_vap, a.v_liq, a.s_vap, a.s_liq, a.h_vap, a.h_liq};
}

void expect_same(const StateArgs& kept, const StateArgs& fresh) {
  const std::vector<double> k = numbers(kept);
  const std::vector<double> f = numbers(fresh);
  for (std::size_t i = 0; i < k.size(); ++i) {
    EXPECT_EQ(bits(k[i]), bits(f[i])) << "task " << kept.task << ", field " << i << ": " << k[i]
                                       << " against " << f[i];
  }
  EXPECT_EQ(kept.msg_de, fresh.msg_de) << "task " << kept.task;
  EXPECT_EQ(region_text_of(kept), region_text_of(fresh)) << "task " << kept.task;
  EXPECT_EQ(kept.wet, fresh.wet) << "task " << kept.task;
}

// Drives the request once with the filled memo and once with an empty one,
// expects the same bits and returns the result.
StateArgs drive_both(const StateArgs& given, CallContext& filled) {
  StateArgs kept = given;
  StateArgs from_empty = given;
  B_ZUSTAND(filled, kept);
  B_ZUSTAND(fresh(), from_empty);
  expect_same(kept, from_empty);
  return kept;
}

// Temperatures in neighbouring pairs one step of the last bit apart (a key
// that drops low bits joins them), in every temperature band; at each, the
// pressures of every band of the region scheme, so the same temperature
// comes back with other pressures and sub-regions (both sides of the
// saturation line at its saturation pressure), and the inverse tasks
// search from the results. One memo serves the whole sequence, so entries
// are also pushed out and taken again.
TEST(CallContext, FilledMemoGivesTheBitsOfAnEmptyOne) {
  std::vector<double> temperatures;
  for (double t : {20.0, 100.0, 179.88, 300.0, 350.0, 360.0, 372.0, 400.0, 500.0, 700.0}) {
    temperatures.push_back(t);
    temperatures.push_back(std::nextafter(t, 1000.0));
  }
  const double pressures[] = {0.5, 10.0, 100.0, 170.0, 200.0, 220.0, 250.0, 300.0, 600.0};
  CallContext filled;
  for (int pass = 0; pass < 2; ++pass) {
    for (double t : temperatures) {
      // The saturation pressure as well, for the two-phase bands.
      StateArgs sat = request(kTaskSatPressure, t, 0.0, 0.0, 0.0, 0.0);
      B_ZUSTAND(filled, sat);
      std::vector<double> at_t(std::begin(pressures), std::end(pressures));
      if (!has_message(sat.msg_de)) at_t.push_back(sat.p_sat);
      for (double p : at_t) {
        for (std::int32_t task : {kTaskPhase, kTaskVolume, kTaskEntropy, kTaskEnthalpy}) {
          const StateArgs kept = drive_both(request(task, t, p, 0.4, 0.0, 0.0), filled);
          if (task == kTaskVolume) {
            drive_both(request(kTaskPressureFromVolume, t, 0.0, 0.4, kept.v, 0.0), filled);
          }
          if (task == kTaskEnthalpy) {
            drive_both(request(kTaskTemperatureFromEnthalpy, 0.0, p, 0.4, 0.0, kept.h), filled);
          }
        }
      }
    }
  }
}

// Within one call the same temperature and pressure reach both volume
// searches of a two-phase band (sub-regions 3 and 4), a search over another
// bracket, and sub-region 2 at other pressures: each keeps its own result.
TEST(CallContext, EvaluationsAtOneStateKeepTheirOwnResults) {
  const ChiBracket narrow3 = {kChiBracket3.lo, 0.5 * (kChiBracket3.lo + kChiBracket3.hi)};
  CallContext filled;
  for (double t : {355.0, 360.0, 365.0, 372.0}) {
    for (double step : {0.0, 1.0, -1.0}) {
      const double theta = theta_from_celsius(t);
      double beta_k = 0.0;
      double p_sat = 0.0;
      PK_AUS_T(filled, theta, beta_k, p_sat);
      EXPECT_EQ(bits(beta_k), bits(beta_k_of(theta)));
      const double beta = beta_k * (1.0 + 1e-7 * step);
      using Wrapper = void (*)(CallContext&, const double&, const double&, double&, double&);
      auto both = [&](Wrapper routine, CallContext& ctx) {
        double reduced = 0.0;
        double value = 0.0;
        routine(ctx, theta, beta, reduced, value);
        return std::vector<double>{reduced, value};
      };
      // The sub-region 3 search over another bracket than its own.
      auto narrow = [&](CallContext& ctx) {
        double chi = 0.0;
        double v = 0.0;
        kept_volume_search(ctx, 3, theta, beta, narrow3.lo, narrow3.hi, chi, v, [&] {
          const U3::PressureTerms th = U3::pressure_terms(theta);
          return [th](double x) { return U3::F1_at(th, x); };
        });
        return std::vector<double>{chi, v};
      };
      for (int round = 0; round < 2; ++round) {
        const std::vector<double> kept_narrow = narrow(filled);
        const std::vector<double> fresh_narrow = narrow(fresh());
        EXPECT_EQ(bits(kept_narrow[0]), bits(fresh_narrow[0])) << t << " degC, step " << step;
        EXPECT_EQ(bits(kept_narrow[1]), bits(fresh_narrow[1])) << t << " degC, step " << step;
        for (Wrapper routine : {U3::F1_V, U4::F1_V, U2::F1_V, U2::F2_S, U2::F3_H, U3::F2_S,
                                U4::F3_H}) {
          const std::vector<double> kept = both(routine, filled);
          const std::vector<double> from_empty = both(routine, fresh());
          EXPECT_EQ(bits(kept[0]), bits(from_empty[0])) << t << " degC, step " << step;
          EXPECT_EQ(bits(kept[1]), bits(from_empty[1])) << t << " degC, step " << step;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vaporcalc::ifc67
