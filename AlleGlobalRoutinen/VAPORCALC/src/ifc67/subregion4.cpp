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
double y_of(double theta) { return (1.0 - theta) / one_minus_theta350(); }

// The reduced volume at theta and beta (last trial when the search gives up).
double u4_chi_of(double theta, double beta, CallMemo& memo) {
  double chi = 0.0;
  double v = 0.0;
  U4_F1_V(theta, beta, kChiBracket4.lo, kChiBracket4.hi, chi, v, memo);
  return chi;
}

}  // namespace

double u4_sigma_at(double theta, double chi) {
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
  return u3_sigma(theta, chi) + corr / one_minus_theta350();
}

double u4_epsilon_at(double theta, double chi) {
  count_evaluation(Evaluation::u4_epsilon);
  const double y = y_of(theta);
  const double w = one_minus_theta350();
  double corr = 0.0;
  for (int mu = 3; mu <= 4; ++mu) {
    double inner = 0.0;
    for (int nu = 0; nu <= 4; ++nu) {
      inner = inner + (mu / w + (nu - mu + 1) * y) * d_coef(mu, nu) * ipow_signed(chi, -nu);
    }
    corr = corr + ipow(y, mu - 1) * inner;
  }
  double inner5 = 0.0;
  for (int nu = 0; nu <= 2; ++nu) {
    inner5 = inner5 + ((nu + 31) * y - 32.0 / w) * d_coef(5, nu) * ipow(chi, nu);
  }
  return u3_epsilon(theta, chi) + corr - ipow(y, 31) * inner5;
}

U4Pressure u4_pressure_terms(double theta) {
  const double y = y_of(theta);
  return {psi3_pressure_terms(theta), ipow(y, 3), ipow(y, 4), ipow(y, 32)};
}

double u4_beta_at(const U4Pressure& th, double chi) {
  count_evaluation(Evaluation::u4_beta);
  double corr = 0.0;
  for (int mu = 3; mu <= 4; ++mu) {
    double inner = 0.0;
    for (int nu = 0; nu <= 4; ++nu) inner = inner + nu * d_coef(mu, nu) * ipow_signed(chi, -nu - 1);
    corr = corr + (mu == 3 ? th.y3 : th.y4) * inner;
  }
  double inner5 = 0.0;
  for (int nu = 0; nu <= 2; ++nu) inner5 = inner5 + nu * d_coef(5, nu) * ipow_signed(chi, nu - 1);
  return u3_beta_at(th.psi3, chi) + corr - th.y32 * inner5;
}

double u4_beta(double theta, double chi) { return u4_beta_at(u4_pressure_terms(theta), chi); }

double u4_sigma(double theta, double beta, CallMemo& memo) {
  return u4_sigma_at(theta, u4_chi_of(theta, beta, memo));
}

double u4_epsilon(double theta, double beta, CallMemo& memo) {
  return u4_epsilon_at(theta, u4_chi_of(theta, beta, memo));
}

double u4_sigma(double theta, double beta) { return u4_sigma(theta, beta, call_memo()); }

double u4_epsilon(double theta, double beta) { return u4_epsilon(theta, beta, call_memo()); }

void U4_F1(const double& theta, const double& chi, double& beta) { beta = u4_beta(theta, chi); }
void U4_F2(const double& theta, const double& beta, double& sigma) {
  sigma = u4_sigma(theta, beta);
}
void U4_F3(const double& theta, const double& beta, double& eps) { eps = u4_epsilon(theta, beta); }

void U4_F1_P(const double& theta, const double& chi, double& beta, double& p) {
  beta = u4_beta(theta, chi);
  p = bar_from_beta(beta);
}

void U4_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v, CallMemo& memo) {
  kept_volume_search(memo, 4, theta, beta_target, chi_start, chi_end, chi, v, [&] {
    const U4Pressure th = u4_pressure_terms(theta);
    return [th](double x) { return u4_beta_at(th, x); };
  });
}

void U4_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v) {
  U4_F1_V(theta, beta_target, chi_start, chi_end, chi, v, call_memo());
}

void U4_F2_S(const double& theta, const double& beta, double& sigma, double& s, CallMemo& memo) {
  sigma = u4_sigma(theta, beta, memo);
  s = entropy_from_sigma(sigma);
}

void U4_F3_H(const double& theta, const double& beta, double& eps, double& h, CallMemo& memo) {
  eps = u4_epsilon(theta, beta, memo);
  h = enthalpy_from_epsilon(eps);
}

void U4_F2_S(const double& theta, const double& beta, double& sigma, double& s) {
  U4_F2_S(theta, beta, sigma, s, call_memo());
}

void U4_F3_H(const double& theta, const double& beta, double& eps, double& h) {
  U4_F3_H(theta, beta, eps, h, call_memo());
}

void U4_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t) {
  const double be = beta;
  CallMemo& memo = call_memo();
  search_and_convert([be, &memo](double x) { return u4_epsilon(x, be, memo); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
