// IF97 region 3 from pressure and temperature: sub-region choice, start
// pair, root search, volume cache and the verification states.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "if97/constants.hpp"
#include "if97/region3.hpp"
#include "if97/region3_start_volume.hpp"

namespace vaporcalc::if97 {
namespace {

// Published nine-digit values, held to half a unit of the ninth digit.
constexpr double kNineDigits = 6e-9;

struct Region3Case {
  double T;    // K
  double rho;  // kg/m3
  double p;    // MPa
  double cp;   // kJ/(kg K)
};

class Region3FromVolume : public ::testing::TestWithParam<Region3Case> {};

TEST_P(Region3FromVolume, ReproducesVerificationValues) {
  const Region3Case c = GetParam();
  const double v = 1.0 / c.rho;
  double p = 0.0;
  double cp = 0.0;
  SUB_PVT3N(p, v, c.T);
  SUB_CPVT3N(cp, v, c.T);
  EXPECT_NEAR(p, c.p, c.p * kNineDigits) << c.T << " K, " << c.rho << " kg/m3";
  EXPECT_NEAR(cp, c.cp, c.cp * kNineDigits) << c.T << " K, " << c.rho << " kg/m3";
}

INSTANTIATE_TEST_SUITE_P(Verification, Region3FromVolume,
                         ::testing::Values(Region3Case{650.0, 500.0, 25.5837018, 13.8935717},
                                           Region3Case{650.0, 200.0, 22.2930643, 44.6579342},
                                           Region3Case{750.0, 500.0, 78.3095639, 6.34165359}),
    [](const ::testing::TestParamInfo<Region3FromVolume::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("T", c.T, "K_rho", c.rho);
    });

TEST(Region3FromVolume, NoVolumeGivesNoHeatCapacity) {
  for (double v : {0.0, -0.002, std::nan(""), double(INFINITY)}) {
    double cp = -1.0;
    SUB_CPVT3N(cp, v, 650.0);
    EXPECT_EQ(cp, 0.0) << v;
  }
}

// A ten-billionth of a kelvin below the critical temperature, just below the
// critical pressure, the density search can end where the pressure falls
// with the density (the near-critical isotherm is not monotonic there); the
// equation then gives a negative cp of about -5.6e11, which is no heat
// capacity. Found by fuzzing B_CP1 with 220.6399999999992 bar, 373.9459999996263 degC.
TEST(Region3FromVolume, NoHeatCapacityWhereThePressureFallsWithTheDensity) {
  const double p = 220.6399999999992 * 0.1;
  const double T = 373.9459999996263 + 273.15;
  double v = 0.0;
  SUB_VPT3N(v, p, T);
  double cp = -1.0;
  SUB_CPVT3N(cp, v, T);
  EXPECT_TRUE(cp == 0.0 || (std::isfinite(cp) && cp > 0.0)) << cp << " at v = " << v;
}

struct Region3State {
  double p;    // MPa
  double T;    // K
  double v;    // m3/kg of the published state
  double v_tol;
  double cp;   // published
  double cp_rel_tol;
};

class Region3FromPressure : public ::testing::TestWithParam<Region3State> {};

// The nine-digit pressures do not pin the density to nine digits: through
// (p, T) the states give cp = 13.8935718, 44.6579373 and 6.34165360.
TEST_P(Region3FromPressure, ReproducesVerificationStates) {
  const Region3State c = GetParam();
  double v = 0.0;
  SUB_VPT3N(v, c.p, c.T);
  EXPECT_NEAR(v, c.v, c.v_tol) << c.p << " MPa, " << c.T << " K";
  double cp = 0.0;
  SUB_CPVT3N(cp, v, c.T);
  EXPECT_NEAR(cp, c.cp, c.cp * c.cp_rel_tol) << c.p << " MPa, " << c.T << " K";
}

INSTANTIATE_TEST_SUITE_P(
    Verification, Region3FromPressure,
    ::testing::Values(Region3State{25.5837018, 650.0, 0.002, 1e-11, 13.8935717, 1e-8},
                      Region3State{22.2930643, 650.0, 0.005, 1e-9, 44.6579342, 1e-7},
                      Region3State{78.3095639, 750.0, 0.002, 1e-11, 6.34165359, 1e-8}),
    [](const ::testing::TestParamInfo<Region3FromPressure::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.p, "MPa_T", c.T, "K");
    });

struct SubRegionCase {
  double p;
  double T;
  std::int32_t sub;
};

TEST(Region3SubRegion, ChoosesByPressureSaturationAndTheCriticalLine) {
  const SubRegionCase cases[] = {
      {20.0, 630.0, 1}, {20.0, 640.0, 4},  // Tsat(20 MPa) is about 638.9 K
      {23.0, 640.0, 1}, {23.0, 660.0, 3}, {23.5, 648.0, 2}, {25.58, 650.0, 5},
      {35.0, 700.0, 6}, {50.0, 700.0, 7}, {40.0, 700.0, 5}, {40.000001, 700.0, 7},
      {24.0, 700.0, 3}, {24.000001, 700.0, 6}, {kPc, 647.0, 1}, {kPc, kTc, 4},
      {23.0, kTc, 1},
  };
  for (const SubRegionCase& c : cases) {
    std::int32_t sub = 0;
    REG3S(c.p, c.T, sub);
    EXPECT_EQ(sub, c.sub) << c.p << " MPa, " << c.T << " K";
  }
}

TEST(Region3SubRegion, TheLineThroughTheCriticalPointBelongsToTheVapourSide) {
  const double T = 650.0;
  const double p_line = (T - kTc) / 3.727888 + kPc;
  std::int32_t sub = 0;
  REG3S(p_line, T, sub);
  EXPECT_EQ(sub, 3);
  REG3S(std::nextafter(p_line, 100.0), T, sub);
  EXPECT_EQ(sub, 2);
}

TEST(Region3StartPair, NeverStraddlesTheCriticalDensity) {
  double x1 = 0.0;
  double x2 = 0.0;
  region3_start_pair(kRhoc, x1, x2);
  EXPECT_EQ(x1, 0.999 * kRhoc);
  EXPECT_EQ(x2, kRhoc);
  region3_start_pair(321.9, x1, x2);  // vapour side, upper end cut
  EXPECT_EQ(x1, 0.999 * 321.9);
  EXPECT_EQ(x2, kRhoc);
  region3_start_pair(322.1, x1, x2);  // liquid side, lower end cut
  EXPECT_EQ(x1, kRhoc);
  EXPECT_EQ(x2, 1.001 * 322.1);
  region3_start_pair(500.0, x1, x2);
  EXPECT_EQ(x1, 0.999 * 500.0);
  EXPECT_EQ(x2, 1.001 * 500.0);
}

// A function that records where it is evaluated.
std::vector<double> g_abscissae;
double sqrt_minus_tenth(const double& x, const double& /*T*/, const double& /*p*/) {
  g_abscissae.push_back(x);
  return std::sqrt(x) - 0.1;
}
double constant(const double& x, const double& /*T*/, const double& /*p*/) {
  g_abscissae.push_back(x);
  return 1.0;
}
double not_a_number(const double& x, const double& /*T*/, const double& /*p*/) {
  g_abscissae.push_back(x);
  return NAN;
}

TEST(Region3RootSearch, NegativeSecantEstimateIsReplacedByTheMidpoint) {
  // From (1, 0.9) and (2, 1.314...) the secant points to x = -1.17.
  g_abscissae.clear();
  double x = 0.0;
  std::int32_t ierr = -1;
  WNPT3(1.0, 2.0, sqrt_minus_tenth, 0.0, 0.0, 1e-6, x, ierr);
  ASSERT_GE(g_abscissae.size(), 3u);
  EXPECT_EQ(g_abscissae[2], 1.5);
  for (double a : g_abscissae) EXPECT_GT(a, 0.0);
}

TEST(Region3RootSearch, FlatOrUndefinedFunctionFailsAtOnce) {
  for (RootFunction f : {constant, not_a_number}) {
    g_abscissae.clear();
    double x = -1.0;
    std::int32_t ierr = 0;
    WNPT3(1.0, 2.0, f, 0.0, 0.0, 1e-6, x, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(g_abscissae.size(), 2u);
  }
}

// Polynomials c0 + c1 x + c2 x^2 + c3 x^3 (Horner form, exact in IEEE
// arithmetic on every platform) that lead the search through each of its
// branches. The counts and roots were worked out step by step from the
// search as written: secant step, midpoint for a negative estimate, the
// absolute values of two negative products, and the extra point of each
// kind (extrapolated, midpoint, kept) with and without its fall-back to the
// midpoint. A change of any branch changes the number of evaluations or the
// last bits of the result, and in region 3 with it the last bits of cp.
struct SearchPath {
  std::array<double, 4> c;
  double x1, x2;
  int evaluations;
  double x;
  std::int32_t ierr;
};
const SearchPath* g_path = nullptr;
int g_evaluations = 0;
double polynomial(const double& x, const double& /*T*/, const double& /*p*/) {
  ++g_evaluations;
  const auto& c = g_path->c;
  return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

TEST(Region3RootSearch, FollowsEveryBranchOfTheSearchAsWritten) {
  const SearchPath paths[] = {
      // both products negative, extrapolation with and without fall-back
      {{3.0, 2.0, -2.0, 0.0}, 0.5, 1.0, 12, 1.8228756555322951, 0},
      // midpoint estimates, then an extra point at the midpoint
      {{3.0, -2.0, 2.0, -0.5}, 0.5, 2.5, 23, 3.3402508301290972, 0},
      // the secant hits the root exactly; the extra point falls back to the
      // midpoint every pass and the search halves its way back to the root
      {{-2.0, 0.5, 0.0, 0.0}, 1.0, 2.0, 62, 4.0, 0},
      // the better end kept as the extra point
      {{-1.0, 1.5, 2.0, -1.0}, 0.5, 2.5, 9, 2.446092939414878, 0},
      // no root: the kept end falls back to the midpoint, and the search
      // settles on the minimum (1.5 at x = 1), where two equal values fail
      {{3.0, -2.0, -0.5, 1.0}, 0.5, 1.5, 21, 0.9999999888241291, 1},
      // the root is negative: midpoints until the step is below tolerance
      {{1.5, 2.0, 0.0, 0.0}, 3.0, 5.0, 21, 3.0000019073486328, 0},
  };
  for (const SearchPath& path : paths) {
    g_path = &path;
    g_evaluations = 0;
    double x = -1.0;
    std::int32_t ierr = -1;
    WNPT3(path.x1, path.x2, polynomial, 0.0, 0.0, 1e-6, x, ierr);
    EXPECT_EQ(g_evaluations, path.evaluations) << path.x1 << ", " << path.x2;
    EXPECT_EQ(x, path.x) << path.x1 << ", " << path.x2;
    EXPECT_EQ(ierr, path.ierr) << path.x1 << ", " << path.x2;
  }
}

TEST(Region3RootSearch, FailedDensitySearchGivesDensityZero) {
  double rho = -1.0;
  SUB_DITER3(rho, 25.0, 650.0, NAN, 1e-6);
  EXPECT_EQ(rho, 0.0);
}

TEST(Region3RootSearch, ConvergesInAFewEvaluationsFromTheStartVolume) {
  // The residual counts its own calls through a wrapper.
  static int calls = 0;
  auto counted = [](const double& rho, const double& T, const double& p) {
    ++calls;
    return SUB_NULLP3N(rho, T, p);
  };
  for (const auto& [p, T] : {std::pair{25.5837018, 650.0}, std::pair{78.3095639, 750.0},
                             std::pair{30.0, 700.0}, std::pair{18.0, 630.0}}) {
    std::int32_t sub = 0;
    REG3S(p, T, sub);
    double v0 = 0.0;
    SUB_VEST3(v0, p, T, sub);
    double x1 = 0.0;
    double x2 = 0.0;
    region3_start_pair(1.0 / v0, x1, x2);
    calls = 0;
    double rho = 0.0;
    std::int32_t ierr = 1;
    WNPT3(x1, x2, counted, p, T, 1e-6, rho, ierr);
    EXPECT_EQ(ierr, 0) << p << " MPa, " << T << " K";
    EXPECT_LE(calls, 8) << p << " MPa, " << T << " K";
    EXPECT_NEAR(SUB_NULLP3N(rho, T, p), 0.0, 1e-6 * p) << p << " MPa, " << T << " K";
  }
}

TEST(Region3VolumeCache, ReturnsTheLastVolumeWithinOneMillionthAndFollowsEachCall) {
  const double p = 30.0;
  const double T = 700.0;
  double first = 0.0;
  SUB_VPT3N(first, p, T);
  double v = 0.0;
  SUB_VPT3N(v, p + 6e-7, T);  // hit; the cache now holds p + 6e-7
  EXPECT_EQ(v, first);
  SUB_VPT3N(v, p + 1.2e-6, T + 6e-7);  // 6e-7 from the last call: hit again
  EXPECT_EQ(v, first);
  double fresh = 0.0;
  SUB_VPT3N(fresh, p + 3e-6, T);  // a miss computes anew
  EXPECT_NE(fresh, first);
  EXPECT_NEAR(fresh, first, 1e-6 * first);
}

}  // namespace
}  // namespace vaporcalc::if97
