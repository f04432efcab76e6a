// Sub-region 1: base equations, direct wrappers and inverse searches.
#include "ifc67/subregion1.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ifc67/saturation.hpp"
#include "subregion_checks.hpp"

namespace vaporcalc::ifc67::test {
namespace {

// Checks sub-region 1 forwards and backwards. A table holds the reduced and engineering results
// against fixed reference numbers, and each engineering wrapper is tied to its base equation. The
// search tests then compute a target with the forward equation at a known state and ask the
// inverse to return that state, so a round trip shows agreement between the two and the table
// anchors the forward side. Further tests cover equal bracket ends and targets outside the
// bracket.
class Subregion1Check : public ::testing::TestWithParam<CheckValue> {};
TEST_P(Subregion1Check, ReproducesPublishedValue) { expect_check_value(GetParam()); }

// The strings end up in the test names, so they must be unique in the table and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    IFC67, Subregion1Check,
    ::testing::Values(
        CheckValue{"theta_20C", [] { return th(20); }, 0.452881198826},
        CheckValue{"beta_1bar", [] { return be(1); }, 0.00452079566004},
        CheckValue{"theta_300C", [] { return th(300); }, 0.885447242391},
        CheckValue{"beta_100bar", [] { return be(100); }, 0.452079566004},
        CheckValue{"chi_20C_1bar", [] { return U1::F1(th(20), be(1)); }, 0.3159874235},
        CheckValue{"sigma_20C_1bar", [] { return U1::F2(th(20), be(1)); }, 2.735014734},
        CheckValue{"eps_20C_1bar", [] { return U1::F3(th(20), be(1)); }, 1.1972772},
        CheckValue{"v_20C_1bar", [] { return engineering(U1::F1_V, th(20), be(1)); },
                   0.001001680133},
        CheckValue{"s_20C_1bar", [] { return engineering(U1::F2_S, th(20), be(1)); }, 0.2962773477},
        CheckValue{"h_20C_1bar", [] { return engineering(U1::F3_H, th(20), be(1)); }, 83.95355616},
        CheckValue{"v_300C_100bar", [] { return engineering(U1::F1_V, th(300), be(100)); },
                   0.001397851683},
        CheckValue{"s_300C_100bar", [] { return engineering(U1::F2_S, th(300), be(100)); },
                   3.248778599},
        CheckValue{"h_300C_100bar", [] { return engineering(U1::F3_H, th(300), be(100)); },
                   1343.363585}),
    check_name);

TEST(Subregion1, DirectWrappersReturnReducedAndEngineeringValue) {
  expect_direct_wrapper(U1::F1, U1::F1_V, volume_from_chi, th(150), be(50));
  expect_direct_wrapper(U1::F2, U1::F2_S, entropy_from_sigma, th(150), be(50));
  expect_direct_wrapper(U1::F3, U1::F3_H, enthalpy_from_epsilon, th(150), be(50));
}

// Compressed-water states from 1 degC to 350 degC and from just above the
// saturation pressure to 800 bar.
TEST(Subregion1, PressureSearchReturnsThePressure) {
  const double beta_hi = kSchemeLimits.beta_hi;
  for (double t : {1.0, 50.0, 150.0, 250.0, 340.0, 350.0}) {
    for (double p : {1.0, 50.0, 180.0, 400.0, 800.0}) {
      // 350 degC takes the named constant, so the state lies exactly on the limit whatever th(350)
      // rounds to.
      const double theta = t == 350.0 ? kTheta350 : th(t);
      const double beta_k = beta_k_of(theta);
      // Drops states that are not compressed water: at 340 degC saturation is near 146 bar, so 1
      // and 50 bar are skipped and 180 bar stays.
      if (be(p) <= band_high(beta_k)) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      expect_round_trip(U1::F1_P, bar_from_beta, theta, U1::F1(theta, be(p)), beta_k, beta_hi,
                        be(p));
    }
  }
}

TEST(Subregion1, TemperatureSearchReturnsTheTemperature) {
  const double theta_lo = kSchemeLimits.theta_lo;
  for (double p : {0.5, 10.0, 100.0, 200.0, 500.0, 850.0}) {
    double theta_k = 1.0;
    double t_sat = 0.0;
    // From beta = 1 (about 221.2 bar) there is no saturation temperature and theta_k keeps 1.0. At
    // 200 bar beta is 0.904 and the call sets theta_k, but that lies above 350 degC, so the min
    // below ends the bracket at kTheta350.
    if (be(p) < 1.0) TK_AUS_P(be(p), theta_lo, 1.0, theta_k, t_sat);
    const double theta_end = std::min(theta_k, kTheta350);
    for (double t : {0.05, 5.0, 60.0, 120.0, 200.0, 280.0, 345.0}) {
      if (th(t) >= theta_end) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      expect_round_trip(U1::F3_T, celsius_from_theta, be(p), U1::F3(th(t), be(p)), theta_lo,
                        theta_end, th(t));
    }
  }
}

TEST(Subregion1, StartEqualToEndReturnsTheStart) {
  expect_start_equals_end(U1::F1_P, bar_from_beta, be(100));
  expect_start_equals_end(U1::F3_T, celsius_from_theta, th(100));
}

// Each target is computed just outside its bracket, at 310 degC against an end of 300 and at 600
// bar against an end of 500.
TEST(Subregion1, TargetBeyondTheEndGivesUp) {
  // Enthalpy above the value at the end of the temperature bracket.
  expect_gives_up_at_end(U1::F3_T, be(100), U1::F3(th(310), be(100)), kSchemeLimits.theta_lo,
                         th(300));
  // Volume below the value at the end of the pressure bracket.
  expect_gives_up_at_end(U1::F1_P, th(100), U1::F1(th(100), be(600)), be(10), be(500));
}

}  // namespace
}  // namespace vaporcalc::ifc67::test
