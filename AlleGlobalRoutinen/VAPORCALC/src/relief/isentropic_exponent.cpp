#include "relief/isentropic_exponent.hpp"

#include <cmath>
#include <cstdint>

#include "ifc67/band.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/range_checks.hpp"
#include "ifc67/region_scheme.hpp"
#include "ifc67/state_driver.hpp"

namespace vaporcalc::relief {
namespace {

constexpr double kRelativeStep = 0.001;
constexpr double kStepLimit = 1000.0;
constexpr double kConverged = 1e-6;  // kJ/(kg K)
constexpr double kAccepted = 0.001;  // kJ/(kg K), after the step limit
// The range of the state driver's checks; the lowest pressure as the
// single-precision value.
constexpr double kTmaxC = ifc67::kCheckTmaxC;
constexpr double kPmaxBar = ifc67::kCheckPmaxBar;
constexpr double kTminC = ifc67::kCheckTminC;
constexpr double kPminBar = static_cast<double>(static_cast<float>(ifc67::kCheckPminBar));
static_assert(kPminBar == static_cast<double>(0.006f));
constexpr double kPressureDecrement = 0.001;  // bar, per pass that searched neither side
constexpr std::int32_t kPhaseWater = 4;       // PHASE_NO of task 4
constexpr double kShortestStep = 0.001;       // of the temperature step, next to the line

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

using ifc67::Band;

// The side of the saturation line on which the state driver evaluated an
// entropy, from the band it returned and the dryness fraction: liquid
// (sub-regions 1 and 4, or the saturation band with X = 0), vapour
// (sub-regions 2 and 3 up to the critical temperature, or the band with
// X = 1), the wet mixture of the band (0 < X < 1), or no side (above the
// critical temperature, where no saturation line separates the phases, and
// for a driver that names no band).
enum class LineSide { none, liquid, vapour, wet };

LineSide line_side(Band band, double t, double x) {
  switch (band) {
    case Band::sub1:
    case Band::sub4: return LineSide::liquid;
    case Band::sub2:
    case Band::sub3:
      return ifc67::theta_from_celsius(t) <= 1.0 ? LineSide::vapour : LineSide::none;
    case Band::wet12:
    case Band::wet34:
      if (x == 0.0) return LineSide::liquid;
      if (x == 1.0) return LineSide::vapour;
      return LineSide::wet;
    default: return LineSide::none;
  }
}

// The sub-region whose equations the state driver used for an entropy or
// volume, from its band and the dryness fraction: 1 ... 4 (the band around
// the critical pressure is evaluated by sub-region 3, a saturation band by
// the sub-region of the phase that X selects), or 0 for a wet mixture and
// for a driver that names no sub-region.
int evaluated_subregion(Band band, double x) {
  if (band == Band::critical) return 3;
  if (const int n = ifc67::subregion_of(band)) return n;
  if (band != Band::wet12 && band != Band::wet34) return 0;
  const ifc67::Sides sides = ifc67::sides_of(band);
  return x == 0.0 ? sides.liquid : x == 1.0 ? sides.vapour : 0;
}

// True when a state evaluated by sub-region n lies across a boundary of the
// region scheme from a reference state of sub-region n0: the 350 degC line
// (1 and 3 or 4) and the boundary line between 2 and 3 (2 and 3 or 4). The
// equations of two sub-regions do not meet exactly there (small jumps in
// entropy and volume), and a difference across the boundary would measure
// the jump rather than the isentrope. Sub-region 4 gives way to 3 at the
// critical temperature with its correction terms vanishing to the second
// derivative: no jump there.
bool across_subregion_boundary(int n0, int n) {
  const bool helmholtz0 = n0 == 3 || n0 == 4;
  const bool helmholtz = n == 3 || n == 4;
  return n0 != 0 && n != 0 && n != n0 && !(helmholtz0 && helmholtz);
}

// The phase probes of a pass by the rule of the IFC-67 phase task, from the
// saturation bands at T0 and at the two temperature steps: these do not
// change between passes, only the pressures compared with them do. A band
// is used only where the driver would be called (the temperature inside
// its limit and its check).
template <class Phases>
struct RulePhases {
  Phases at_t0;
  Phases upper;
  Phases lower;
  bool t0_inside;
  bool upper_inside;
  bool lower_inside;
};

// A band of the rule, formed when a probe first asks for it, once a call
// (a side outside its limits never asks).
struct BandOnDemand {
  ifc67::CallContext* ctx;
  double t;
  mutable bool formed;
  mutable ifc67::PhaseBand band;

