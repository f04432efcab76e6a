// Start volume of the region-3 density search: the sub-region choice and the
// fitted sub-region formulas v0 = vc + P (sub-regions 1 to 6, in the signed
// roots of a discriminant) and v0 = P (sub-region 7).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vaporcalc::if97 {

// Sub-region 1 ... 7 of (p, T) for the start volume (p in MPa, T in K).
void REG3S(const double& p, const double& T, std::int32_t& sub);

// Start volume v0 (m3/kg) for (p, T) in the sub-region sub.
void SUB_VEST3(double& v0, const double& p, const double& T, const std::int32_t& sub);

namespace start_volume {

// Number of basis functions b_k of the fitted formulas and of powers of Y.
inline constexpr std::size_t kRootTerms = 9;
inline constexpr std::size_t kBasis = kRootTerms + 3;
inline constexpr std::size_t kYPowers = 8;

// Coefficients c[j][k] of P = sum_j Y^j sum_k c[j][k] b_k.
using Coefficients = std::array<std::array<double, kBasis>, kYPowers>;

// The variables of a fitted formula at (p, T) in sub-region sub (2 ... 7):
// the basis b_k and Y. Sub-regions 2 to 5: b_k = s1/2^(k/4) s1/4^((k/2)%2)
// s1/8^(k%2), the signed roots of the discriminant D(X, Y), X = p - pc,
// Y = T - Tc (for D > 0 simply D^(k/8)); sub-region 6 the same in quarters,
// b_k = D^(k/4) s1/2^((k/2)%2) s1/4^(k%2); after these kRootTerms terms the
// powers X^1, X^2, ... Sub-region 7: b_k = X^k with X = p/103 - 1,
// Y = T/600 - 1.
struct Variables {
  std::array<double, kBasis> b;
  double y;
};
Variables variables(double p, double T, std::int32_t sub);

// P of the fitted formula of sub-region sub (2 ... 7).
double fitted(const Coefficients& c, const Variables& var);

}  // namespace start_volume
}  // namespace vaporcalc::if97
