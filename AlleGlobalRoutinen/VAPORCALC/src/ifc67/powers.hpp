// Integer powers by repeated multiplication, used by the sub-region
// equations in place of std::pow with integer exponents.
#pragma once

namespace vaporcalc::ifc67 {

// x^n for n >= 0 as x * x * ... * x (left to right); x^0 = 1.
constexpr double ipow(double x, int n) {
  double r = 1.0;
#pragma GCC unroll 64
  for (int i = 0; i < n; ++i) r = r * x;
  return r;
}

// x^n for any integer n; a negative exponent gives 1 / x^(-n).
constexpr double ipow_signed(double x, int n) { return n >= 0 ? ipow(x, n) : 1.0 / ipow(x, -n); }

// The powers x^0 ... x^N as a table, each the product of the one before and
// x (the same values as ipow).
template <int N>
struct PowerTable {
  double p[N + 1];
};

template <int N>
constexpr void fill_power_table(PowerTable<N>& t, double x) {
  t.p[0] = 1.0;
#pragma GCC unroll 64
  for (int k = 1; k <= N; ++k) t.p[k] = t.p[k - 1] * x;
}


}  // namespace vaporcalc::ifc67
