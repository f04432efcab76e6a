#include "relief/isentropic_exponent.hpp"

#include <cmath>

#include "ifc67/state_driver.hpp"

namespace vaporcalc::relief {
namespace {

constexpr double kRelativeStep = 0.001;
constexpr double kStepLimit = 1000.0;
constexpr double kConverged = 1e-6;  // kJ/(kg K)
constexpr double kAccepted = 0.001;  // kJ/(kg K), after the step limit
constexpr double kTmaxC = 790.0;
constexpr double kPmaxBar = 780.0;
constexpr double kTminC = 1.0;
constexpr double kPminBar = static_cast<double>(0.006f);  // single-precision limit
constexpr double kPressureDecrement = 0.001;  // bar, per pass that searched neither side

// Failing searches, numbered as their messages: the two ends and the false
// position of the upper point, then the same for the lower point.
enum LoopNumber : char {
  kLoopUpperFirst = '1',
  kLoopUpperSecond = '2',
  kLoopUpperFalsePosition = '3',
  kLoopLowerFirst = '4',
  kLoopLowerSecond = '5',
  kLoopLowerFalsePosition = '6',
};

// The working values of one call. The argument block of the driver is the
// routine's own: it reads only PHASE_NO, S and V from it.
struct Isex {
  StateDriver driver;
  Text80& msg_de;
  Text80& msg_en;
  double x;
  double t0;
  double p0;
  double dp;
  double dt;
  double s0;
  StateArgs args;
};

// One driver call; the driver's message fields become the caller's. False
// when the driver left a message.
bool probe(Isex& c, ifc67::Task task, double t, double p) {
  c.args.task = task;
  c.args.t = t;
  c.args.p = p;
  c.args.x = c.x;
  c.driver(c.args);
  c.msg_de = c.args.msg_de;
  c.msg_en = c.args.msg_en;
  return !has_message(c.args.msg_de);
}

bool phase(Isex& c, double t, double p, std::int32_t& phase_no) {
  if (!probe(c, ifc67::kTaskPhase, t, p)) return false;
  phase_no = c.args.phase_no;
  return true;
}

bool entropy(Isex& c, double t, double p, double& s) {
  if (!probe(c, ifc67::kTaskEntropy, t, p)) return false;
  s = c.args.s;
  return true;
}

bool volume(Isex& c, double t, double p, double& v) {
  if (!probe(c, ifc67::kTaskVolume, t, p)) return false;
  v = c.args.v;
  return true;
}

// Writes the message of a search that did not finish; always false.
bool loop_message(Isex& c, LoopNumber loop) {
  char de[] = "01ERROR > Endlosschleife in Subroutine B_ISEX [n]!";
  de[sizeof de - 4] = static_cast<char>(loop);
  alle::assign(c.msg_de, de);
  alle::assign(c.msg_en, "02ERROR > Loop in subroutine B_ISEX !");
  return false;
}

// False position for the temperature of entropy s0 at the pressure p
// between the ends (t1, s1) and (t2, s2). A new point replaces the first end
// when its entropy is below s0, else the second. After 1001 evaluations a
// residual below 0.001 is accepted.
bool false_position(Isex& c, double p, double t1, double s1, double t2, double s2,
                    LoopNumber loop, double& t_found) {
  double count = 0.0;
  double t = 0.0;
  double s = 0.0;
  do {
    t = t1 + (t2 - t1) * (c.s0 - s1) / (s2 - s1);
    if (!entropy(c, t, p, s)) return false;
    if (std::fabs(s - c.s0) < kConverged) {
      t_found = t;
      return true;
    }
    if (s < c.s0) {
      t1 = t;
      s1 = s;
    } else {
      t2 = t;
      s2 = s;
    }
    count += 1.0;
  } while (count <= kStepLimit);
  if (std::fabs(s - c.s0) < kAccepted) {
    t_found = t;
    return true;
  }
  return loop_message(c, loop);
}

// Temperature of the isentrope at p0 + dp. The first end lies at T0 on the
// first pressure step whose entropy differs from s0, the second end at the
// first temperature step whose entropy reaches s0.
bool search_upper(Isex& c, double& t_up) {
  double count = 0.0;
  double p_a = c.p0;
  double s_a = 0.0;
  do {
    p_a = p_a + c.dp;
    if (!entropy(c, c.t0, p_a, s_a)) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, kLoopUpperFirst);
  } while (s_a == c.s0);

  count = 0.0;
  double t_b = c.t0;
  double s_b = 0.0;
  do {
    t_b = t_b + c.dt;
    if (!entropy(c, t_b, c.p0 + c.dp, s_b)) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, kLoopUpperSecond);
  } while (s_b < c.s0);

