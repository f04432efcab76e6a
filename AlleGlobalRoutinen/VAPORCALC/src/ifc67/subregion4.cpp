/*
 * Builds each property as the sub-region 3 value at the same theta and chi plus the matching
 * derivative of a correction in y, so an edit to the equations of U3 changes these results too. F2
 * and F3 get their volume through chi_of and F1_V, whose search runs F1_at, and F3_T repeats this
 * at its trial temperatures. The memo in ctx lets entropy and enthalpy at one state share a volume
 * search.
 */
#include "ifc67/subregion4.hpp"

#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"
#include "ifc67/volume_search.hpp"
#include "ifc67/subregion3.hpp"

namespace vaporcalc::ifc67 {
namespace {

constexpr double d_coef(int mu, int nu) { return kD[mu - kFirstMu][nu]; }

double one_minus_theta350() { return 1.0 - kTheta350; }
// Runs from 0 at theta = 1 to 1 at theta350; it is not clamped, so theta above 1 gives a negative
// y.
double y_of(double theta) { return (1.0 - theta) / one_minus_theta350(); }

// The reduced volume at theta and beta (last trial when the search gives up).
double chi_of(CallContext& ctx, double theta, double beta) {
  double chi = 0.0;
  double v = 0.0;
  U4::F1_V(ctx, theta, beta, chi, v);
  return chi;
}

}  // namespace

double U4::F2_at(double theta, double chi) {
  count_evaluation(Evaluation::u4_sigma);
  const double y = y_of(theta);
  double corr = 0.0;
  for (int mu = 3; mu <= 4; ++mu) {
    double inner = 0.0;
    for (int nu = 0; nu <= 4; ++nu) inner = inner + d_coef(mu, nu) * ipow_signed(chi, -nu);
    corr = corr + mu * ipow(y, mu - 1) * inner;
  }
  double inner5 = 0.0;
  for (int nu = 0; nu <= 2; ++nu) inner5 = inner5 + d_coef(5, nu) * ipow(chi, nu);
  corr = corr + 32.0 * ipow(y, 31) * inner5;
  // dy/dtheta is -1 / (1 - theta350), so the minus sign of sigma = -dpsi/dtheta cancels and only
  // this division remains.
  return U3::F2(theta, chi) + corr / one_minus_theta350();
}

double U4::F3_at(double theta, double chi) {
  count_evaluation(Evaluation::u4_epsilon);
  const double y = y_of(theta);
  const double w = one_minus_theta350();
  double corr = 0.0;
  for (int mu = 3; mu <= 4; ++mu) {
    double inner = 0.0;
    for (int nu = 0; nu <= 4; ++nu) {
      // From eps = psi + theta sigma + chi beta with theta = 1 - w y, after taking out y^(mu - 1).
      // For mu = 3 and nu = 1 the factor is 3 / w - y.
      inner = inner + (mu / w + (nu - mu + 1) * y) * d_coef(mu, nu) * ipow_signed(chi, -nu);
    }
    corr = corr + ipow(y, mu - 1) * inner;
  }
  double inner5 = 0.0;
  for (int nu = 0; nu <= 2; ++nu) {
    // Summed with the opposite sign to the rows above, hence the subtraction in the result.
    inner5 = inner5 + ((nu + 31) * y - 32.0 / w) * d_coef(5, nu) * ipow(chi, nu);
  }
  return U3::F3(theta, chi) + corr - ipow(y, 31) * inner5;
}

U4::PressureTerms U4::pressure_terms(double theta) {
  const double y = y_of(theta);
  return {U3::pressure_terms(theta), ipow(y, 3), ipow(y, 4), ipow(y, 32)};
}

double U4::F1_at(const PressureTerms& th, double chi) {
  // U3::F1_at counts its own evaluation as well, so a trial here is reported under both u4_beta
  // and u3_beta.
  count_evaluation(Evaluation::u4_beta);
  double corr = 0.0;
  for (int mu = 3; mu <= 4; ++mu) {
    double inner = 0.0;
    for (int nu = 0; nu <= 4; ++nu) inner = inner + nu * d_coef(mu, nu) * ipow_signed(chi, -nu - 1);
    corr = corr + (mu == 3 ? th.y3 : th.y4) * inner;
  }
  double inner5 = 0.0;
  // At nu = 0 the exponent is -1, hence the signed power; the factor nu makes that term zero for a
  // positive chi.
  for (int nu = 0; nu <= 2; ++nu) inner5 = inner5 + nu * d_coef(5, nu) * ipow_signed(chi, nu - 1);
  return U3::F1_at(th.psi3, chi) + corr - th.y32 * inner5;
}

double U4::F1(double theta, double chi) { return F1_at(pressure_terms(theta), chi); }

double U4::F2(CallContext& ctx, double theta, double beta) {
  return F2_at(theta, chi_of(ctx, theta, beta));
}

double U4::F3(CallContext& ctx, double theta, double beta) {
  return F3_at(theta, chi_of(ctx, theta, beta));
}

void U4::F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi, double& v) {
  // The sub-region number and the bracket belong to the search key, so a volume kept for
  // sub-region 3 at the same theta and beta is not returned here.
  kept_volume_search(ctx, 4, theta, beta, kChiBracket4.lo, kChiBracket4.hi, chi, v, [&] {
    const PressureTerms th = pressure_terms(theta);
    return [th](double x) { return F1_at(th, x); };
  });
}

void U4::F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
              double& s) {
  sigma = F2(ctx, theta, beta);
  s = entropy_from_sigma(sigma);
}

void U4::F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps, double& h) {
  eps = F3(ctx, theta, beta);
  h = enthalpy_from_epsilon(eps);
}

void U4::F1_P(CallContext&, const double& theta, const double& chi, const double&, const double&,
              double& beta, double& p) {
  beta = F1(theta, chi);
  p = bar_from_beta(beta);
}

void U4::F3_T(CallContext& ctx, const double& beta, const double& eps_target,
              const double& theta_start, const double& theta_end, double& theta, double& t) {
  // The local copy keeps the pressure of the trials fixed even if a caller passes one variable as
  // both beta and theta.
  const double be = beta;
  search_and_convert([be, &ctx](double x) { return F3(ctx, x, be); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
