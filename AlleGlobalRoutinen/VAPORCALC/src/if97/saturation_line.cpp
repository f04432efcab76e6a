#include "if97/saturation_line.hpp"

#include <array>
#include <cmath>

#include "if97/coefficients.hpp"
#include "steam_evaluations.hpp"

namespace vaporcalc::if97 {

// psat = (2C / (sqrt(B^2 - 4AC) - B))^4 with C2 = 2C formed from the doubled
// coefficients 2 n6, 2 n7, 2 n8; the fourth power as two squarings.
void SUB_PSATTN(double& psat, const double& T) {
  count_evaluation(Evaluation::if97_psat);
  const double theta = T + kSaturationN[9] / (T - kSaturationN[10]);
  const double b = (kSaturationN[3] * theta + kSaturationN[4]) * theta + kSaturationN[5];
  const double c2 = (kTwoN6 * theta + kTwoN7) * theta + kTwoN8;
  const double a = (theta + kSaturationN[1]) * theta + kSaturationN[2];
  const double q = c2 / (std::sqrt(b * b - 2.0 * a * c2) - b);
  const double q2 = q * q;
  psat = q2 * q2;
}

// Tsat from beta = p^(1/4): G' = -G (coefficients -n2, -n5, -n8), H = (n10 + D)/2
// with n10/2 = 325.08767422399, and the last root with 2 n10 = 1300.35069689596
// and n10^2 - n9 = 422728.2222850279.
void SUB_TSATPN(double& Tsat, const double& p) {
  const double beta = std::sqrt(std::sqrt(p));
  const double f = (kSaturationN[1] * beta + kSaturationN[4]) * beta + kSaturationN[7];
  const double g = (kMinusN2 * beta + kMinusN5) * beta + kMinusN8;
  const double e = (beta + kSaturationN[3]) * beta + kSaturationN[6];
  const double h = g / (std::sqrt(f * f + 4.0 * e * g) + f) + kHalfN10;
  Tsat = h - std::sqrt(h * (h - kTwoN10) + kN10SquaredMinusN9);
}

void SUB_FB23(double& p, const double& T) {
  count_evaluation(Evaluation::if97_b23);
  p = (kB23[3] * T + kB23[2]) * T + kB23[1];
}

}  // namespace vaporcalc::if97
