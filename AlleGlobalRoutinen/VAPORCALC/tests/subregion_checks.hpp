// Shared parts of the sub-region tests: published check values as a table of
// (name, computation, printed value), and the three behaviours every inverse
// wrapper must show (round trip, start = end, target beyond the end).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "call_context_support.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/subregion.hpp"

namespace vaporcalc::ifc67::test {

inline double th(double t_celsius) { return theta_from_celsius(t_celsius); }
inline double be(double p_bar) { return beta_from_bar(p_bar); }

// A published check value and the call that must reproduce it.
struct CheckValue {
  const char* name;
  double (*computed)();
  double printed;
};

inline std::ostream& operator<<(std::ostream& os, const CheckValue& c) { return os << c.name; }
inline std::string check_name(const ::testing::TestParamInfo<CheckValue>& info) {
  return info.param.name;
}

// The check values are printed to ten significant digits (some to fewer,
// which the computation still meets to this tolerance).
inline constexpr double kCheckRelTol = 1e-9;

inline void expect_check_value(const CheckValue& c) {
  EXPECT_NEAR(c.computed(), c.printed, std::abs(c.printed) * kCheckRelTol);
}

// A base equation (two inputs, reduced result), a direct wrapper (two
// inputs, reduced and engineering result) and an inverse wrapper (fixed
// input, target, start, end, working variable, engineering result), each
// called with a fresh context.
using BaseEquation = double (*)(double, double);
using DirectWrapper = void (*)(CallContext&, const double&, const double&, double&, double&);
using InverseWrapper = void (*)(CallContext&, const double&, const double&, const double&,
                                const double&, double&, double&);
using Conversion = double (*)(double);

// The engineering result of a direct wrapper.
inline double engineering(DirectWrapper wrapper, double a, double b) {
  double reduced = 0.0;
  double value = 0.0;
  wrapper(fresh(), a, b, reduced, value);
  return value;
}

// The working variable and the engineering result an inverse wrapper leaves.
struct SearchResult {
  double x;
  double value;
};
inline SearchResult searched(InverseWrapper wrapper, double fixed, double target, double start,
                             double end) {
  SearchResult r{0.0, 0.0};
  wrapper(fresh(), fixed, target, start, end, r.x, r.value);
  return r;
}

// A direct wrapper returns its base equation's value and that value converted.
inline void expect_direct_wrapper(BaseEquation base, DirectWrapper wrapper, Conversion convert,
                                  double a, double b) {
  const double want = base(a, b);
  double reduced = 0.0;
  double value = 0.0;
  wrapper(fresh(), a, b, reduced, value);
  EXPECT_EQ(reduced, want);
  EXPECT_EQ(value, convert(reduced));
}

// F1_V of sub-regions 3 and 4, the volume search over the sub-region's own
// bracket, in the shape of an inverse wrapper: the bracket given must be
// that one. F1_P of sub-regions 3 and 4, the equation itself, in the shape
// of a direct wrapper.
template <auto F1_V, const ChiBracket& kBracket>
void volume_search(CallContext& ctx, const double& theta, const double& beta, const double& start,
                   const double& end, double& chi, double& v) {
  EXPECT_EQ(start, kBracket.lo);
  EXPECT_EQ(end, kBracket.hi);
  F1_V(ctx, theta, beta, chi, v);
}
template <auto F1_P>
void pressure_equation(CallContext& ctx, const double& theta, const double& chi, double& beta,
                       double& p) {
  F1_P(ctx, theta, chi, 0.0, 0.0, beta, p);
}

inline constexpr double kSearchRelTol = 1e-5;
inline constexpr double kUntouched = -12345.0;

// The wrapper finds `expected` (within the search tolerance) and converts it.
inline void expect_round_trip(InverseWrapper wrapper, Conversion convert, double fixed,
                              double target, double start, double end, double expected) {
  double x = std::numeric_limits<double>::quiet_NaN();
  double out = kUntouched;
  wrapper(fresh(), fixed, target, start, end, x, out);
  EXPECT_NEAR(x, expected, kSearchRelTol * std::abs(expected));
  EXPECT_EQ(out, convert(x));
}

// start = end finishes at once with the start: the fixed input is NaN, so
// any evaluation of the function would keep the search from finishing.
inline void expect_start_equals_end(InverseWrapper wrapper, Conversion convert, double start) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double x = 0.0;
  double out = kUntouched;
  wrapper(fresh(), nan, 1.0, start, start, x, out);
  EXPECT_EQ(x, start);
  EXPECT_EQ(out, convert(start));
}

// A target whose solution lies beyond the end: the search gives up at the
// end value and leaves the engineering result as it was.
inline void expect_gives_up_at_end(InverseWrapper wrapper, double fixed, double target,
                                   double start, double end) {
  double x = 0.0;
  double out = kUntouched;
  wrapper(fresh(), fixed, target, start, end, x, out);
  EXPECT_NEAR(x, end, 1e-12 * std::abs(end));
  EXPECT_LE(x, end);
  EXPECT_EQ(out, kUntouched);
}

}  // namespace vaporcalc::ifc67::test
