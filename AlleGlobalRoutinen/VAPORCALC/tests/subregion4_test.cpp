// Sub-region 4: base equations with the correction to sub-region 3, the
// volume search inside the entropy and enthalpy, and the inverse searches.
#include "ifc67/subregion4.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ifc67/saturation.hpp"
#include "ifc67/subregion3.hpp"
#include "subregion_checks.hpp"

namespace vaporcalc::ifc67::test {
namespace {

const double kChiLo = kChiBracket4.lo;
const double kChiHi = kChiBracket4.hi;
constexpr InverseWrapper kVolumeSearch = volume_search<U4::F1_V, kChiBracket4>;
constexpr DirectWrapper kPressure = pressure_equation<U4::F1_P>;

class Subregion4Check : public ::testing::TestWithParam<CheckValue> {};
TEST_P(Subregion4Check, ReproducesPublishedValue) { expect_check_value(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    IFC67, Subregion4Check,
    ::testing::Values(
        CheckValue{"theta_360C", [] { return th(360); }, 0.978139966013},
        CheckValue{"beta_200bar", [] { return be(200); }, 0.904159132007},
        CheckValue{"beta_097_06", [] { return U4::F1(0.97, 0.6); }, 0.7177622841},
        CheckValue{"p_097_06", [] { return engineering(kPressure, 0.97, 0.6); }, 158.7690172},
        CheckValue{"chi_360C_200bar",
                   [] { return searched(kVolumeSearch, th(360), be(200), kChiLo, kChiHi).x; },
                   0.576302082},
        CheckValue{"v_360C_200bar",
                   [] { return searched(kVolumeSearch, th(360), be(200), kChiLo, kChiHi).value; },
                   0.0018268776},
        CheckValue{"s_360C_200bar", [] { return engineering(U4::F2_S, th(360), be(200)); },
                   3.883470566},
        CheckValue{"h_360C_200bar", [] { return engineering(U4::F3_H, th(360), be(200)); },
                   1742.861087}),
    check_name);

TEST(Subregion4, CriticalIsothermEqualsSubregion3) {
  for (double chi : {0.42, 0.5, 0.6, 0.8, 1.0}) {
    EXPECT_EQ(U4::F1(1.0, chi), U3::F1(1.0, chi)) << chi;
  }
}

TEST(Subregion4, CorrectionTakesFullWeightAt350C) {
  // At theta350 (y = 1) the pressure of sub-region 4 differs from that of
  // sub-region 3 by the full correction sum.
  const double chi = 0.5;
  const double d[3][5] = {{-1.717616747, 3.526389875, -2.690899373, 0.9070982605, -0.1138791156},
                          {1.301023613, -2.642777743, 1.996765362, -0.6661557013, 0.08270860589},
                          {0.0003426663535, -0.001236521258, 0.001155018309, 0, 0}};
  double corr = 0.0;
  for (int mu = 0; mu < 2; ++mu) {
    for (int nu = 0; nu <= 4; ++nu) corr += nu * d[mu][nu] * std::pow(chi, -nu - 1);
  }
  for (int nu = 0; nu <= 2; ++nu) corr -= nu * d[2][nu] * std::pow(chi, nu - 1);
  EXPECT_NEAR(U4::F1(kTheta350, chi) - U3::F1(kTheta350, chi), corr, 1e-9);
}

TEST(Subregion4, EngineeringWrappersConvertTheBaseEquations) {
  expect_direct_wrapper(U4::F1, kPressure, bar_from_beta, th(365), 0.55);
  expect_direct_wrapper([](double t, double b) { return U4::F2(fresh(), t, b); }, U4::F2_S, entropy_from_sigma, th(365), be(300));
  expect_direct_wrapper([](double t, double b) { return U4::F3(fresh(), t, b); }, U4::F3_H, enthalpy_from_epsilon, th(365), be(300));
}

// Liquid states between 350 degC and the critical temperature, above the
// saturation band, on the small-volume side of the isotherm's minimum.
TEST(Subregion4, VolumeSearchReturnsTheVolume) {
  for (double t : {350.0, 355.0, 362.0, 370.0, 374.0}) {
    const double theta = t == 350.0 ? kTheta350 : th(t);
    for (double v : {0.00135, 0.0015, 0.0017, 0.0019, 0.0022}) {
      const double chi = v / kVcrit;
      const double target = U4::F1(theta, chi);
      if (target <= band_high(beta_k_of(theta)) || target > kSchemeLimits.beta_hi) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << v << " m3/kg");
      expect_round_trip(kVolumeSearch, volume_from_chi, theta, target, kChiLo, kChiHi, chi);
    }
  }
}

TEST(Subregion4, TemperatureSearchReturnsTheTemperature) {
  const double theta_lo = kSchemeLimits.theta_lo;
  for (double p : {170.0, 200.0, 221.0, 300.0, 500.0, 800.0}) {
    const double beta = be(p);
    double end = 1.0;
    double t_sat = 0.0;
    if (beta < 1.0) TK_AUS_P(beta, theta_lo, 1.0, end, t_sat);
    for (double t : {351.0, 356.0, 362.0, 368.0, 373.0}) {
      if (th(t) >= end) continue;
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      expect_round_trip(U4::F3_T, celsius_from_theta, beta, U4::F3(fresh(), th(t), beta), kTheta350, end,
                        th(t));
    }
  }
}

TEST(Subregion4, TemperatureSearchFromStartEqualToEndReturnsTheStart) {
  expect_start_equals_end(U4::F3_T, celsius_from_theta, kTheta350);
}

TEST(Subregion4, TargetBeyondTheEndGivesUp) {
  // A pressure below the isotherm's minimum inside the bracket (about 173 bar
  // at 360 degC) has no solution on the way to the end.
  expect_gives_up_at_end(kVolumeSearch, th(360), be(150), kChiLo, kChiHi);
  // Enthalpy above the value at the end of the temperature bracket.
  expect_gives_up_at_end(U4::F3_T, be(300), U4::F3(fresh(), th(372), be(300)), kTheta350, th(365));
}

}  // namespace
}  // namespace vaporcalc::ifc67::test
