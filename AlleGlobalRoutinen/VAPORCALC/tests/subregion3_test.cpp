// Sub-region 3: base equations, wrappers with their volume searches and the
// nested temperature search.
#include "ifc67/subregion3.hpp"

#include <gtest/gtest.h>

#include "ifc67/saturation.hpp"
#include "subregion_checks.hpp"

namespace vaporcalc::ifc67::test {
namespace {

// Checks sub-region 3, whose base equations take theta and the reduced volume chi and yield the
// pressure, so that volume is what has to be searched for. Entropy and enthalpy at a given
// pressure first need chi from that search, and the temperature search in turn works on such
// enthalpies. The tests follow this order: pressure equation, volume search, the entropy and
// enthalpy built on it, then temperature. The last ones check what comes out when a target cannot
// be reached.
const double kChiLo = kChiBracket3.lo;
const double kChiHi = kChiBracket3.hi;
constexpr InverseWrapper kVolumeSearch = volume_search<U3::F1_V, kChiBracket3>;
// The second argument of this wrapper is chi, not beta, unlike the entropy and enthalpy wrappers.
constexpr DirectWrapper kPressure = pressure_equation<U3::F1_P>;

class Subregion3Check : public ::testing::TestWithParam<CheckValue> {};
TEST_P(Subregion3Check, ReproducesPublishedValue) { expect_check_value(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    IFC67, Subregion3Check,
    ::testing::Values(
        CheckValue{"theta_400C", [] { return th(400); }, 1.03993511509},
        CheckValue{"beta_300bar", [] { return be(300); }, 1.35623869801},
        CheckValue{"beta_105_2", [] { return U3::F1(1.05, 2.0); }, 1.149690888},
        CheckValue{"p_105_2", [] { return engineering(kPressure, 1.05, 2.0); }, 254.3116245},
        CheckValue{"sigma_105_2", [] { return U3::F2(1.05, 2.0); }, 48.21165703},
        CheckValue{"eps_105_2", [] { return U3::F3(1.05, 2.0); }, 37.60455027},
        CheckValue{"chi_400C_300bar",
                   [] { return searched(kVolumeSearch, th(400), be(300), kChiLo, kChiHi).x; },
                   0.892935716},
        CheckValue{"v_400C_300bar",
                   [] { return searched(kVolumeSearch, th(400), be(300), kChiLo, kChiHi).value; },
                   0.00283060622},
        CheckValue{"s_400C_300bar", [] { return engineering(U3::F2_S, th(400), be(300)); },
                   4.48962988},
        CheckValue{"h_400C_300bar", [] { return engineering(U3::F3_H, th(400), be(300)); },
                   2161.771254}),
    check_name);

TEST(Subregion3, PressureWrapperConvertsTheBaseEquation) {
  expect_direct_wrapper(U3::F1, kPressure, bar_from_beta, th(420), 1.5);
}

TEST(Subregion3, EntropyAndEnthalpyUseTheSearchedVolume) {
  const double theta = th(420);
  const double beta = be(400);
  const double chi = U3::chi_of(fresh(), theta, beta);
  // The search stops at a finite step, so its volume reproduces the pressure only approximately.
  EXPECT_NEAR(U3::F1(theta, chi), beta, 1e-4 * beta);
  double sigma = 0.0, s = 0.0, eps = 0.0, h = 0.0;
  U3::F2_S(fresh(), theta, beta, sigma, s);
  U3::F3_H(fresh(), theta, beta, eps, h);
  // Exact equality is intended: the wrapper has to arrive at the very same chi as the separate
  // chi_of call, bit for bit.
  EXPECT_EQ(sigma, U3::F2(theta, chi));
  EXPECT_EQ(s, entropy_from_sigma(sigma));
  EXPECT_EQ(eps, U3::F3(theta, chi));
  EXPECT_EQ(h, enthalpy_from_epsilon(eps));
}

// On the critical isotherm every (theta - 1) term vanishes.
TEST(Subregion3, CriticalIsothermKeepsOnlyTheVolumeTerms) {
  for (double chi : {0.5, 1.0, 2.0, 4.0}) {
    // The terms for nu = 0 and 1 are written out here, which is why the first two entries of c0
    // are zero and the loop starts at 2.
    double row0 = -0.017226042 + -4.311577033 / chi;
    const double c0[12] = {
        0,           0,           -7.77175039, 4.20460752,    -2.76807038,  2.10419707,
        -1.14649588, 0.223138085, 0.116250363, -0.0820900544, 0.0194129239, -0.00169470576};
    for (int nu = 2; nu <= 11; ++nu) row0 += (1 - nu) * c0[nu] * std::pow(chi, -nu);
    // These coefficients cancel almost completely, to about -7.8e-7, so every digit counts: at chi
    // = 4 the factor 6 * 1024 still turns the rest into about 0.0048, far above the tolerance.
    const double c6 = 0.05528935335 - 0.2336365955 + 0.369707142 - 0.259641547 + 0.06828087013;
    EXPECT_NEAR(U3::F1(1.0, chi), -row0 - 6.0 * std::pow(chi, 5) * c6, 1e-12) << chi;
  }
}

// Supercritical isotherms and the vapour side between 350 and 374.15 degC,
// all above the boundary line.
TEST(Subregion3, VolumeSearchReturnsTheVolume) {
  struct Point {
    double t;
    double v;
  };
  for (Point pt : {Point{375, 0.0016}, Point{375, 0.004}, Point{380, 0.0022}, Point{400, 0.0018},
                   Point{400, 0.0045}, Point{450, 0.0019}, Point{500, 0.0015}, Point{360, 0.0075},
                   Point{370, 0.0065}, Point{352, 0.0085}}) {
    const double theta = th(pt.t);
    const double chi = pt.v / kVcrit;
    const double target = U3::F1(theta, chi);
    // Guards the table itself: a point below the boundary line would belong to another sub-region,
    // and the test stops there.
    ASSERT_GE(target, beta_l_of(theta)) << pt.t << " " << pt.v;
    SCOPED_TRACE(testing::Message() << pt.t << " degC, " << pt.v << " m3/kg");
    expect_round_trip(kVolumeSearch, volume_from_chi, theta, target, kChiLo, kChiHi, chi);
  }
}

TEST(Subregion3, TemperatureSearchReturnsTheTemperature) {
  struct Point {
    double p;
    double t;
  };
  for (Point pt : {Point{180, 360}, Point{200, 368}, Point{250, 380}, Point{300, 400},
                   Point{500, 420}, Point{700, 450}, Point{850, 500}}) {
    const double beta = be(pt.p);
    double start = 1.0;
    double t_sat = 0.0;
    // 180 and 200 bar lie below beta = 1 and start at the saturation temperature; from 250 bar on
    // the bracket starts at the critical isotherm.
    if (beta < 1.0) TK_AUS_P(beta, kSchemeLimits.theta_lo, 1.0, start, t_sat);
    const double end = theta_l_of(beta);
    ASSERT_LT(start, th(pt.t));
    ASSERT_LT(th(pt.t), end);
    SCOPED_TRACE(testing::Message() << pt.t << " degC, " << pt.p << " bar");
    // U3::F3 expects chi, so the target enthalpy needs a volume search at the known temperature
    // first.
    expect_round_trip(U3::F3_T, celsius_from_theta, beta,
                      U3::F3(th(pt.t), U3::chi_of(fresh(), th(pt.t), beta)), start, end, th(pt.t));
  }
}

TEST(Subregion3, TemperatureSearchFromStartEqualToEndReturnsTheStart) {
  expect_start_equals_end(U3::F3_T, celsius_from_theta, 1.0);
}

// The first target belongs to chi = 0.025 / 0.00317, about 7.89, which is past kChiHi.
TEST(Subregion3, TargetBeyondTheEndGivesUp) {
  // Pressure below the value at the largest volume of the bracket.
  expect_gives_up_at_end(kVolumeSearch, th(400), U3::F1(th(400), 0.025 / kVcrit), kChiLo, kChiHi);
  // Enthalpy above the value at the end of the temperature bracket.
  const double beta = be(300);
  expect_gives_up_at_end(U3::F3_T, beta, U3::F3(th(430), U3::chi_of(fresh(), th(430), beta)), 1.0,
                         th(410));
}

// A state whose volume lies beyond the bracket: the inner search gives up
// with chi at the end, and the entropy is still written, at that volume.
TEST(Subregion3, EntropyBeyondTheVolumeBracketUsesTheEnd) {
  const double theta = th(400);
  const double beta = U3::F1(theta, 0.025 / kVcrit);
  // The tolerance is relative because chi may miss the end by rounding.
  EXPECT_NEAR(U3::chi_of(fresh(), theta, beta), kChiHi, 1e-12 * kChiHi);
  // The marker values make an output that was never written fail the comparisons below.
  double sigma = kUntouched;
  double s = kUntouched;
  U3::F2_S(fresh(), theta, beta, sigma, s);
  EXPECT_EQ(sigma, U3::F2(theta, U3::chi_of(fresh(), theta, beta)));
  EXPECT_EQ(s, entropy_from_sigma(sigma));
}

}  // namespace
}  // namespace vaporcalc::ifc67::test
