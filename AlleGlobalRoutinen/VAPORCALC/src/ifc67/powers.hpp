// Integer powers by repeated multiplication, used by the sub-region
// equations in place of std::pow with integer exponents.
#pragma once

namespace vaporcalc::ifc67 {

// x^n for n >= 0 by binary powering (repeated squaring); x^0 = 1.
constexpr double ipow(double x, int n) {
  double r = 1.0;
  double base = x;
  while (n > 0) {
    if ((n & 1) != 0) r = r * base;
    n >>= 1;
    if (n > 0) base = base * base;
  }
  return r;
}

// x^n for any integer n; a negative exponent gives 1 / x^(-n).
constexpr double ipow_signed(double x, int n) { return n >= 0 ? ipow(x, n) : 1.0 / ipow(x, -n); }

}  // namespace vaporcalc::ifc67