  const ifc67::PhaseBand& get() const {
    if (!formed) {
      band = ifc67::phase_band(*ctx, t);
      formed = true;
    }
    return band;
  }
  std::int32_t phase_no(double p) const { return get().phase_no(p); }
};

// The working values of one call. The argument block of the driver is the
// routine's own: it reads PHASE_NO (of the probes the rule does not
// answer), S and V from it, and the band of its
// entropy and volume calls to tell on which side of the saturation line
// and of the sub-region boundaries each state lies.
struct Isex {
  StateDriver driver;
  ifc67::CallContext& ctx;
  Text80& msg_de;
  Text80& msg_en;
  double x;
  double t0;
  double p0;
  double dp;
  double dt;
  double s0;
  LineSide side0;   // side of the reference state
  int subregion0;   // sub-region of the reference state (0: a wet mixture, or none)
  // A search met a state on the other side than side0, or one across a
  // sub-region boundary that the reference state's equations give no value.
  bool other_side;
  StateArgs args;
  bool messages_blank;  // the caller's message fields have been blanked
  // The phase probes by the rule of the IFC-67 phase task, or none (every
  // probe a call of the driver's phase task).
  const RulePhases<BandOnDemand>* rule;
};

// The caller's message fields after a probe without a message: blank.
void blank_messages(Isex& c) {
  if (!c.messages_blank) {
    alle::blank(c.msg_de);
    alle::blank(c.msg_en);
    c.messages_blank = true;
  }
}

// One driver call; the driver's message fields become the caller's. False
// when the driver left a message. The driver blanks both fields first and
// writes them only together, so without a message the caller's fields are
// blanked once rather than copied at every call.
bool probe(Isex& c, ifc67::Task task, double t, double p) {
  c.args.task = task;
  c.args.t = t;
  c.args.p = p;
  c.args.x = c.x;
  c.driver(c.ctx, c.args);
  if (has_message(c.args.msg_de)) {
    c.msg_de = c.args.msg_de;
    c.msg_en = c.args.msg_en;
    c.messages_blank = false;
    return false;
  }
  blank_messages(c);
  return true;
}

// The phase at (t, p): with the rule, from the band at t (one of the rule's
// bands: at T0 or at a temperature step) wherever the driver's checks would
// pass, leaving what a driver call without a message leaves; else a call
// of the driver's phase task.
bool phase(Isex& c, const BandOnDemand* band, double t, double p, std::int32_t& phase_no) {
  if (band != nullptr && ifc67::pressure_inside(p) && ifc67::temperature_inside(t)) {
    phase_no = band->phase_no(p);
    blank_messages(c);
    return true;
  }
  if (!probe(c, ifc67::kTaskPhase, t, p)) return false;
  phase_no = c.args.phase_no;
  return true;
}

bool entropy(Isex& c, double t, double p, double& s) {
  if (!probe(c, ifc67::kTaskEntropy, t, p)) return false;
  s = c.args.s;
  return true;
}

// The property of a property task at (t, p) by the equations of the
// reference state's sub-region, when the driver has just evaluated it by
// those of a sub-region across a boundary from it: each equation is smooth
// a little past its boundary, so the isentrope search and its volumes stay
// on one surface. False when they give no value there (a volume search of
// sub-region 3 or 4 that gave up, or not a number).
bool own_subregion(Isex& c, Band band, int task, double t, double p, double& value) {
  if (!across_subregion_boundary(c.subregion0, evaluated_subregion(band, c.x))) return true;
  double reduced = 0.0;
  double own = std::nan("");
  ifc67::subregion_property(c.ctx, c.subregion0, task, ifc67::theta_for_region_scheme(t),
                            ifc67::beta_from_bar(p), reduced, own);
  if (std::isnan(own)) return false;
  value = own;
  return true;
}

// An entropy of the isentrope search. A state on the other side of the
// saturation line than the reference state belongs to another phase: its
// entropy jumps by the entropy of evaporation, and a search that brackets
// that jump creeps towards the jump and stops at its entropy tolerance
// wherever that happens to be met (for water up to several percent off the
// exponent), or converges on the jump itself. Such a state ends the search
// of its side (other_side is set); true while the search may go on.
//
// A state of the same phase across a sub-region boundary (the 350 degC line,
// the boundary line between sub-regions 2 and 3) is evaluated by the
// equations of the reference state's sub-region instead; where even that
// gives no value, it ends the search of its side like a state of the other
// phase.
bool search_entropy(Isex& c, double t, double p, double& s) {
  if (!entropy(c, t, p, s)) return false;
  const Band band = c.args.band;
  const LineSide side = line_side(band, t, c.x);
  const bool other_phase = c.side0 != LineSide::none && side != LineSide::none && side != c.side0;
  if (!other_phase && own_subregion(c, band, ifc67::kTaskEntropy, t, p, s)) return true;
  c.other_side = true;
  return false;
}

bool loop_message(Isex& c, LoopNumber loop);

// A volume; at an end point of the isentrope across a sub-region boundary,
// by the equations that its entropy came from. Should their volume search
// give up there, the search of that side reports that it did not finish.
bool volume(Isex& c, double t, double p, double& v) {
  if (!probe(c, ifc67::kTaskVolume, t, p)) return false;
  v = c.args.v;
  if (own_subregion(c, c.args.band, ifc67::kTaskVolume, t, p, v)) return true;
  return loop_message(c, p > c.p0 ? kLoopUpperFalsePosition : kLoopLowerFalsePosition);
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
    if (!search_entropy(c, t, p, s)) return false;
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

// One side of the reference state: +1 for the upper point at p0 + dp,
// -1 for the lower point at p0 - dp, with the numbers of its three loops.
struct Side {
  double sign;
  LoopNumber first_end;
  LoopNumber second_end;
  LoopNumber false_position;
};

constexpr Side kUpper{1.0, kLoopUpperFirst, kLoopUpperSecond, kLoopUpperFalsePosition};
constexpr Side kLower{-1.0, kLoopLowerFirst, kLoopLowerSecond, kLoopLowerFalsePosition};

// Temperature of the isentrope at p0 + sign * dp. The first end lies at T0
// on the first pressure step whose entropy differs from s0, the second end
// at the first temperature step (upward on the upper side, downward on the
// lower side) whose entropy reaches s0 from that side.
bool search_isentrope(Isex& c, const Side& side, double& t_found) {
  const double p_side = c.p0 + side.sign * c.dp;
  double count = 0.0;
  double p_first = c.p0;
  double s_first = 0.0;
  do {
    p_first = p_first + side.sign * c.dp;
    if (!search_entropy(c, c.t0, p_first, s_first)) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, side.first_end);
  } while (s_first == c.s0);

  // A temperature step that lands on the other side of the saturation line
  // is taken back and shortened to a tenth, down to a thousandth of the
  // step: the isentrope may lie before the line (water, whose isentrope
  // barely changes its temperature). Beyond that the side is given up.
  count = 0.0;
  double t_second = c.t0;
  double s_second = 0.0;
  double t_step = side.sign * c.dt;
  bool stepped = false;  // a step has been taken
  do {
    const double t_try = t_second + t_step;
    double s_try = 0.0;
    const bool in_phase = search_entropy(c, t_try, p_side, s_try);
    if (!in_phase && !c.other_side) return false;
    count += 1.0;
    if (count > kStepLimit) return loop_message(c, side.second_end);
    if (!in_phase) {
      if (std::fabs(t_step) <= kShortestStep * c.dt) return false;
      c.other_side = false;
      t_step = t_step / 10.0;
      continue;
    }
    t_second = t_try;
    s_second = s_try;
    stepped = true;
    // until s0 is reached: from below upward, from above downward
  } while (!stepped || side.sign * (c.s0 - s_second) > 0.0);

  return false_position(c, p_side, c.t0, s_first, t_second, s_second, side.false_position,
                        t_found);
}

// Searches one side; false on a message. A search that met a state on the
// other side of the saturation line leaves the side unsearched (`searched`
// false), as if its phase probes had failed.
bool search_side(Isex& c, const Side& side, double& t_found, bool& searched) {
  c.other_side = false;
  if (search_isentrope(c, side, t_found)) return true;
  if (!c.other_side) return false;
  searched = false;
  return true;
}

// The rule's bands at T0 and at the two temperature steps, or none.
const BandOnDemand* band_at_t0(const Isex& c) { return c.rule ? &c.rule->at_t0 : nullptr; }
const BandOnDemand* band_above(const Isex& c) { return c.rule ? &c.rule->upper : nullptr; }
const BandOnDemand* band_below(const Isex& c) { return c.rule ? &c.rule->lower : nullptr; }

// True when both states at the pressure p (at T0 and at the temperature
// step t, whose band of the rule is `band_t`) have the phase of the
// reference state; with `corner` false only the state at T0 is probed.
bool same_phase(Isex& c, std::int32_t phase0, const BandOnDemand* band_t, double t, double p,
                bool corner, bool& same) {
  std::int32_t at_t0 = 0;
  std::int32_t at_t = phase0;
  if (!phase(c, band_at_t0(c), c.t0, p, at_t0)) return false;
  if (corner && !phase(c, band_t, t, p, at_t)) return false;
  same = at_t == phase0 && at_t0 == phase0;
  return true;
}

// The limits of the two sides at the reference pressure p0: a side is
// probed only inside them, so no probe leaves the range of the driver.
bool upper_inside_limits(const Isex& c, double p0) {
  return c.t0 + c.dt <= kTmaxC && p0 + c.dp <= kPmaxBar;
}
bool lower_inside_limits(const Isex& c, double p0) {
  return c.t0 - c.dt >= kTminC && p0 - c.dp >= kPminBar;
}

RulePhases<BandOnDemand> rule_phases(Isex& c) {
  const double t_up = c.t0 + c.dt;
  const double t_dn = c.t0 - c.dt;
  return {{&c.ctx, c.t0, false, {}},
          {&c.ctx, t_up, false, {}},
          {&c.ctx, t_dn, false, {}},
          ifc67::temperature_inside(c.t0),
          t_up <= kTmaxC && ifc67::temperature_inside(t_up),
          t_dn >= kTminC && ifc67::temperature_inside(t_dn)};
}

RulePhases<ifc67::PressureEdges> with_pressure_edges(const RulePhases<BandOnDemand>& r) {
  RulePhases<ifc67::PressureEdges> e{};
  e.t0_inside = r.t0_inside;
  e.upper_inside = r.upper_inside;
  e.lower_inside = r.lower_inside;
  if (r.t0_inside) e.at_t0 = ifc67::pressure_edges(r.at_t0.get());
  if (r.upper_inside) e.upper = ifc67::pressure_edges(r.upper.get());
  if (r.lower_inside) e.lower = ifc67::pressure_edges(r.lower.get());
  return e;
}

// True when the side probed at the pressure p, against the band at its
// temperature step, cannot be searched and its probes leave no message.
template <class Phases>
bool side_fails_by_rule(const RulePhases<Phases>& r, const Phases& at_t, bool t_inside,
                        std::int32_t phase0, double p) {
  if (!t_inside || !ifc67::pressure_inside(p)) return false;
  return r.at_t0.phase_no(p) != phase0 || at_t.phase_no(p) != phase0;
}

// True when the pass at the reference pressure p0 searches neither side
// and leaves no message, by the rule: each of its calls inside the ranges
// of the driver's checks (the entropy of the reference state checks X as
// well), the reference state not water (whose first pass goes on at T0
// alone), and the probes of each side inside its limits failing.
template <class Phases>
bool pass_searches_nothing(const Isex& c, const RulePhases<Phases>& r, double p0) {
  if (!r.t0_inside || !ifc67::pressure_inside(p0) || !ifc67::dryness_inside(c.x)) return false;
  const std::int32_t phase0 = r.at_t0.phase_no(p0);
  if (phase0 == kPhaseWater) return false;
  if (upper_inside_limits(c, p0) &&
      !side_fails_by_rule(r, r.upper, r.upper_inside, phase0, p0 + c.dp)) {
    return false;
  }
  return !lower_inside_limits(c, p0) ||
         side_fails_by_rule(r, r.lower, r.lower_inside, phase0, p0 - c.dp);
}

// The bounds that the pressures of a pass (p0 and p0 +/- dp) are compared
// with by the rule: the limits of the driver's checks and of the sides, and
// the band edges (0 for a band not used).
struct PassBounds {
  double bound[10];

