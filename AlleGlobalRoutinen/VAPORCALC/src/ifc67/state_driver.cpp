#include "ifc67/state_driver.hpp"

#include <cmath>

#include "ifc67/constants.hpp"
#include "ifc67/inverse_tasks.hpp"
#include "ifc67/range_checks.hpp"
#include "ifc67/region_scheme.hpp"
#include "ifc67/saturation.hpp"

namespace vaporcalc::ifc67 {
namespace {

constexpr int kHighestTaskBit = 4096;

// The least pressure whose reduced pressure reaches the edge (passes it,
// with `past`), from the pressure of the edge a few units in the last place
// away.
double least_pressure(double beta_edge, bool past) {
  const auto reaches = [&](double p) {
    const double beta = beta_from_bar(p);
    return past ? beta > beta_edge : beta >= beta_edge;
  };
  double p = bar_from_beta(beta_edge);
  while (!reaches(p)) p = std::nextafter(p, INFINITY);
  for (double below = std::nextafter(p, 0.0); reaches(below); below = std::nextafter(p, 0.0)) {
    p = below;
  }
  return p;
}

// The range checks of the tasks: which of the given values each task
// reads. The checks run in one order, pressure, temperature, dryness
// fraction; the tasks that are not available run none.
enum Check : unsigned { kCheckP = 1, kCheckT = 2, kCheckX = 4 };

struct TaskChecks {
  int task;
  unsigned checks;
};

constexpr TaskChecks kTaskChecks[] = {
    {kTaskSatPressure, kCheckT},
    {kTaskSatTemperature, kCheckP},
    {kTaskPhase, kCheckP | kCheckT},
    {kTaskVolume, kCheckP | kCheckT | kCheckX},
    {kTaskPressureFromVolume, kCheckT},
    {kTaskEntropy, kCheckP | kCheckT | kCheckX},
    {kTaskEnthalpy, kCheckP | kCheckT | kCheckX},
    {kTaskTemperatureFromEnthalpy, kCheckP | kCheckX},
};

constexpr unsigned checks_of(int task) {
  for (const TaskChecks& t : kTaskChecks) {
    if (t.task == task) return t.checks;
  }
  return 0;
}

// True when every value the checks test lies inside its range: the checks
// would write nothing, and the blanked messages stay blank. Lets a call
// inside the ranges skip the checks and the look at the messages after them.
bool range_checks_pass(unsigned checks, const StateArgs& a) {
  return ((checks & kCheckP) == 0 || pressure_inside(a.p)) &&
         ((checks & kCheckT) == 0 || temperature_inside(a.t)) &&
         ((checks & kCheckX) == 0 || dryness_inside(a.x));
}

// Runs the checks in their order; true when they left a message. Each
// check writes only when its value fails, so the message of the last
// failing check stands.
bool range_checks_fail(unsigned checks, StateArgs& a) {
  if ((checks & kCheckP) != 0) KONTROLLE_P(a.p, a.msg_de, a.msg_en);
  if ((checks & kCheckT) != 0) KONTROLLE_T(a.t, a.msg_de, a.msg_en);
  if ((checks & kCheckX) != 0) KONTROLLE_X(a.x, a.msg_de, a.msg_en);
  return has_message(a.msg_de);
}

// Returns the lowest set bit up to and including 4096, so a word with several bits gets one task:
// 40 = 8 + 32 gives 8. A word of 8192 gives 0.
int lowest_task_bit(std::int32_t word) {
  for (int bit = 1; bit <= kHighestTaskBit; bit <<= 1) {
    if ((word & bit) != 0) return bit;
  }
  return 0;
}

void saturation_pressure_task(CallContext& ctx, StateArgs& a) {
  const double theta = theta_from_celsius(a.t);
  if (theta > 1.0) {
    set_message(a.msg_de, a.msg_en, kMaxTemperature);
    return;
  }
  double beta_k = 0.0;
  PK_AUS_T(ctx, theta, beta_k, a.p_sat);
}

void saturation_temperature_task(StateArgs& a) {
  const double beta = beta_from_bar(a.p);
  if (beta > 1.0) {
    set_message(a.msg_de, a.msg_en, kMaxPressure);
    return;
  }
  double theta_k = 0.0;
  TK_AUS_P(beta, kSchemeLimits.theta_lo, 1.0, theta_k, a.t_sat);
}

void phase_task(CallContext& ctx, StateArgs& a) {
  static constexpr Text12 kTexts[] = {alle::make_text<12>("Sattdampf   "),
                                      alle::make_text<12>("\xDC" "berh. Dampf"),
                                      alle::make_text<12>("Wasser      ")};
  const PhaseBand band = phase_band(ctx, a.t);
  if (!band.above_critical) a.p_sat = band.p_sat;
  a.phase_no = band.phase_no(a.p);
  a.phase_text = kTexts[a.phase_no - 2];
}

}  // namespace

void B_ZUSTAND(CallContext& ctx, StateArgs& a) {
  alle::blank(a.msg_de);
  alle::blank(a.msg_en);
  a.band = Band::none;
  a.wet = 0;

  const int task = lowest_task_bit(a.task);
  if (task == 0) return;
  const unsigned checks = checks_of(task);
  if (!range_checks_pass(checks, a) && range_checks_fail(checks, a)) return;

  switch (task) {
    case kTaskSatPressure: saturation_pressure_task(ctx, a); break;
    case kTaskSatTemperature: saturation_temperature_task(a); break;
    case kTaskPhase: phase_task(ctx, a); break;
    case kTaskVolume:
    case kTaskEntropy:
    case kTaskEnthalpy: property_task(ctx, a, task); break;
    case kTaskPressureFromVolume: pressure_from_volume_task(ctx, a); break;
    case kTaskTemperatureFromEnthalpy: temperature_from_enthalpy_task(ctx, a); break;
    default:
      // 16, 128, 256, 2048 and 4096 are not available; 4096 also clears X.
      set_message(a.msg_de, a.msg_en, kNotAvailable);
      if (task == kTaskNotAvailableSetsX) a.x = 0.0;
      break;
  }
}

PressureEdges pressure_edges(const PhaseBand& band) {
  if (band.above_critical) return {true, 0.0, 0.0};
  return {false, least_pressure(band.beta_low, false), least_pressure(band.beta_high, true)};
}

}  // namespace vaporcalc::ifc67
