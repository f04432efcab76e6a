// The exact isentropic exponent of IFC-67 (ifc67_exact_exponent.hpp), the
// reference for KAPPA: its first derivatives are the library's volume,
// pressure and entropy, its second derivatives the differences of its first
// ones.
#include <gtest/gtest.h>

#include <cmath>

#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"
#include "ifc67_exact_exponent.hpp"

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

}  // namespace
}  // namespace vaporcalc
