// Saturation line, boundary line and the saturation-temperature search.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include "case_name.hpp"

#include <cmath>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"

namespace vaporcalc::ifc67 {
namespace {

// A reduced temperature of 1 is the critical point. The line must give exactly 1 there, and the
// pressure in bar must then agree with 221.2 to within a few units in the last place.
TEST(SaturationLine, CriticalPointIsExactlyOne) {
  double beta_k = 0.0;
  BETAK_AUS_THETA(1.0, beta_k);
  EXPECT_EQ(beta_k, 1.0);
  double p_sat = 0.0;
  PK_AUS_T(fresh(), 1.0, beta_k, p_sat);
  EXPECT_DOUBLE_EQ(p_sat, 221.2);
}

struct SaturationCase {
  double t_celsius;
  double p_sat_bar;
  // Relative to the expected pressure: 1e-3 at 10 bar allows 0.01 bar, while 1e-12 at the critical
  // point leaves room for rounding only.
  double rel_tol;
};

class SaturationPressure : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(SaturationPressure, MatchesSteamTables) {
  const SaturationCase c = GetParam();
  double beta_k = 0.0;
  double p_sat = 0.0;
  PK_AUS_T(fresh(), theta_from_celsius(c.t_celsius), beta_k, p_sat);
  EXPECT_NEAR(p_sat, c.p_sat_bar, c.p_sat_bar * c.rel_tol) << c.t_celsius << " degC";
}

// Published IFC-67 saturation pressures.
INSTANTIATE_TEST_SUITE_P(IFC67, SaturationPressure,
                         ::testing::Values(SaturationCase{0.01, 611.2444e-5, 1e-6},
                                           SaturationCase{100.0, 1.01325, 2e-4},
                                           SaturationCase{179.88, 10.0, 1e-3},
                                           SaturationCase{350.0, 165.35, 1e-4},
                                           SaturationCase{374.15, 221.2, 1e-12}),
    [](const ::testing::TestParamInfo<SaturationPressure::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t_celsius, "C");
    });

TEST(SaturationLine, TriplePointReducedPressure) {
  // Ties the constant to the formula; the next check ties both to a literal, so they cannot drift
  // together. 611.2444e-5 bar / 221.2 bar gives 2.7633e-5.
  EXPECT_NEAR(beta_k_of(theta_from_celsius(0.01)), kBetaTriple, 1e-13);
  EXPECT_NEAR(beta_k_of(theta_from_celsius(0.01)), 2.7633e-5, 1e-9);
}

TEST(BoundaryLine, StartsOnTheSaturationLineAt350C) {
  double beta_k = 0.0;
  double beta_l = 0.0;
  BETAK_AUS_THETA(kTheta350, beta_k);
  BETAL_AUS_THETA(kTheta350, beta_l);
  // The two lines have to meet here, or the bands on either side of 350 degC would not join. The
  // allowed gap of 2e-9 is about 4.4e-7 bar.
  EXPECT_NEAR(beta_k, beta_l, 2e-9);
  EXPECT_NEAR(beta_k, kBetaK350, 1e-9);
}

TEST(BoundaryLine, ReachesOneThousandBarAt590C) {
  double beta_l = 0.0;
  BETAL_AUS_THETA(kTheta590, beta_l);
  EXPECT_NEAR(beta_l, 4.5208, 1e-4);
  // 4.5208 times 221.2 bar is 1000.0 bar.
  EXPECT_NEAR(bar_from_beta(beta_l), 1000.0, 0.01);
}

TEST(BoundaryLine, InverseAndSlope) {
  for (double theta = kTheta350; theta <= kTheta590; theta += 0.01) {
    double beta_l = 0.0;
    double back = 0.0;
    BETAL_AUS_THETA(theta, beta_l);
    THETAL_AUS_BETA(beta_l, back);
    EXPECT_NEAR(back, theta, 1e-12) << theta;
    double slope = 0.0;
    BETALS_AUS_THETA(theta, slope);
    const double h = 1e-6;
    // A central difference serves as an independent slope. At the first theta it evaluates the
    // line slightly below kTheta350, so the formula must accept arguments just outside the range.
    EXPECT_NEAR(slope, (beta_l_of(theta + h) - beta_l_of(theta - h)) / (2 * h), 1e-6);
  }
}

TEST(SaturationTemperature, AtmosphericPressureIs100C) {
  double theta_k = 0.0;
  // Starts at a value that no expected result comes near, so a search that returns without writing
  // fails the test.
  double t_sat = -1.0;
  TK_AUS_P(beta_from_bar(1.01325), kSchemeLimits.theta_lo, 1.0, theta_k, t_sat);
  EXPECT_NEAR(t_sat, 100.0, 5e-3);
}

TEST(SaturationTemperature, RoundTripsTheSaturationLine) {
  for (double t : {1.0, 20.0, 99.6, 179.88, 250.0, 300.0, 350.0, 370.0, 374.0}) {
    double theta_k = 0.0;
    double t_sat = -1.0;
    TK_AUS_P(beta_k_of(theta_from_celsius(t)), kSchemeLimits.theta_lo, 1.0, theta_k, t_sat);
    // The tolerance scales with absolute temperature: at 20 degC it is 2e-4 * 293.15, about 0.06
    // K, and at 374 degC about 0.13 K.
    EXPECT_NEAR(t_sat, t, 2e-4 * (t + 273.15)) << t;
  }
}

TEST(SaturationTemperature, CriticalPressureNeverPassesTheEnd) {
  double theta_k = 0.0;
  double t_sat = -1.0;
  TK_AUS_P(1.0, kSchemeLimits.theta_lo, 1.0, theta_k, t_sat);
  // The bound has no tolerance, since the search must not return a temperature beyond its upper
  // end. The lower bound of 1e-6 corresponds to about 0.0006 K.
  EXPECT_LE(theta_k, 1.0);
  EXPECT_GT(theta_k, 1.0 - 1e-6);
  EXPECT_LE(t_sat, 374.15 + 1e-9);
}

}  // namespace
}  // namespace vaporcalc::ifc67
