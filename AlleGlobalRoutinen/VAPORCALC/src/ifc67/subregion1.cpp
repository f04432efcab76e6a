/*
 * Evaluates reduced volume, entropy and enthalpy as closed formulas in reduced temperature and
 * pressure, and inverts two of them by search. The three formulas are derivatives or combinations
 * of one Gibbs function, so a term changed in one must be changed to match in the others. Each
 * forms its auxiliary quantities first, then sums its terms. The forward wrappers convert the
 * reduced result to engineering units, while the inverse ones hold one variable fixed and let the
 * step search vary the other.
 */
#include "ifc67/subregion1.hpp"

#include <cmath>

#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"

namespace vaporcalc::ifc67 {
namespace {

// Auxiliary quantities Y, Z and Y' = dY/dtheta of the Gibbs function.
struct Aux {
  double y;
  double z;
  double dy;
};

Aux aux(double theta, double beta) {
  // The slope dy below is the theta derivative of this line, so the two must change together:
  // -ka[2] * theta^-6 becomes +6 * ka[2] * theta^-7.
  const double y = 1.0 - ka[1] * (theta * theta) - ka[2] * ipow_signed(theta, -6);
  // The radicand must not be negative and z must be positive, or the root here or the power -5/17
  // in the equations gives NaN.
  const double z = y + std::sqrt(ka[3] * (y * y) - 2.0 * ka[4] * theta + 2.0 * ka[5] * beta);
  const double dy = -2.0 * ka[1] * theta + 6.0 * ka[2] * ipow_signed(theta, -7);
  return {y, z, dy};
}

}  // namespace

double U1::F1(double theta, double beta) {
  count_evaluation(Evaluation::u1_chi);
  const Aux q = aux(theta, beta);
  const double th18 = ipow(theta, 18);
  // The leading term is this short because the derivative of the z part by beta carries the factor
  // z - y, which cancels against the same root in dz/dbeta = ka[5] / (z - y).
  return kA[11] * ka[5] * std::pow(q.z, -5.0 / 17.0) + kA[12] + kA[13] * theta +
         kA[14] * (theta * theta) + kA[15] * ipow(ka[6] - theta, 10) +
         kA[16] / (ka[7] + ipow(theta, 19)) -
         (kA[17] + 2.0 * kA[18] * beta + 3.0 * kA[19] * (beta * beta)) / (ka[8] + ipow(theta, 11)) -
         kA[20] * th18 * (ka[9] + theta * theta) * (ka[11] - 3.0 * ipow_signed(ka[10] + beta, -4)) +
         3.0 * kA[21] * (ka[12] - theta) * (beta * beta) +
         4.0 * kA[22] * ipow_signed(theta, -20) * ipow(beta, 3);
}

double U1::F2(double theta, double beta) {
  count_evaluation(Evaluation::u1_sigma);
  const Aux q = aux(theta, beta);
  double sum = 0.0;
  // Starts at 2 because the factor nu - 1 is zero for nu = 1, which also keeps the exponent nu - 2
  // from going negative.
  for (int nu = 2; nu <= 10; ++nu) sum = sum + (nu - 1) * kA[nu] * ipow(theta, nu - 2);
  const double th19 = ipow(theta, 19);
  const double th11 = ipow(theta, 11);
  const double a8_th11 = ka[8] + th11;
  const double a7_th19 = ka[7] + th19;
  // The bracket with kA[17] to kA[19] in F1 is the beta derivative of this polynomial.
  const double b_poly = kA[17] * beta + kA[18] * (beta * beta) + kA[19] * ipow(beta, 3);
  // Needs theta and beta in reduced form with theta above zero, because of the logarithm and the
  // negative powers.
  return kA[0] * std::log(theta) - sum +
         kA[11] * ((5.0 * q.z / 12.0 - (ka[3] - 1.0) * q.y) * q.dy + ka[4]) *
             std::pow(q.z, -5.0 / 17.0) +
         (-kA[13] - 2.0 * kA[14] * theta + 10.0 * kA[15] * ipow(ka[6] - theta, 9) +
          19.0 * kA[16] * ipow(theta, 18) / (a7_th19 * a7_th19)) *
             beta -
         11.0 * ipow(theta, 10) / (a8_th11 * a8_th11) * b_poly +
         kA[20] * ipow(theta, 17) * (18.0 * ka[9] + 20.0 * (theta * theta)) *
             (ipow_signed(ka[10] + beta, -3) + ka[11] * beta) +
         kA[21] * ipow(beta, 3) + 20.0 * kA[22] * ipow_signed(theta, -21) * ipow(beta, 4);
}

double U1::F3(double theta, double beta) {
  count_evaluation(Evaluation::u1_epsilon);
  const Aux q = aux(theta, beta);
  double sum = 0.0;
  // The factor nu - 2 is -1 at nu = 1, so subtracting the sum adds kA[1]; at nu = 2 the term
  // vanishes.
  for (int nu = 1; nu <= 10; ++nu) sum = sum + (nu - 2) * kA[nu] * ipow(theta, nu - 1);
  const double th19 = ipow(theta, 19);
  const double th11 = ipow(theta, 11);
  const double a8_th11 = ka[8] + th11;
  const double a7_th19 = ka[7] + th19;
  const double b_poly = kA[17] * beta + kA[18] * (beta * beta) + kA[19] * ipow(beta, 3);
  // Equals the Gibbs function plus theta times F2, which is why kA[13], linear in theta, drops out
  // here.
  return kA[0] * theta - sum +
         kA[11] *
             (q.z * (17.0 * (q.z / 29.0 - q.y / 12.0) + 5.0 * theta * q.dy / 12.0) +
              ka[4] * theta - (ka[3] - 1.0) * theta * q.y * q.dy) *
             std::pow(q.z, -5.0 / 17.0) +
         (kA[12] - kA[14] * (theta * theta) +
          kA[15] * (9.0 * theta + ka[6]) * ipow(ka[6] - theta, 9) +
          kA[16] * (20.0 * th19 + ka[7]) / (a7_th19 * a7_th19)) *
             beta -
         (12.0 * th11 + ka[8]) / (a8_th11 * a8_th11) * b_poly +
         kA[20] * ipow(theta, 18) * (17.0 * ka[9] + 19.0 * (theta * theta)) *
             (ipow_signed(ka[10] + beta, -3) + ka[11] * beta) +
         kA[21] * ka[12] * ipow(beta, 3) + 21.0 * kA[22] * ipow_signed(theta, -20) * ipow(beta, 4);
}

void U1::F1_V(CallContext&, const double& theta, const double& beta, double& chi, double& v) {
  chi = F1(theta, beta);
  v = volume_from_chi(chi);
}

void U1::F2_S(CallContext&, const double& theta, const double& beta, double& sigma, double& s) {
  sigma = F2(theta, beta);
  s = entropy_from_sigma(sigma);
}

void U1::F3_H(CallContext&, const double& theta, const double& beta, double& eps, double& h) {
  eps = F3(theta, beta);
  h = enthalpy_from_epsilon(eps);
}

void U1::F1_P(CallContext&, const double& theta, const double& chi_target,
              const double& beta_start, const double& beta_end, double& beta, double& p) {
  // A copy, so theta stays fixed during the search even if the caller passes the same variable as
  // an output.
  const double th = theta;
  // Volume falls as pressure rises, hence decreasing; the wrong direction would reverse the search
  // on the wrong side of the target. With a bracket of 0 to 1 the first trial is 0.2, and passing
  // the target turns the step into -0.02.
  search_and_convert([th](double x) { return F1(th, x); },
                     {.target = chi_target, .start = beta_start, .end = beta_end,
                      .direction = Monotony::decreasing},
                     beta, p, bar_from_beta);
}

void U1::F3_T(CallContext&, const double& beta, const double& eps_target,
              const double& theta_start, const double& theta_end, double& theta, double& t) {
  const double be = beta;
  // Enthalpy rises with temperature at fixed pressure, hence increasing. Each trial changes theta,
  // so all temperature powers are formed anew.
  search_and_convert([be](double x) { return F3(x, be); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
