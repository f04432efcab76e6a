// The reversing step search: the one root search of the IFC-67 engine.
//
// It finds x with f(x) = target for a function monotone over [start, end],
// moving from start in steps that reverse and shrink by a factor of ten
// whenever a trial passes the target. The trial count is kept over the whole
// search and never reset; trials taken back at the end value are neither
// evaluated nor counted. Only the end is guarded: x may go below start.
// The search ends under every rounding direction, not only the default.
#pragma once

#include <cmath>

namespace vaporcalc::ifc67 {

enum class Monotony { increasing, decreasing };

struct SearchSpec {
  double target;
  double start;
  double end;
  Monotony direction;
  double rel_tol = 1e-5;
  int step_limit = 1000;
  double abs_step_exit = 0.0;  // > 0: finish when the step falls to this size
};

// More divisions by ten than it takes to bring any finite step to zero when
// rounded to nearest (from the largest double, 1.8e308, to below half the
// smallest denormal, 2.5e-324, are 633).
inline constexpr int kTakeBackLimit = 700;

// Returns true when the search finished (x holds the answer) and false when
// it gave up; x then holds the last trial. A caller writes its engineering
// result only on true. A bracket that is not an ordered pair of finite
// numbers cannot be searched: the search gives up at once with x = start.
template <class F>
bool reversing_step_search(F&& f, const SearchSpec& s, double& x) {
  x = s.start;
  if (!(std::isfinite(s.start) && std::isfinite(s.end) && s.start <= s.end)) return false;
  const bool increasing = s.direction == Monotony::increasing;
  double step = -(s.end - s.start) * 10.0 / 5.0;
  int count = 0;
  for (;;) {
    if (std::abs(step / x) <= s.rel_tol) return true;
    step = step / -10.0;
    if (s.abs_step_exit > 0.0 && std::abs(step) <= s.abs_step_exit) return true;
    for (;;) {
      x = x + step;
      int take_backs = 0;
      while (x > s.end) {
        x = x - step;
        // Taking a trial back can round to one unit above the end when the
        // trial was the end plus a step that hit a rounding tie; x would then
        // stay above the end while the step shrinks to zero, for ever. The
        // trial taken back was the end itself.
        if (x > s.end) x = s.end;
        // Rounded to nearest, the step reaches zero within kTakeBackLimit
        // divisions, and then x is no longer above the end. Rounded upward,
        // the smallest denormal divided by ten stays the smallest denormal
        // and the end plus it stays above the end: the step is then taken
        // as the zero it would have become.
        if (++take_backs > kTakeBackLimit) {
          step = 0.0;
          break;
        }
        step = step / 10.0;
        x = x + step;
      }
      const double y = f(x);
      if (y == s.target) return true;
      const bool passed =
          increasing ? ((y > s.target && step > 0.0) || (y < s.target && step < 0.0))
                     : ((y < s.target && step > 0.0) || (y > s.target && step < 0.0));
      if (passed) break;
      if (++count > s.step_limit) return false;
    }
  }
}

}  // namespace vaporcalc::ifc67
