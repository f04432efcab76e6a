// Sub-region 2: base equations, direct wrappers and inverse searches.
#include "ifc67/subregion2.hpp"

#include <gtest/gtest.h>

#include "ifc67/saturation.hpp"
#include "subregion_checks.hpp"

namespace vaporcalc::ifc67::test {
namespace {

// Checks sub-region 2, with reference values first and then the engineering wrappers and both
// inverse searches. The round trips take their target from the forward equation, and the bracket
// handed to the search follows the borders of the sub-region: beta_end_at supplies the upper
// pressure end, while the temperature test works out its lower end from the pressure. Points
// outside or very near those borders are skipped, so the searches are asked only for states inside
// the bracket.
class Subregion2Check : public ::testing::TestWithParam<CheckValue> {};
TEST_P(Subregion2Check, ReproducesPublishedValue) { expect_check_value(GetParam()); }

// The reduced functions take fresh() as an extra first argument, whereas the engineering wrappers
// go through the engineering helper with theta and beta alone.
INSTANTIATE_TEST_SUITE_P(
    IFC67, Subregion2Check,
    ::testing::Values(
        CheckValue{"beta_10bar", [] { return be(10); }, 0.0452079566004},
        CheckValue{"theta_500C", [] { return th(500); }, 1.1944229878},
        CheckValue{"chi_300C_10bar", [] { return U2::F1(fresh(), th(300), be(10)); }, 81.38041334},
        CheckValue{"sigma_300C_10bar", [] { return U2::F2(fresh(), th(300), be(10)); }, 65.77408756},
        CheckValue{"eps_300C_10bar", [] { return U2::F3(fresh(), th(300), be(10)); }, 43.52717837},
        CheckValue{"v_300C_10bar", [] { return engineering(U2::F1_V, th(300), be(10)); },
                   0.2579759103},
        CheckValue{"s_300C_10bar", [] { return engineering(U2::F2_S, th(300), be(10)); },
                   7.12514341},
        CheckValue{"h_300C_10bar", [] { return engineering(U2::F3_H, th(300), be(10)); },
                   3052.143158},
        CheckValue{"v_500C_100bar", [] { return engineering(U2::F1_V, th(500), be(100)); },
                   0.03275978144},
        CheckValue{"s_500C_100bar", [] { return engineering(U2::F2_S, th(500), be(100)); },
                   6.599444626},
        CheckValue{"h_500C_100bar", [] { return engineering(U2::F3_H, th(500), be(100)); },
                   3374.598242}),
    check_name);

// The lambdas bind that extra argument, which gives the base equations the two-argument form that
// the helper accepts.
TEST(Subregion2, DirectWrappersReturnReducedAndEngineeringValue) {
  expect_direct_wrapper([](double t, double b) { return U2::F1(fresh(), t, b); }, U2::F1_V,
                        volume_from_chi, th(450), be(40));
  expect_direct_wrapper([](double t, double b) { return U2::F2(fresh(), t, b); }, U2::F2_S,
                        entropy_from_sigma, th(450), be(40));
  expect_direct_wrapper([](double t, double b) { return U2::F3(fresh(), t, b); }, U2::F3_H,
                        enthalpy_from_epsilon, th(450), be(40));
}

// Upper end of the pressure bracket of sub-region 2 at theta, as the region
// scheme uses it: the saturation line up to 350 degC, the boundary line up
// to 590 degC, the highest pressure above.
double beta_end_at(double theta) {
  // The limits are inclusive and tested in ascending order, so exactly 350 degC still uses the
  // saturation line. Of the temperatures tested below, 349 takes this branch, 380 and 500 the
  // boundary line, and 650 and 790 the fixed maximum.
  if (theta <= kTheta350) return beta_k_of(theta);
  if (theta <= kTheta590) return beta_l_of(theta);
  return kSchemeLimits.beta_hi;
}

TEST(Subregion2, PressureSearchReturnsThePressure) {
  const double beta_lo = kSchemeLimits.beta_lo;
  for (double t : {5.0, 60.0, 150.0, 300.0, 349.0, 380.0, 500.0, 650.0, 790.0}) {
    const double end = beta_end_at(th(t));
    for (double p : {0.01, 1.0, 10.0, 60.0, 150.0, 300.0, 600.0, 850.0}) {
      // The factor keeps the expected result clear of the bracket end. At 300 degC, with
      // saturation near 86 bar, 60 bar is the highest pressure kept.
      if (be(p) >= end * 0.999) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      expect_round_trip(U2::F1_P, bar_from_beta, th(t), U2::F1(fresh(), th(t), be(p)), beta_lo, end, be(p));
    }
  }
}

TEST(Subregion2, TemperatureSearchReturnsTheTemperature) {
  const SchemeLimits lim = kSchemeLimits;
  for (double p : {0.01, 1.0, 10.0, 100.0, 200.0, 400.0, 800.0}) {
    // Lower end: the saturation temperature below 165.35 bar, the boundary
    // line temperature above it.
    double start = lim.theta_lo;
    double t_sat = 0.0;
    // The call writes the saturation temperature into start. 100 bar (beta 0.452) comes this way,
    // 200 bar (beta 0.904) goes to the boundary line.
    if (be(p) <= kBetaK350) {
      TK_AUS_P(be(p), lim.theta_lo, 1.0, start, t_sat);
    } else {
      start = theta_l_of(be(p));
    }
    for (double t : {10.0, 100.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0, 790.0}) {
      // The margin is relative to the reduced absolute temperature, so near theta = 1 it amounts
      // to about 0.65 degC.
      if (th(t) <= start * 1.001) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      expect_round_trip(U2::F3_T, celsius_from_theta, be(p), U2::F3(fresh(), th(t), be(p)), start,
                        lim.theta_hi, th(t));
    }
  }
}

TEST(Subregion2, StartEqualToEndReturnsTheStart) {
  expect_start_equals_end(U2::F1_P, bar_from_beta, be(10));
  expect_start_equals_end(U2::F3_T, celsius_from_theta, th(400));
}

// Volume falls as pressure rises, so the volume at 20 bar is smaller than any in a bracket that
// stops at 10 bar.
TEST(Subregion2, TargetBeyondTheEndGivesUp) {
  // Volume below the value at the end of the pressure bracket.
  expect_gives_up_at_end(U2::F1_P, th(300), U2::F1(fresh(), th(300), be(20)), kSchemeLimits.beta_lo,
                         be(10));
  // Enthalpy above the value at the end of the temperature bracket.
  expect_gives_up_at_end(U2::F3_T, be(10), U2::F3(fresh(), th(600), be(10)), th(200), th(500));
}

}  // namespace
}  // namespace vaporcalc::ifc67::test
