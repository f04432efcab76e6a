/*
 * Computes psi in two regimes, critical and subcritical, after the exponent and the pressure ratio
 * have been settled.
 */
#include "relief/outflow_function.hpp"

#include <cmath>

namespace vaporcalc::relief {

void B_PSI(const float& p, const float& p_back, float& kappa, float& psi) {
  if (kappa == 1.0f) kappa = 1.001f;
  const double k = kappa;
  const float ratio = static_cast<float>(static_cast<double>(p_back) / static_cast<double>(p));
  // The negated test also sends a NaN ratio here, which `ratio >= 1.0f` would let through.
  if (!(ratio < 1.0f)) {
    psi = 0.01f;
    return;
  }
  // For k = 1.3 the limit is about 0.546, so 10 bar into 1 bar is critical.
  const double critical_ratio = std::pow(2.0 / (k + 1.0), k / (k - 1.0));
  if (ratio <= critical_ratio) {
    // Critical flow: psi no longer depends on the back pressure.
    psi = static_cast<float>(std::pow(2.0 / (k + 1.0), 1.0 / (k - 1.0)) *
                             std::sqrt(k / (k + 1.0)));
    return;
  }
  const float root = static_cast<float>(std::sqrt(k / (k - 1.0)));
  const double r = ratio;
  const float r_2k = static_cast<float>(std::pow(r, 2.0 / k));
  psi = static_cast<float>(static_cast<double>(root) *
                           std::sqrt(static_cast<double>(r_2k) - std::pow(r, (k + 1.0) / k)));
}

}  // namespace vaporcalc::relief
