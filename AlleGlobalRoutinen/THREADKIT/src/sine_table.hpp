// sin(pi / n) for the whole bolt counts n = 1 ... 1024, bit for bit as
// sin_f(kPi / n) gives it: the single-precision quotient, its sine in double
// precision, rounded once to float. The bolt-count search asks for the
// chord of every count it tries, about a hundred sines per request.
//
// The table is formed at compile time: the sine of the (exact) double value
// of the quotient by its Taylor series in double-double arithmetic (about
// 100 bits), rounded to double and then to float. That is the correctly
// rounded double sine rounded once to float; the tests check every entry
// against the run-time library's sine on each platform (Linux and the
// Windows DLL).
#pragma once

#include <array>
#include <cmath>

#include "single_precision.hpp"

namespace threadkit {

namespace sine_table_detail {

// A double-double number hi + lo, |lo| <= ulp(hi) / 2.
struct Dd {
  double hi;
  double lo;
};

constexpr Dd quick_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

constexpr Dd two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

constexpr Dd split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

constexpr Dd two_prod(double a, double b) {
  const double p = a * b;
  const Dd x = split(a);
  const Dd y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr Dd add(Dd a, Dd b) {
  Dd s = two_sum(a.hi, b.hi);
  const Dd t = two_sum(a.lo, b.lo);
  s = quick_two_sum(s.hi, s.lo + t.hi);
  return quick_two_sum(s.hi, s.lo + t.lo);
}

constexpr Dd negate(Dd a) { return {-a.hi, -a.lo}; }

constexpr Dd mul(Dd a, Dd b) {
  const Dd p = two_prod(a.hi, b.hi);
  return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr Dd div(Dd a, double b) {
  const double q1 = a.hi / b;
  Dd r = add(a, negate(two_prod(q1, b)));
  const double q2 = r.hi / b;
  r = add(r, negate(two_prod(q2, b)));
  const double q3 = r.hi / b;
  return add(quick_two_sum(q1, q2), {q3, 0.0});
}

// sin x for 0 < x <= 3.2, rounded to the nearest double.
constexpr double sine(double x) {
  const Dd xx = mul({x, 0.0}, {x, 0.0});
  Dd term{x, 0.0};
  Dd sum{x, 0.0};
  // Until the terms fall below 2^-120 of the sum (30 terms at most for x
  // up to pi).
  for (int k = 1; k <= 40 && term.hi > 0x1p-120 * sum.hi; ++k) {
    term = div(mul(term, xx), static_cast<double>((2 * k) * (2 * k + 1)));
    sum = add(sum, k % 2 == 1 ? negate(term) : term);
  }
  return sum.hi + sum.lo;
}

}  // namespace sine_table_detail

inline constexpr int kSineTableCounts = 1024;

inline constexpr std::array<float, kSineTableCounts + 1> kSinPiOver = [] {
  std::array<float, kSineTableCounts + 1> t{};
  for (int n = 1; n <= kSineTableCounts; ++n) {
    const float x = kPi / static_cast<float>(n);
    t[n] = static_cast<float>(sine_table_detail::sine(static_cast<double>(x)));
  }
  return t;
}();

// sin_f(kPi / n): from the table for a whole n from 1 to 1024, else computed.
inline float sin_pi_over(float n) {
  if (n >= 1.0f && n <= static_cast<float>(kSineTableCounts) && n == std::trunc(n)) {
    return kSinPiOver[static_cast<int>(n)];
  }
  return sin_f(kPi / n);
}

}  // namespace threadkit
