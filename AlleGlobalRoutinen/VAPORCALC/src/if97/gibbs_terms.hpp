// Terms of a published IF97 sum n * x^I * y^J and their pre-multiplied
// forms: each derivative keeps only the terms whose factor is not zero,
// with the factor folded into the stored constant at compile time.
#pragma once

#include <array>
#include <cstddef>

namespace vaporcalc::if97 {

struct Term {
  int I;
  int J;
  double n;
};

// A term of a derivative: c * x^i * y^j.
struct ScaledTerm {
  int i;
  int j;
  double c;
};

// Keeps the terms for which scale(term) is not zero, with the exponents
// shifted by (di, dj) and the constant multiplied by scale(term) * factor.
template <std::size_t M, std::size_t N, class Scale>
constexpr std::array<ScaledTerm, M> derive(const std::array<Term, N>& terms, Scale scale,
                                           double factor, int di, int dj) {
  std::array<ScaledTerm, M> out{};
  std::size_t k = 0;
  for (const Term& t : terms) {
    const double s = scale(t);
    if (s == 0.0) continue;
    if (k < M) out[k] = ScaledTerm{t.I + di, t.J + dj, t.n * s * factor};
    ++k;
  }
  return out;
}

template <std::size_t N, class Scale>
constexpr std::size_t count_nonzero(const std::array<Term, N>& terms, Scale scale) {
  std::size_t k = 0;
  for (const Term& t : terms) {
    if (scale(t) != 0.0) ++k;
  }
  return k;
}

// Factors of the derivatives of the Gibbs sums.
inline constexpr auto kJJ1 = [](const Term& t) { return double(t.J) * double(t.J - 1); };
inline constexpr auto kI = [](const Term& t) { return double(t.I); };

}  // namespace vaporcalc::if97
