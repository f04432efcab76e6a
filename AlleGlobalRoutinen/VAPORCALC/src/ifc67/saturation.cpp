/*
 * Computes saturation pressure from temperature in closed form and inverts that line by a step
 * search, while the quadratic boundary line is inverted directly. PK_AUS_T reuses pressures kept
 * in the call's memo. The search and BETAK_AUS_THETA bypass it.
 */
#include "ifc67/saturation.hpp"

#include <cmath>

#include "steam_evaluations.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/step_search.hpp"

namespace vaporcalc::ifc67 {
namespace {

// At theta = 1, tau is 0, both terms of the exponent vanish and the result is 1, the critical
// pressure.
double beta_k_at(double theta) {
  count_evaluation(Evaluation::saturation_line);
  const double tau = 1.0 - theta;
  // Sum k_nu * tau^nu in the order nu = 1 ... 5, powers by multiplication.
  double power = 1.0;
  double sum = 0.0;
  for (int nu = 1; nu <= 5; ++nu) {
    power = power * tau;
    sum = sum + kK[nu] * power;
  }
  const double tau2 = tau * tau;
  return std::exp((1.0 / theta) * sum / (1.0 + kK[6] * tau + kK[7] * tau2) -
                  tau / (kK[8] * tau2 + kK[9]));
}

}  // namespace

void BETAK_AUS_THETA(const double& theta, double& beta_k) { beta_k = beta_k_at(theta); }

void THETAL_AUS_BETA(const double& beta, double& theta_l) {
  // For beta = 1 the larger root is 0.8846 + 0.1384, about 1.023; below beta of about 0.63 the
  // radicand is negative and theta_l becomes NaN.
  const double half = kL1 / (2.0 * kL2);
  theta_l = -half + std::sqrt(half * half - (kL0 - beta) / kL2);
}

void PK_AUS_T(CallContext& ctx, const double& theta, double& beta_k, double& p_sat) {
  auto& line = ctx.saturation_line;
  // Keyed on the exact bits: a theta differing in its last bit is evaluated again.
  const std::uint64_t key = bits_of(theta);
  if (const double* kept = line.find(key)) {
    beta_k = *kept;
  } else {
    beta_k = line.claim(key) = beta_k_at(theta);
  }
  p_sat = kPcrit * beta_k / kPaPerBar;
}

void TK_AUS_P(const double& beta, const double& theta_start, const double& theta_end,
              double& theta_k, double& t_sat) {
  // A root exists only if beta lies between the line's values at both ends.
  const SearchSpec search{.target = beta,
                          .start = theta_start,
                          .end = theta_end,
                          .direction = Monotony::increasing,
                          .abs_step_exit = 1e-8};
  // Each trial of the search is a new temperature: evaluated, not kept.
  if (reversing_step_search(beta_k_at, search, theta_k)) t_sat = celsius_from_theta(theta_k);
}

}  // namespace vaporcalc::ifc67
