// Integer powers by repeated multiplication, as the IF97 sums need them
// (no general power function is called).
//
// The loops are unrolled completely (#pragma GCC unroll), so that a routine's
// powers and sums become straight-line code over registers with the
// exponents folded in at compile time; the order of the operations, and so
// every result, is that of the loops as written.
#pragma once

#include <array>
#include <cstddef>

namespace vaporcalc::if97 {

// x^0 ... x^(N-1).
template <std::size_t N>
constexpr std::array<double, N> powers(double x) {
  std::array<double, N> pw{};
  pw[0] = 1.0;
#pragma GCC unroll 64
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
#pragma GCC unroll 64
    for (int e = 1; e <= Hi; ++e) pw[zero + e] = pw[zero + e - 1] * x;
    const double inv = 1.0 / x;
#pragma GCC unroll 64
    for (int e = 1; e <= -Lo; ++e) pw[zero - e] = pw[zero - e + 1] * inv;
  }
  double at(int e) const { return pw[static_cast<std::size_t>(e - Lo)]; }
};

// x^0 ... x^(N-1) with each power the product of two of half its exponent
// (x^2 = x x, x^3 = x x^2, x^6 = x^3 x^3, ...): at most about log2(N)
// multiplications deep, where the chain above is N - 1 deep. The values can
// differ from the chain's in the last bits.
template <std::size_t N>
constexpr std::array<double, N> powers_by_halves(double x) {
  std::array<double, N> pw{};
  pw[0] = 1.0;
  if constexpr (N > 1) pw[1] = x;
#pragma GCC unroll 64
  for (std::size_t k = 2; k < N; ++k) pw[k] = pw[k / 2] * pw[k - k / 2];
  return pw;
}

// x^lo ... x^hi as SignedPowers, each side formed by halves from x and 1/x.
template <int Lo, int Hi>
struct HalvedPowers {
  static_assert(Lo <= 0 && Hi >= 0);
  std::array<double, Hi + 1> up;
  std::array<double, 1 - Lo> down;

  explicit HalvedPowers(double x) : up(powers_by_halves<Hi + 1>(x)),
                                    down(powers_by_halves<1 - Lo>(1.0 / x)) {}
  double at(int e) const {
    return e >= 0 ? up[static_cast<std::size_t>(e)] : down[static_cast<std::size_t>(-e)];
  }
};

}  // namespace vaporcalc::if97