  return false_position(c, c.p0 + c.dp, c.t0, s_a, t_b, s_b, kLoopUpperFalsePosition, t_up);
}

// The mirror image at p0 - dp: temperature steps downward until the entropy
// no longer exceeds s0.
bool search_lower(Isex& c, double& t_dn) {
  double count = 0.0;
  double p_c = c.p0;
  double s_c = 0.0;
  do {
    p_c = p_c - c.dp;
    if (!entropy(c, c.t0, p_c, s_c)) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, kLoopLowerFirst);
  } while (s_c == c.s0);

  count = 0.0;
  double t_d = c.t0;
  double s_d = 0.0;
  do {
    t_d = t_d - c.dt;
    if (!entropy(c, t_d, c.p0 - c.dp, s_d)) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, kLoopLowerSecond);
  } while (s_d > c.s0);

  return false_position(c, c.p0 - c.dp, c.t0, s_c, t_d, s_d, kLoopLowerFalsePosition, t_dn);
}

// True when both states at the pressure p (at T0 and at the temperature
// step t) have the phase of the reference state.
bool same_phase(Isex& c, std::int32_t phase0, double t, double p, bool& same) {
  std::int32_t at_t0 = 0;
  std::int32_t at_t = 0;
  if (!phase(c, c.t0, p, at_t0)) return false;
  if (!phase(c, t, p, at_t)) return false;
  same = at_t == phase0 && at_t0 == phase0;
  return true;
}

}  // namespace

void isentropic_exponent(StateDriver driver, Text80& msg_de, Text80& msg_en, const double& t,
                         const double& p, const double& x, double& kappa) {
  Isex c{driver, msg_de, msg_en, x, t, p, 0.0, 0.0, 0.0, StateArgs{}};
  c.dp = kRelativeStep * c.p0;
  c.dt = kRelativeStep * c.t0;

  double t_up = 0.0;
  double p_up = 0.0;
  double t_dn = 0.0;
  double p_dn = 0.0;
  bool upper = false;
  for (;;) {
    std::int32_t phase0 = 0;
    if (!phase(c, c.t0, c.p0, phase0)) return;
    if (!entropy(c, c.t0, c.p0, c.s0)) return;

    // A side is searched only inside the limits and when the pressure step
    // and the temperature step keep the phase of the reference state; the
    // limits are tested first, so no probe leaves the range of the driver.
    upper = false;
    if (c.t0 + c.dt <= kTmaxC && c.p0 + c.dp <= kPmaxBar) {
      if (!same_phase(c, phase0, c.t0 + c.dt, c.p0 + c.dp, upper)) return;
    }
    if (upper) {
      p_up = c.p0 + c.dp;
      if (!search_upper(c, t_up)) return;
    } else {
      t_up = c.t0;
      p_up = c.p0;
    }

    bool lower = false;
    if (c.t0 - c.dt >= kTminC && c.p0 - c.dp >= kPminBar) {
      if (!same_phase(c, phase0, c.t0 - c.dt, c.p0 - c.dp, lower)) return;
    }
    if (lower) {
      p_dn = c.p0 - c.dp;
      if (!search_lower(c, t_dn)) return;
    } else {
      t_dn = c.t0;
      p_dn = c.p0;
    }

    // Neither side could be searched (on the saturation line, for
    // instance): lower the reference pressure and try again, with the
    // steps unchanged.
    if (t_dn == t_up && p_dn == p_up) {
      c.p0 = c.p0 - kPressureDecrement;
      continue;
    }
    break;
  }

  double v0 = 0.0;
  double v_up = 0.0;
  double v_dn = 0.0;
  if (!volume(c, c.t0, c.p0, v0)) return;
  if (!volume(c, t_up, p_up, v_up)) return;
  if (!volume(c, t_dn, p_dn, v_dn)) return;

  const double result = -((p_dn - p_up) / (v_dn - v_up)) * (v0 / c.p0);
  // Two points of equal volume give no exponent: report the search that
  // produced them rather than an infinite or undefined value.
  if (!std::isfinite(result)) {
    loop_message(c, upper ? kLoopUpperFalsePosition : kLoopLowerFalsePosition);
    return;
  }
  kappa = result;
}

void B_ISEX(Text80& msg_de, Text80& msg_en, const double& t, const double& p, const double& x,
            double& kappa) {
  isentropic_exponent(ifc67::B_ZUSTAND, msg_de, msg_en, t, p, x, kappa);
}

}  // namespace vaporcalc::relief
