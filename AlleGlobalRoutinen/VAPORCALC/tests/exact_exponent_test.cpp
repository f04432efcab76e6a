// The exact isentropic exponent of IFC-67 (ifc67_exact_exponent.hpp) as a
// reference for KAPPA: first the reference itself (its first derivatives
// are the library's volume, pressure and entropy; its second derivatives
// are the differences of its first ones), then the finite difference of
// B_ISEX against it for single-phase states, next to the saturation line
// included.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ifc67/constants.hpp"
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
    case 1: return entropy ? ifc67::u1_sigma(th, y) : ifc67::u1_chi(th, y);
    case 2: return entropy ? ifc67::u2_sigma(th, y) : ifc67::u2_chi(th, y);
    case 3: return entropy ? ifc67::u3_sigma(th, y) : ifc67::u3_beta(th, y);
    default: return entropy ? ifc67::u4_sigma_at(th, y) : ifc67::u4_beta(th, y);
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
  ifc67::B_ZUSTAND(a);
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
  ifc67::B_ZUSTAND(a);
  const std::string r = text(a.region_text);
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
  ifc67::B_ZUSTAND(a);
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
  relief::B_ISEX(de, en, t, p, x, d.kappa);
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

}  // namespace
}  // namespace vaporcalc
