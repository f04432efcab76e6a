#include "if97/saturation_line.hpp"

#include <array>
#include <cmath>

#include "steam_evaluations.hpp"

namespace vaporcalc::if97 {
namespace {

// Coefficients n1 ... n10 of the saturation-line equation (index 0 unused).
constexpr std::array<double, 11> n = {
    0.0,
    0.11670521452767e4,
    -0.72421316703206e6,
    -0.17073846940092e2,
    0.12020824702470e5,
    -0.32325550322333e7,
    0.14915108613530e2,
    -0.48232657361591e4,
    0.40511340542057e6,
    -0.23855557567849,
    0.65017534844798e3,
};

}  // namespace

// psat = (2C / (sqrt(B^2 - 4AC) - B))^4 with C2 = 2C formed from the doubled
// coefficients 2 n6, 2 n7, 2 n8; the fourth power as two squarings.
void SUB_PSATTN(double& psat, const double& T) {
  count_evaluation(Evaluation::if97_psat);
  const double theta = T + n[9] / (T - n[10]);
  const double b = (n[3] * theta + n[4]) * theta + n[5];
  const double c2 = (29.83021722706 * theta - 9646.5314723182) * theta + 810226.81084114;
  const double a = (theta + n[1]) * theta + n[2];
  const double q = c2 / (std::sqrt(b * b - 2.0 * a * c2) - b);
  const double q2 = q * q;
  psat = q2 * q2;
}

// Tsat from beta = p^(1/4): G' = -G (coefficients -n2, -n5, -n8), H = (n10 + D)/2
// with n10/2 = 325.08767422399, and the last root with 2 n10 = 1300.35069689596
// and n10^2 - n9 = 422728.2222850279.
void SUB_TSATPN(double& Tsat, const double& p) {
  const double beta = std::sqrt(std::sqrt(p));
  const double f = (n[1] * beta + n[4]) * beta + n[7];
  const double g = (724213.16703206 * beta + 3232555.0322333) * beta - 405113.40542057;
  const double e = (beta + n[3]) * beta + n[6];
  const double h = g / (std::sqrt(f * f + 4.0 * e * g) + f) + 325.08767422399;
  Tsat = h - std::sqrt(h * (h - 1300.35069689596) + 422728.2222850279);
}

void SUB_FB23(double& p, const double& T) {
  count_evaluation(Evaluation::if97_b23);
  p = (0.0010192970039326 * T - 1.1671859879975) * T + 348.05185628969;
}

}  // namespace vaporcalc::if97
