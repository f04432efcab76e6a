// The exact isentropic exponent of IFC-67 (ifc67_exact_exponent.hpp) as a
// reference for KAPPA: first the reference itself (its first derivatives
// are the library's volume, pressure and entropy; its second derivatives
// are the differences of its first ones), then the finite difference of
// B_ISEX against it for single-phase states, next to the saturation line
// included.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include "case_name.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ifc67/constants.hpp"
#include "ifc67/range_checks.hpp"
#include "ifc67/state_driver.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"
#include "ifc67_exact_exponent.hpp"
#include "relief/isentropic_exponent.hpp"

namespace vaporcalc {
namespace {

using ifc67_exact::Derivs;

Derivs fundamental(int n, double th, double y) {
  switch (n) {
    case 1: return ifc67_exact::zeta1(th, y);
    case 2: return ifc67_exact::zeta2(th, y);
    case 3: return ifc67_exact::psi3(th, y);
    default: return ifc67_exact::psi4(th, y);
  }
}

// States of each sub-region in its own variables: (theta, beta) for 1 and
// 2, (theta, chi) for 3 and 4.
struct ReducedState {
  int n;
  double th;
  double y;
};

const ReducedState kReducedStates[] = {
    {1, 0.452881198826, 0.00452079566004},  // 20 degC, 1 bar
    {1, 0.885447242391, 0.452079566004},    // 300 degC, 100 bar
    {1, 0.43, 3.5},                         // 5 degC, 775 bar
    {2, 0.885447242391, 0.0452079566004},   // 300 degC, 10 bar
    {2, 1.1944229878, 0.452079566004},      // 500 degC, 100 bar
    {2, 0.44, 2.8e-4},                      // 11.7 degC, 0.0062 bar
    {2, 1.5, 3.0},                          // 698 degC, 664 bar
    {3, 1.05, 2.0},
    {3, 1.03993511509, 0.892935716},
    {3, 0.97, 3.5},
    {4, 0.97, 0.6},
    {4, 0.978139966013, 0.576302082},
    {4, 0.9627, 0.45}};

double library_first(int n, double th, double y, bool entropy) {
  switch (n) {
    case 1: return entropy ? ifc67::U1::F2(th, y) : ifc67::U1::F1(th, y);
    case 2: return entropy ? ifc67::U2::F2(fresh(), th, y) : ifc67::U2::F1(fresh(), th, y);
    case 3: return entropy ? ifc67::U3::F2(th, y) : ifc67::U3::F1(th, y);
    default: return entropy ? ifc67::U4::F2_at(th, y) : ifc67::U4::F1(th, y);
  }
}

TEST(ExactExponentReference, FirstDerivativesAreTheLibrarysVolumePressureAndEntropy) {
  for (const ReducedState& s : kReducedStates) {
    const Derivs d = fundamental(s.n, s.th, s.y);
    // Gibbs: chi = zeta_beta; Helmholtz: beta = -psi_chi. Both: sigma = -f_theta.
    const double volume_or_pressure = s.n <= 2 ? d.y : -d.y;
    const double chi_or_beta = library_first(s.n, s.th, s.y, false);
    const double sigma = library_first(s.n, s.th, s.y, true);
    EXPECT_NEAR(volume_or_pressure, chi_or_beta, 1e-11 * std::fabs(chi_or_beta)) << s.n << " " << s.th;
    EXPECT_NEAR(-d.t, sigma, 1e-10 * std::fabs(sigma) + 1e-12) << s.n << " " << s.th;
  }
}

TEST(ExactExponentReference, SecondDerivativesAreTheDifferencesOfTheFirst) {
  for (const ReducedState& s : kReducedStates) {
    const double ht = 1e-6 * s.th;
    const double hy = 1e-6 * s.y;
    const Derivs d = fundamental(s.n, s.th, s.y);
    const Derivs tp = fundamental(s.n, s.th + ht, s.y);
    const Derivs tm = fundamental(s.n, s.th - ht, s.y);
    const Derivs yp = fundamental(s.n, s.th, s.y + hy);
    const Derivs ym = fundamental(s.n, s.th, s.y - hy);
    auto near = [](double exact, double difference) {
      return std::fabs(exact - difference) <= 1e-6 * std::fabs(exact) + 1e-9;
    };
    EXPECT_TRUE(near(d.tt, (tp.t - tm.t) / (2 * ht))) << s.n << " " << d.tt;
    EXPECT_TRUE(near(d.yy, (yp.y - ym.y) / (2 * hy))) << s.n << " " << d.yy;
    EXPECT_TRUE(near(d.ty, (tp.y - tm.y) / (2 * ht))) << s.n << " " << d.ty;
    EXPECT_TRUE(near(d.ty, (yp.t - ym.t) / (2 * hy))) << s.n << " " << d.ty;
  }
}

TEST(ExactExponentReference, IdealGasLimitIsTheRatioOfTheHeatCapacities) {
  // At vanishing pressure sub-region 2 is the ideal gas of its B0 terms:
  // kappa = cp0 / (cp0 - R), with the reduced cp0 = B00 - sum (l-1)(l-2) B0l theta^(l-2)
  // and R = I1.
  const double th = 0.8;
  double cp0 = ifc67_exact::kB0[0];
  for (int l = 1; l <= 5; ++l)
    cp0 -= (l - 1) * (l - 2) * ifc67_exact::kB0[l] * std::pow(th, l - 2);
  const double ideal = cp0 / (cp0 - ifc67_exact::kI1);
  EXPECT_NEAR(ifc67_exact::kappa_reduced(2, th, 1e-9), ideal, 1e-7 * ideal);
}

// ---------------------------------------------------------------------------
// KAPPA against the exact exponent.

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }

double saturation_pressure(double t) {
  StateArgs a{};
  a.task = ifc67::kTaskSatPressure;
  a.t = t;
  ifc67::B_ZUSTAND(fresh(), a);
  return a.p_sat;
}

// The sub-region whose equation the driver evaluates at (t, p) with the
// dryness fraction x, from its sub-region text: 1 ... 4, or 0 for a state
// in the saturation band evaluated as a wet mixture.
int subregion_of(double t, double p, double x) {
  StateArgs a{};
  a.task = ifc67::kTaskEntropy;
  a.t = t;
  a.p = p;
  a.x = x;
  ifc67::B_ZUSTAND(fresh(), a);
  const std::string r = text(region_text_of(a));
  if (r.rfind("Bereich Tripelpunkt", 0) == 0) return 3;
  if (r.rfind("Bereich 1,2", 0) == 0) return x == 1.0 ? 2 : x == 0.0 ? 1 : 0;
  if (r.rfind("Bereich 3,4", 0) == 0) return x == 1.0 ? 3 : x == 0.0 ? 4 : 0;
  return r[8] - '0';
}

bool in_saturation_band(double t, double p) {
  StateArgs a{};
  a.task = ifc67::kTaskPhase;
  a.t = t;
  a.p = p;
  ifc67::B_ZUSTAND(fresh(), a);
  return a.phase_no == 2;
}

struct Deviation {
  double kappa = 0.0;
  double exact = 0.0;
  bool message = false;
  std::string de;
  double relative() const { return std::fabs(kappa / exact - 1.0); }
};

Deviation exponent(double t, double p, double x) {
  Deviation d;
  Text80 de = alle::make_text<80>("old");
  Text80 en = alle::make_text<80>("old");
  relief::B_ISEX(fresh(), de, en, t, p, x, d.kappa);
  d.message = !alle::is_blank(de);
  d.de = text(de);
  d.exact = ifc67_exact::kappa(subregion_of(t, p, x), t, p);
  return d;
}

// The difference along the isentrope spans +/- 0.1 % of the pressure; one
// side only next to the saturation band and at the range limits. A
// one-sided difference is off by about half the step times the relative
// change of (dp/dv)_s over it, below 1e-3 in sub-regions 1 and 2. In
// sub-regions 3 and 4 the volumes come from a search with the relative
// tolerance 1e-5, against a volume change of 1e-3 / kappa over the step:
// up to a few percent there.
// Water above 320 degC is stiff and expands strongly: the false position
// stops at an entropy residual of up to 1e-6 kJ/(kg K), which moves the
// volume by alpha T / cp times that, no longer small against the volume
// change of the step, 1e-3 / kappa: 1e-2 there.
constexpr double kOneSided = 2e-3;
constexpr double kHotWater = 1e-2;
constexpr double kSearchedVolumes = 3e-2;

TEST(ExponentAgainstExact, SinglePhaseStatesNextToTheSaturationPressure) {
  // Steam 0.3 ... 0.11 % below, water 0.11 ... 0.3 % above the saturation
  // pressure, outside the +/- 0.1 % band, with either dryness fraction
  // (which matters only inside the band). Steam whose both sides reach the
  // band is differenced at a pressure lowered by 0.001 bar per pass; below
  // about 1.9 degC that leaves the range (the pressure message). Water below
  // 4 degC, whose entropy grows with the pressure, is extrapolated below
  // 1 degC next to the lower end of the range (the temperature message).
  int states = 0;
  int range_messages = 0;
  double worst = 0.0;
  for (double t = 1.0; t <= 340.0; t += t < 60.0 ? 0.5 : 7.0) {
    const double p_sat = saturation_pressure(t);
    for (double f : {-0.003, -0.002, -0.0015, -0.0012, -0.0011, 0.0011, 0.0012, 0.0015, 0.002,
                     0.003}) {
      const double p = p_sat * (1.0 + f);
      if (p < 0.006 || in_saturation_band(t, p)) continue;
      for (double x : {0.0, 1.0}) {
        const Deviation d = exponent(t, p, x);
        if (d.message) {
          const bool range = d.de.rfind("01ERROR > Druckbereich", 0) == 0 ||
                             d.de.rfind("01ERROR > Temperaturbereich", 0) == 0;
          EXPECT_TRUE(range) << d.de;
          EXPECT_LT(t, 2.0);
          ++range_messages;
          continue;
        }
        EXPECT_LE(d.relative(), f > 0.0 && t > 320.0 ? kHotWater : kOneSided)
            << t << " degC, " << p << " bar, X " << x << ": " << d.kappa << " exact " << d.exact;
        worst = std::max(worst, d.relative());
        ++states;
      }
    }
  }
  EXPECT_GT(states, 2000);
  RecordProperty("worst", std::to_string(worst));
  RecordProperty("range_messages", range_messages);
}

struct ExactCase {
  double t;
  double p;
  double tolerance;
};

class ExponentAgainstExactGrid : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExponentAgainstExactGrid, AwayFromTheSaturationLine) {
  const ExactCase c = GetParam();
  const Deviation d = exponent(c.t, c.p, 1.0);
  ASSERT_FALSE(d.message);
  EXPECT_NEAR(d.kappa, d.exact, c.tolerance * d.exact) << subregion_of(c.t, c.p, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    SubRegions, ExponentAgainstExactGrid,
    ::testing::Values(ExactCase{20.0, 1.0, 1e-5},        // water, sub-region 1
                      ExactCase{5.0, 700.0, 1e-5},
                      ExactCase{300.0, 200.0, 1e-5},
                      ExactCase{300.0, 10.0, 1e-5},      // steam, sub-region 2
                      ExactCase{500.0, 100.0, 1e-5},
                      ExactCase{10.0, 0.008, 1e-5},
                      ExactCase{700.0, 700.0, 1e-5},
                      ExactCase{789.5, 10.0, kOneSided},  // upper side beyond the range
                      ExactCase{360.0, 200.0, kSearchedVolumes},  // sub-region 4
                      ExactCase{370.0, 500.0, kSearchedVolumes},
                      ExactCase{400.0, 300.0, kSearchedVolumes},  // sub-region 3
                      ExactCase{365.0, 190.0, kSearchedVolumes}),
    [](const ::testing::TestParamInfo<ExponentAgainstExactGrid::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar");
    });


// ---------------------------------------------------------------------------
// Next to every boundary where the region scheme switches equations, on both
// sides. The equations of two sub-regions do not meet exactly there (small
// jumps in entropy and volume): an isentrope search that crossed the
// boundary measured the jump (at 350 degC, 300 bar: 9.2 for water whose
// exponent is 14.0). Distances log-spaced from 1e-7 to 1e-2 (relative
// pressure, or kelvin), over the pressure range of each line; every state
// against the exponent of its own sub-region.

struct BoundaryState {
  double t;
  double p;
  double x;
};

// 1e-7, 3.2e-7, 1e-6, ... 1e-2.
std::vector<double> boundary_distances() {
  std::vector<double> d;
  for (int k = 0; k <= 10; ++k) d.push_back(1e-7 * std::pow(10.0, k / 2.0));
  return d;
}

// Both sides of the line at each distance.
void both_sides(std::vector<BoundaryState>& states, double t, double p, double x, bool in_kelvin) {
  for (double d : boundary_distances()) {
    if (in_kelvin) {
      states.push_back({t - d, p, x});
      states.push_back({t + d, p, x});
    } else {
      states.push_back({t, p * (1.0 - d), x});
      states.push_back({t, p * (1.0 + d), x});
    }
  }
}

double boundary_line_pressure(double t) {
  const double th = ifc67::theta_from_celsius(t);
  const double* l = ifc67_exact::kL;
  return ifc67::bar_from_beta(l[0] + l[1] * th + l[2] * th * th);
}

// Water and steam on both sides of the saturation band (the band's edges
// are where the phase that X selects changes sub-region), with either
// dryness fraction.
void around_the_band(std::vector<BoundaryState>& states, double t) {
  const double p_sat = saturation_pressure(t);
  for (double x : {0.0, 1.0}) {
    for (double d : boundary_distances()) {
      states.push_back({t, p_sat * (1.0 - ifc67::kBandFactor) * (1.0 - d), x});
      states.push_back({t, p_sat * (1.0 + ifc67::kBandFactor) * (1.0 + d), x});
    }
  }
}

std::vector<BoundaryState> line_350_degrees() {
  // Sub-region 1 below (350 degC itself included), 4 above, from the
  // saturation band to the top of the range.
  std::vector<BoundaryState> states;
  for (double p : {166.0, 170.0, 180.0, 190.0, 200.0, 220.0, 250.0, 300.0, 350.0, 400.0, 450.0,
                   500.0, 550.0, 600.0, 650.0, 700.0, 750.0, 780.0}) {
    states.push_back({350.0, p, 0.0});
    both_sides(states, 350.0, p, 0.0, true);
  }
  return states;
}

std::vector<BoundaryState> boundary_line_2_3() {
  // Sub-region 2 below, 3 above, from 350 degC (next to the saturation
  // band) to the top of the range at about 550 degC.
  std::vector<BoundaryState> states;
  for (double t = 350.5; t <= 560.0; t += t < 360.0 ? 1.5 : 5.0) {
    both_sides(states, t, boundary_line_pressure(t), 1.0, false);
  }
  return states;
}

std::vector<BoundaryState> saturation_above_350_degrees() {
  // Sub-region 3 (next to 350 degC also 2) below the band, 4 above, up to
  // the critical temperature.
  std::vector<BoundaryState> states;
  for (double t = 350.25; t <= 374.15; t += t < 370.0 ? 1.0 : 0.25) around_the_band(states, t);
  return states;
}

std::vector<BoundaryState> saturation_below_350_degrees() {
  // Sub-region 2 below the band, 1 above.
  std::vector<BoundaryState> states;
  for (double t = 2.0; t <= 349.9; t += t < 300.0 ? 12.0 : 4.0) around_the_band(states, t);
  return states;
}

std::vector<BoundaryState> critical_isotherm() {
  // Sub-region 4 below the critical temperature, 3 above; here the
  // equations meet up to their second derivatives.
  std::vector<BoundaryState> states;
  for (double p = 223.0; p <= 780.0; p += p < 300.0 ? 10.0 : 60.0) {
    both_sides(states, 374.15, p, 0.0, true);
  }
  return states;
}

struct BoundaryLine {
  const char* name;
  std::vector<BoundaryState> (*states)();
  double tolerance[5];  // by sub-region 1 ... 4
};

class ExponentNextToABoundary : public ::testing::TestWithParam<BoundaryLine> {};

// The tolerances: 1 % in sub-regions 1 and 2, 3 % in 3 and 4 (volumes from
// a search with the relative tolerance 1e-5, see above), tighter where the
// sweep shows it holds. States inside the saturation band (not single-phase)
// and outside the range of the driver are left out.
TEST_P(ExponentNextToABoundary, KappaIsTheExponentOfTheStatesOwnSubregion) {
  const BoundaryLine& line = GetParam();
  int states = 0;
  double worst[5] = {};
  for (const BoundaryState& s : line.states()) {
    if (s.p < ifc67::kCheckPminBar || s.p > ifc67::kCheckPmaxBar) continue;
    const int n = subregion_of(s.t, s.p, s.x);
    if (n == 0) continue;
    const Deviation d = exponent(s.t, s.p, s.x);
    ASSERT_FALSE(d.message) << s.t << " degC, " << s.p << " bar, X " << s.x << ": " << d.de;
    EXPECT_LE(d.relative(), line.tolerance[n])
        << s.t << " degC, " << s.p << " bar, X " << s.x << ", sub-region " << n << ": " << d.kappa
        << ", exact " << d.exact;
    worst[n] = std::max(worst[n], d.relative());
    ++states;
  }
  EXPECT_GT(states, 300);
  RecordProperty("states", states);
  for (int n = 1; n <= 4; ++n) RecordProperty("worst_" + std::to_string(n), std::to_string(worst[n]));
}

INSTANTIATE_TEST_SUITE_P(
    RegionScheme, ExponentNextToABoundary,
    ::testing::Values(
        BoundaryLine{"At350Degrees", line_350_degrees, {0, 5e-3, 0, 0, 3e-2}},
        BoundaryLine{"BoundaryLineBetween2And3", boundary_line_2_3, {0, 0, 5e-3, 1.5e-2, 1.5e-2}},
        BoundaryLine{"SaturationAbove350Degrees", saturation_above_350_degrees, {0, 0, 5e-3, 3e-2, 3e-2}},
        BoundaryLine{"SaturationBelow350Degrees", saturation_below_350_degrees, {0, 1e-2, 5e-3, 0, 0}},
        BoundaryLine{"CriticalIsotherm", critical_isotherm, {0, 0, 0, 3e-2, 3e-2}}),
    [](const ::testing::TestParamInfo<ExponentNextToABoundary::ParamType>& test) {
      return std::string(test.param.name);
    });

// The calls that showed the fault (KAPPA 9.204 and 1.1344): water at
// 350 degC, whose exponent is 14.00, and steam at 400 degC on the boundary
// line between sub-regions 2 and 3 (1.1e-6 above it, in sub-region 3:
// 1.3093; sub-region 2 gives 1.3097 there).
TEST(ExponentNextToABoundaryReported, WaterAt350DegreesAndSteamOnTheBoundaryLine) {
  const Deviation water = exponent(350.0, 300.0, 0.0);
  ASSERT_FALSE(water.message);
  EXPECT_NEAR(water.exact, 14.00, 0.005);
  EXPECT_NEAR(water.kappa, water.exact, 5e-3 * water.exact);
  const Deviation steam = exponent(400.0, 242.372, 1.0);
  ASSERT_FALSE(steam.message);
  EXPECT_EQ(subregion_of(400.0, 242.372, 1.0), 3);
  EXPECT_NEAR(steam.exact, 1.3093, 5e-5);
  EXPECT_NEAR(steam.kappa, steam.exact, 5e-3 * steam.exact);
}

}  // namespace
}  // namespace vaporcalc