  // True when no bound lies between lo and hi, both included.
  bool none_within(double lo, double hi) const {
    bool none = true;
    for (const double b : bound) none = none && !(lo <= b && b <= hi);
    return none;
  }
};

PassBounds pass_bounds(const RulePhases<ifc67::PressureEdges>& e) {
  return {{ifc67::kCheckPminBar, ifc67::kCheckPmaxBar, kPminBar, kPmaxBar, e.at_t0.p_low,
           e.at_t0.p_high, e.upper.p_low, e.upper.p_high, e.lower.p_low, e.lower.p_high}};
}

// Passes lowered over at once where no bound of the pass lies between.
constexpr int kPassesAtOnce = 16;

// Lowers the reference pressure over the passes that search nothing, by
// the rule, as those passes would; true when it lowered it. The first pass
// is decided from the bands as they are (a state off the saturation line
// needs no more); the further passes compare pressures only. Each pressure
// of a pass falls as p0 falls (p0 +/- dp rounded the same way), so every
// comparison of the rule comes out alike for all passes between two passes
// when no bound lies between their pressures: after a pass that searches
// nothing, kPassesAtOnce passes are lowered over at once where that holds,
// else one at a time.
bool skip_passes_that_search_nothing(Isex& c) {
  const RulePhases<BandOnDemand>& bands = *c.rule;
  if (!pass_searches_nothing(c, bands, c.p0)) return false;
  const RulePhases<ifc67::PressureEdges> edges = with_pressure_edges(bands);
  const PassBounds bounds = pass_bounds(edges);
  for (;;) {
    double last = c.p0;
    for (int i = 0; i < kPassesAtOnce; ++i) last = last - kPressureDecrement;
    if (bounds.none_within(last, c.p0) && bounds.none_within(last + c.dp, c.p0 + c.dp) &&
        bounds.none_within(last - c.dp, c.p0 - c.dp)) {
      c.p0 = last;
      continue;
    }
    for (int i = 0; i < kPassesAtOnce; ++i) {
      c.p0 = c.p0 - kPressureDecrement;
      if (!pass_searches_nothing(c, edges, c.p0)) return true;
    }
  }
}

}  // namespace

void isentropic_exponent(StateDriver driver, PhaseProbes probes, ifc67::CallContext& ctx,
                         Text80& msg_de, Text80& msg_en, const double& t, const double& p,
                         const double& x, double& kappa) {
  Isex c{driver, ctx, msg_de, msg_en, x, t, p, 0.0, 0.0, 0.0, LineSide::none, 0, false,
         StateArgs{}, false, nullptr};
  c.dp = kRelativeStep * c.p0;
  c.dt = kRelativeStep * c.t0;
  const RulePhases<BandOnDemand> rule = rule_phases(c);
  if (probes == PhaseProbes::ifc67_rule) c.rule = &rule;

  double t_up = 0.0;
  double p_up = 0.0;
  double t_dn = 0.0;
  double p_dn = 0.0;
  bool upper = false;
  // Water next to the saturation line: lowering the pressure would take the
  // reference state across the line into the steam. Instead its sides are
  // probed at T0 only (the temperature steps of a liquid isentrope are
  // tiny), with the liquid evaluated in the saturation band (X = 0), and the
  // searches themselves keep to the liquid.
  bool water_near_line = false;
  for (bool first_pass = true;; first_pass = false) {
    if (c.rule != nullptr && !water_near_line && skip_passes_that_search_nothing(c)) {
      first_pass = false;
    }
    std::int32_t phase0 = 0;
    if (!phase(c, band_at_t0(c), c.t0, c.p0, phase0)) return;
    if (!entropy(c, c.t0, c.p0, c.s0)) return;
    const Band band0 = c.args.band;
    c.side0 = line_side(band0, c.t0, c.x);
    c.subregion0 = evaluated_subregion(band0, c.x);
    const bool corner = !water_near_line;

    // A side is searched only inside the limits and when the pressure step
    // and the temperature step keep the phase of the reference state; the
    // limits are tested first, so no probe leaves the range of the driver.
    upper = false;
    if (upper_inside_limits(c, c.p0)) {
      if (!same_phase(c, phase0, band_above(c), c.t0 + c.dt, c.p0 + c.dp, corner, upper)) return;
    }
    if (upper) {
      p_up = c.p0 + c.dp;
      if (!search_side(c, kUpper, t_up, upper)) return;
    }
    if (!upper) {
      t_up = c.t0;
      p_up = c.p0;
    }

    bool lower = false;
    if (lower_inside_limits(c, c.p0)) {
      if (!same_phase(c, phase0, band_below(c), c.t0 - c.dt, c.p0 - c.dp, corner, lower)) return;
    }
    if (lower) {
      p_dn = c.p0 - c.dp;
      if (!search_side(c, kLower, t_dn, lower)) return;
    }
    if (!lower) {
      t_dn = c.t0;
      p_dn = c.p0;
    }

    if (t_dn != t_up || p_dn != p_up) break;
    // Neither side could be searched (on the saturation line, for
    // instance): lower the reference pressure and try again, with the
    // steps unchanged; water is probed again at T0 instead.
    if (first_pass && phase0 == kPhaseWater) {
      water_near_line = true;
      c.x = 0.0;
      continue;
    }
    if (water_near_line) {
      loop_message(c, kLoopUpperFalsePosition);
      return;
    }
    c.p0 = c.p0 - kPressureDecrement;
  }

  double v0 = 0.0;
  double v_up = 0.0;
  double v_dn = 0.0;
  if (!volume(c, c.t0, c.p0, v0)) return;
  if (!volume(c, t_up, p_up, v_up)) return;
  if (!volume(c, t_dn, p_dn, v_dn)) return;

  const double result = -((p_dn - p_up) / (v_dn - v_up)) * (v0 / c.p0);
  // Two points of equal volume give no exponent, and a volume that does not
  // fall as the pressure rises gives no physical one: report the search
  // that produced them rather than an infinite, undefined or non-positive
  // value.
  if (!(result > 0.0) || !std::isfinite(result)) {
    loop_message(c, upper ? kLoopUpperFalsePosition : kLoopLowerFalsePosition);
    return;
  }
  kappa = result;
}

void B_ISEX(ifc67::CallContext& ctx, Text80& msg_de, Text80& msg_en, const double& t,
            const double& p, const double& x, double& kappa) {
  isentropic_exponent(ifc67::B_ZUSTAND, PhaseProbes::ifc67_rule, ctx, msg_de, msg_en, t, p, x,
                      kappa);
}

}  // namespace vaporcalc::relief
