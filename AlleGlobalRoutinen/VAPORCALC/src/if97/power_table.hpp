// Integer powers by repeated multiplication, as the IF97 sums need them
// (no general power function is called).
#pragma once

#include <array>
#include <cstddef>

namespace vaporcalc::if97 {

// x^0 ... x^(N-1).
template <std::size_t N>
constexpr std::array<double, N> powers(double x) {
  std::array<double, N> pw{};
  pw[0] = 1.0;
  for (std::size_t k = 1; k < N; ++k) pw[k] = pw[k - 1] * x;
  return pw;
}

// x^lo ... x^hi (lo <= 0 <= hi), stored from index 0; at(e) gives x^e.
template <int Lo, int Hi>
struct SignedPowers {
  static_assert(Lo <= 0 && Hi >= 0);
  std::array<double, Hi - Lo + 1> pw{};

  explicit SignedPowers(double x) {
    constexpr int zero = -Lo;
    pw[zero] = 1.0;
    for (int e = 1; e <= Hi; ++e) pw[zero + e] = pw[zero + e - 1] * x;
    const double inv = 1.0 / x;
    for (int e = 1; e <= -Lo; ++e) pw[zero - e] = pw[zero - e + 1] * inv;
  }
  double at(int e) const { return pw[static_cast<std::size_t>(e - Lo)]; }
};

}  // namespace vaporcalc::if97
