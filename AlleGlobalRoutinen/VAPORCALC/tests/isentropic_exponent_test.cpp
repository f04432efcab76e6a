// Isentropic exponent by differences along the isentrope. The search and
// the difference are checked on model fluids with a known exponent, whose
// state driver records every call; the IFC-67 values through the real
// driver follow.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include "case_name.hpp"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ifc67/state_driver.hpp"
#include "relief/isentropic_exponent.hpp"

namespace vaporcalc::relief {
namespace {

using ifc67::kTaskEntropy;
using ifc67::kTaskPhase;
using ifc67::kTaskVolume;

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

std::string loop_message(int n) {
  return "01ERROR > Endlosschleife in Subroutine B_ISEX [" + std::to_string(n) + "]!";
}
const std::string kLoopEn = "02ERROR > Loop in subroutine B_ISEX !";

// A model fluid. Entropy and volume of an ideal gas by default:
// s = cp ln T - R ln p, v = R T / p, so kappa = cp / (cp - R).
struct Model {
  enum class Entropy { ideal_gas, no_pressure_effect, no_temperature_effect, step };
  Entropy entropy = Entropy::ideal_gas;
  double cp = 2.0;
  double r = 0.4615;
  bool constant_volume = false;
  bool volume_rises_with_pressure = false;
  // Entropy step of height 1 at t0 +/- dt/2 on top of -slope ln(p/p0).
  double step_t0 = 0.0;
  double step_dt = 0.0;
  double step_p0 = 1.0;
  double step_slope = 10.0;
  // Phase 3 everywhere, or a saturation band around p(t) = band_p + 0.2 (t - band_t).
  bool band = false;
  double band_t = 180.0;
  double band_p = 10.0;
  double band_width = 0.00123;
  int fail_at = 0;  // the call that reports a message (0: none)

  double kappa() const { return cp / (cp - r); }
};

// A driver call as the exponent made it.
struct Call {
  std::int32_t task;
  double t;
  double p;
  double x;
};

Model* g_model = nullptr;
std::vector<Call>* g_calls = nullptr;

void model_driver(ifc67::CallContext& /*ctx*/, StateArgs& a) {
  Model& m = *g_model;
  alle::blank(a.msg_de);
  alle::blank(a.msg_en);
  g_calls->push_back({a.task, a.t, a.p, a.x});
  if (static_cast<int>(g_calls->size()) == m.fail_at) {
    alle::assign(a.msg_de, "01ERROR > model");
    alle::assign(a.msg_en, "02ERROR > model");
    return;
  }
  const double tk = a.t + 273.15;
  switch (a.task) {
    case kTaskPhase:
      if (m.band) {
        const double b = m.band_p + 0.2 * (a.t - m.band_t);
        a.phase_no = a.p < b * (1.0 - m.band_width) ? 3 : a.p <= b * (1.0 + m.band_width) ? 2 : 4;
      } else {
        a.phase_no = 3;
      }
      break;
    case kTaskEntropy:
      switch (m.entropy) {
        case Model::Entropy::ideal_gas: a.s = m.cp * std::log(tk) - m.r * std::log(a.p); break;
        case Model::Entropy::no_pressure_effect: a.s = m.cp * std::log(tk); break;
        case Model::Entropy::no_temperature_effect: a.s = -m.r * std::log(a.p); break;
        case Model::Entropy::step:
          a.s = -m.step_slope * std::log(a.p / m.step_p0) +
                (a.t > m.step_t0 + 0.5 * m.step_dt ? 1.0 : 0.0) -
                (a.t < m.step_t0 - 0.5 * m.step_dt ? 1.0 : 0.0);
          break;
      }
      break;
    case kTaskVolume:
      a.v = m.constant_volume ? 0.2 : m.volume_rises_with_pressure ? m.r * tk * a.p : m.r * tk / a.p;
      break;
    default: break;
  }
}

// The IFC-67 engine, with every call recorded.
void recording_driver(ifc67::CallContext& ctx, StateArgs& a) {
  g_calls->push_back({a.task, a.t, a.p, a.x});
  ifc67::B_ZUSTAND(ctx, a);
}

// One call of the exponent over a driver, with old text in the message
// fields and a recognisable old exponent; every driver call is recorded.
struct Run {
  std::vector<Call> calls;
  Text80 de = alle::make_text<80>("old german");
  Text80 en = alle::make_text<80>("old english");
  double kappa = -123.0;

  void run(StateDriver driver, PhaseProbes probes, double t, double p, double x) {
    g_calls = &calls;
    isentropic_exponent(driver, probes, fresh(), de, en, t, p, x, kappa);
    g_calls = nullptr;
  }
  bool searched_above(double p0) const {
    for (const Call& c : calls) {
      if (c.p > p0) return true;
    }
    return false;
  }
  bool searched_below(double p0) const {
    for (const Call& c : calls) {
      if (c.p < p0) return true;
    }
    return false;
  }
  int count(std::int32_t task) const {
    int n = 0;
    for (const Call& c : calls) n += c.task == task ? 1 : 0;
    return n;
  }
  std::vector<Call> volumes() const {
    std::vector<Call> v;
    for (const Call& c : calls) {
      if (c.task == kTaskVolume) v.push_back(c);
    }
    return v;
  }
};

struct ModelRun : Run {
  Model model;
  void operator()(double t, double p, double x = 1.0) {
    g_model = &model;
    run(model_driver, PhaseProbes::driver, t, p, x);
    g_model = nullptr;
  }
};

// The probes of the IFC-67 rule, as B_ISEX takes them, unless said.
struct Ifc67Run : Run {
  PhaseProbes probes = PhaseProbes::ifc67_rule;
  void operator()(double t, double p, double x) { run(recording_driver, probes, t, p, x); }
};

struct IdealCase {
  double t;
  double p;
};

class ModelIdealGas : public ::testing::TestWithParam<IdealCase> {};

TEST_P(ModelIdealGas, CentralDifferenceGivesTheExponentInFifteenCalls) {
  const IdealCase c = GetParam();
  ModelRun run;
  run(c.t, c.p, 0.25);
  EXPECT_EQ(text(run.de), pad80(""));
  EXPECT_EQ(text(run.en), pad80(""));
  EXPECT_NEAR(run.kappa, run.model.kappa(), 1e-5 * run.model.kappa());
  for (const Call& call : run.calls) EXPECT_EQ(call.x, 0.25);
  if (c.t >= 100.0) {
    // One step for each end and for each false position.
    EXPECT_EQ(run.calls.size(), 15u);
    EXPECT_EQ(run.count(kTaskPhase), 5);
    EXPECT_EQ(run.count(kTaskVolume), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(States, ModelIdealGas,
                         ::testing::Values(IdealCase{300.0, 10.0}, IdealCase{500.0, 100.0},
                                           IdealCase{20.0, 1.0}, IdealCase{2.0, 0.01},
                                           IdealCase{780.0, 770.0}),
    [](const ::testing::TestParamInfo<ModelIdealGas::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar");
    });

TEST(IsentropicExponent, AnyDriverMessageEndsItWithThatMessageAndKappaUnwritten) {
  for (int fail_at = 1; fail_at <= 15; ++fail_at) {
    ModelRun run;
    run.model.fail_at = fail_at;
    run(300.0, 10.0);
    EXPECT_EQ(text(run.de), pad80("01ERROR > model")) << fail_at;
    EXPECT_EQ(text(run.en), pad80("02ERROR > model")) << fail_at;
    EXPECT_EQ(run.kappa, -123.0) << fail_at;
    EXPECT_EQ(run.calls.size(), static_cast<std::size_t>(fail_at));
  }
}

struct LoopCase {
  Model::Entropy entropy;
  double t;
  int message;
  std::size_t calls;  // 0: not checked
};

const char* const kEntropyNames[] = {"ideal_gas", "no_pressure_effect", "no_temperature_effect", "step"};

class SearchThatDoesNotFinish : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SearchThatDoesNotFinish, ReportsItsLoop) {
  const LoopCase c = GetParam();
  ModelRun run;
  run.model.entropy = c.entropy;
  run.model.step_t0 = c.t;
  run.model.step_dt = 0.001 * c.t;
  run.model.step_p0 = 10.0;
  run(c.t, 10.0);
  EXPECT_EQ(text(run.de), pad80(loop_message(c.message)));
  EXPECT_EQ(text(run.en), pad80(kLoopEn));
  EXPECT_EQ(run.kappa, -123.0);
  if (c.calls != 0) {
    EXPECT_EQ(run.calls.size(), c.calls);
  }
}

// Above 789.2 degC only the lower point is searched, so its loops report.
// Entropy calls: 1001 pressure or temperature steps for the ends, 1001
// evaluations of the false position.
INSTANTIATE_TEST_SUITE_P(
    Loops, SearchThatDoesNotFinish,
    ::testing::Values(LoopCase{Model::Entropy::no_pressure_effect, 300.0, 1, 2 + 2 + 1001},
                      LoopCase{Model::Entropy::no_temperature_effect, 300.0, 2, 2 + 2 + 1 + 1001},
                      LoopCase{Model::Entropy::step, 300.0, 3, 2 + 2 + 1 + 1 + 1001},
                      LoopCase{Model::Entropy::no_pressure_effect, 789.5, 4, 2 + 2 + 1001},
                      LoopCase{Model::Entropy::no_temperature_effect, 789.5, 5, 2 + 2 + 1 + 1001},
                      LoopCase{Model::Entropy::step, 789.5, 6, 2 + 2 + 1 + 1 + 1001}),
    [](const ::testing::TestParamInfo<SearchThatDoesNotFinish::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name(kEntropyNames[static_cast<int>(c.entropy)], "t", c.t, "C_message", c.message);
    });

TEST(IsentropicExponent, FalsePositionAcceptsAResidualBelowOneThousandthAfterItsLimit) {
  // The step in entropy cannot be bracketed closer than the pressure's share
  // -0.5 ln(1.001) = -0.0005 below s0: accepted after 1001 evaluations.
  // Below 1.001 degC only the upper point is searched.
  ModelRun run;
  run.model.entropy = Model::Entropy::step;
  run.model.step_t0 = 1.0005;
  run.model.step_dt = 0.001 * 1.0005;
  run.model.step_p0 = 10.0;
  run.model.step_slope = 0.5;
  run(1.0005, 10.0);
  EXPECT_EQ(text(run.de), pad80(""));
  EXPECT_TRUE(std::isfinite(run.kappa));
  EXPECT_EQ(run.calls.size(), 2u + 2 + 1 + 1 + 1001 + 3);
}

TEST(IsentropicExponent, EqualVolumesReportTheSearchInsteadOfAnInfiniteExponent) {
  ModelRun both_sides;
  both_sides.model.constant_volume = true;
  both_sides(300.0, 10.0);
  EXPECT_EQ(text(both_sides.de), pad80(loop_message(3)));
  EXPECT_EQ(text(both_sides.en), pad80(kLoopEn));
  EXPECT_EQ(both_sides.kappa, -123.0);

  ModelRun lower_only;
  lower_only.model.constant_volume = true;
  lower_only(789.5, 10.0);
  EXPECT_EQ(text(lower_only.de), pad80(loop_message(6)));
  EXPECT_EQ(lower_only.kappa, -123.0);
}

TEST(IsentropicExponent, VolumeRisingWithPressureReportsTheSearchInsteadOfANegativeExponent) {
  ModelRun run;
  run.model.volume_rises_with_pressure = true;
  run(300.0, 10.0);
  EXPECT_EQ(text(run.de), pad80(loop_message(3)));
  EXPECT_EQ(text(run.en), pad80(kLoopEn));
  EXPECT_EQ(run.kappa, -123.0);
}

struct GuardCase {
  double t;
  double p;
  bool above;  // the upper point is searched
  bool below;  // the lower point is searched
};

class Guards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(Guards, SideOutsideTheLimitsIsNeitherProbedNorSearched) {
  const GuardCase c = GetParam();
  ModelRun run;
  run(c.t, c.p);
  EXPECT_EQ(text(run.de), pad80(""));
  for (const Call& call : run.calls) {
    if (call.task != kTaskPhase) continue;
    EXPECT_LE(call.t, 790.0);
    EXPECT_GE(call.t, 1.0);
    EXPECT_LE(call.p, 780.0);
    EXPECT_GE(call.p, 0.006);
  }
  EXPECT_EQ(run.searched_above(c.p), c.above);
  EXPECT_EQ(run.searched_below(c.p), c.below);
  // One-sided differences are good to about a tenth of a percent here.
  EXPECT_NEAR(run.kappa, run.model.kappa(), 2e-3 * run.model.kappa());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Guards,
    ::testing::Values(GuardCase{789.2, 10.0, true, true},     // 789.2 + 0.7892 <= 790
                      GuardCase{789.3, 10.0, false, true},
                      GuardCase{300.0, 779.2, true, true},    // 779.2 + 0.7792 <= 780
                      GuardCase{300.0, 779.3, false, true},
                      GuardCase{1.0011, 1.0, true, true},
                      GuardCase{1.0005, 1.0, true, false},    // 1.0005 - 0.001 < 1
                      GuardCase{300.0, 0.0060061, true, true},
                      // p0 - dp lies between 0.006 and the single-precision
                      // limit 0.006000000052: not searched.
                      GuardCase{300.0, 0.006000000026 / 0.999, true, false}),
    [](const ::testing::TestParamInfo<Guards::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar");
    });

TEST(IsentropicExponent, SaturationLineLowersThePressureUntilOneSideCanBeSearched) {
  // Model band: +/- 0.123 % around 10 bar at 180 degC, rising 0.2 bar/K.
  // The reference state is saturated, then superheated, but up to the 22nd
  // lowering the pressure step still reaches the band; the 23rd pass searches
  // the upper point, and the temperature step down stays in the band.
  ModelRun run;
  run.model.band = true;
  run(180.0, 10.0);
  EXPECT_EQ(text(run.de), pad80(""));
  const std::vector<Call> volumes = run.volumes();
  ASSERT_EQ(volumes.size(), 3u);
  double p0 = 10.0;
  for (int pass = 0; pass < 23; ++pass) p0 = p0 - 0.001;
  EXPECT_EQ(volumes[0].p, p0);                // reference state at the lowered pressure
  EXPECT_EQ(volumes[1].p, p0 + 0.001 * 10.0);  // upper point: the step of the given pressure
  EXPECT_EQ(volumes[2].p, p0);                // lower point: the reference state itself
  EXPECT_EQ(volumes[2].t, 180.0);
  EXPECT_NEAR(run.kappa, run.model.kappa(), 2e-3 * run.model.kappa());
}

// ---------------------------------------------------------------------------
// The IFC-67 engine through the state driver.

struct Ifc67Case {
  double t;
  double p;
  double x;
  double kappa;
  double tolerance;
};

class Ifc67Exponent : public ::testing::TestWithParam<Ifc67Case> {};

TEST_P(Ifc67Exponent, PublishedValuesInFifteenCalls) {
  const Ifc67Case c = GetParam();
  Ifc67Run run;
  run.probes = PhaseProbes::driver;
  run(c.t, c.p, c.x);
  EXPECT_EQ(text(run.de), pad80(""));
  EXPECT_EQ(text(run.en), pad80(""));
  EXPECT_NEAR(run.kappa, c.kappa, c.tolerance);
  EXPECT_EQ(run.calls.size(), 15u);
  EXPECT_EQ(run.count(kTaskPhase), 5);

  // The phase probes by the rule: the same exponent, the five phase calls
  // spared.
  Ifc67Run by_rule;
  by_rule(c.t, c.p, c.x);
  EXPECT_EQ(text(by_rule.de), pad80(""));
  EXPECT_EQ(by_rule.kappa, run.kappa);
  EXPECT_EQ(by_rule.calls.size(), 10u);
  EXPECT_EQ(by_rule.count(kTaskPhase), 0);

  // The routine itself, over the library's driver, gives the same number.
  Text80 de = alle::make_text<80>("old");
  Text80 en = alle::make_text<80>("old");
  double kappa = 0.0;
  B_ISEX(fresh(), de, en, c.t, c.p, c.x, kappa);
  EXPECT_EQ(kappa, run.kappa);
  EXPECT_EQ(text(de), pad80(""));
}

INSTANTIATE_TEST_SUITE_P(
    States, Ifc67Exponent,
    ::testing::Values(Ifc67Case{300.0, 10.0, 1.0, 1.2950, 1e-4},    // superheated steam
                      Ifc67Case{500.0, 100.0, 1.0, 1.2843, 1e-4},
                      Ifc67Case{20.0, 1.0, 0.0, 22100.0, 10.0}),
    [](const ::testing::TestParamInfo<Ifc67Exponent::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar_x", c.x);
    });  // bulk modulus / pressure

TEST(Ifc67Exponent, SaturatedStateIsDifferencedOneSidedBelowTheLine) {
  // At 179.88 degC and 10 bar the phase changes on both sides; after 22
  // lowerings by 0.001 bar the upper point can be searched, the lower one
  // still not.
  Ifc67Run run;
  run(179.88, 10.0, 1.0);
  EXPECT_EQ(text(run.de), pad80(""));
  EXPECT_NEAR(run.kappa, 1.3015, 1e-4);
  const std::vector<Call> v = run.volumes();
  ASSERT_EQ(v.size(), 3u);
  double p0 = 10.0;
  for (int pass = 0; pass < 22; ++pass) p0 = p0 - 0.001;
  EXPECT_EQ(v[0].p, p0);
  EXPECT_EQ(v[1].p, p0 + 0.001 * 10.0);
  EXPECT_EQ(v[2].p, p0);
  EXPECT_EQ(v[2].t, 179.88);
}

// On the saturation line and next to it, where passes are repeated: the
// phase probes by the IFC-67 rule, which skip the passes that search
// nothing and make no phase call where the driver would leave no message,
// leave the exponent, the message and the entropy and volume calls of the
// passes that run as they are when every pass runs and every probe is a
// call (the skipped passes are the first ones, so those calls are the last
// ones of the run of every pass).
struct LineCase {
  double p;  // bar absolute, or 0: the saturation pressure at t
  double t;  // degC; with p given, the offset from the saturation temperature at p
  double x;
  const char* de;  // start of the message, or "" for none
};

class Ifc67NextToTheLine : public ::testing::TestWithParam<LineCase> {};

bool same_call(const Call& a, const Call& b) {
  return a.task == b.task && a.t == b.t && a.p == b.p && a.x == b.x;
}

std::vector<Call> property_calls(const std::vector<Call>& calls) {
  std::vector<Call> v;
  for (const Call& c : calls) {
    if (c.task != kTaskPhase) v.push_back(c);
  }
  return v;
}

TEST_P(Ifc67NextToTheLine, SkippedPassesLeaveResultMessageAndLastCallsOfEveryPass) {
  const LineCase c = GetParam();
  StateArgs sat{};
  sat.task = c.p == 0.0 ? ifc67::kTaskSatPressure : ifc67::kTaskSatTemperature;
  sat.t = c.t;
  sat.p = c.p;
  ifc67::B_ZUSTAND(fresh(), sat);
  ASSERT_TRUE(alle::is_blank(sat.msg_de));
  const double t = c.p == 0.0 ? c.t : sat.t_sat + c.t;
  const double p = c.p == 0.0 ? sat.p_sat : c.p;

  Ifc67Run every;
  every.probes = PhaseProbes::driver;
  every(t, p, c.x);
  Ifc67Run skipped;
  skipped(t, p, c.x);

  EXPECT_EQ(text(skipped.de), text(every.de));
  EXPECT_EQ(text(skipped.en), text(every.en));
  EXPECT_EQ(text(skipped.de).substr(0, std::string(c.de).size()), c.de);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(skipped.kappa), std::bit_cast<std::uint64_t>(every.kappa));
  const std::vector<Call> all = property_calls(every.calls);
  const std::vector<Call> run = property_calls(skipped.calls);
  ASSERT_LE(run.size(), all.size());
  const std::size_t first = all.size() - run.size();
  for (std::size_t i = 0; i < run.size(); ++i) {
    ASSERT_TRUE(same_call(run[i], all[first + i])) << "call " << i;
  }
  // A skipped pass spares the entropy of its reference state besides its
  // five phase probes (fewer at the limits): two passes run at most. No
  // phase call is made but one that leaves its message.
  const int passes = every.count(kTaskPhase) / 5;
  EXPECT_GE(static_cast<int>(all.size() - run.size()), passes - 2) << passes << " passes";
  EXPECT_EQ(skipped.count(kTaskPhase), std::string(c.de).starts_with("01ERROR > Druck") ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, Ifc67NextToTheLine,
    ::testing::Values(
        // Saturated liquid, wet steam and saturated vapour at the saturation
        // temperature of the pressure (mode 2, mode 99 and B_ISEX1 on the line).
        LineCase{0.05, 0.0, 1.0, ""}, LineCase{1.0, 0.0, 0.0, ""}, LineCase{10.0, 0.0, 1.0, ""},
        LineCase{10.0, 0.0, 0.7, ""}, LineCase{100.0, 0.0, 0.0, ""},
        LineCase{100.0, 0.0, 1.0, ""}, LineCase{165.4, 0.0, 0.7, ""},
        LineCase{180.0, 0.0, 1.0, ""}, LineCase{200.0, 0.0, 0.0, ""},
        LineCase{220.5, 0.0, 0.7, ""}, LineCase{221.1, 0.0, 1.0, ""},
        LineCase{221.19, 0.0, 0.0, ""},
        // At the saturation pressure of the temperature (mode 1).
        LineCase{0.0, 1.0, 1.0, ""}, LineCase{0.0, 100.0, 0.0, ""}, LineCase{0.0, 350.0, 1.0, ""},
        LineCase{0.0, 374.1, 0.7, ""},
        // Next to the line: water just below the saturation temperature,
        // steam just above it.
        LineCase{10.0, -0.05, 0.0, ""}, LineCase{10.0, 0.05, 1.0, ""},
        LineCase{200.0, 0.1, 1.0, ""},
        // Messages: the lowered pressure leaves the range; X outside its
        // range at the first entropy.
        LineCase{0.0066, 0.0, 1.0, "01ERROR > Druckbereich ["},
        LineCase{10.0, 0.0, 1.5, "01ERROR > Feuchtegrad"}),
    [](const ::testing::TestParamInfo<Ifc67NextToTheLine::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.p, "bar_t", c.t, "C_x", c.x);
    });

struct Ifc67GuardCase {
  double t;
  double p;
  double x;
  bool above;
  bool below;
  double two_sided;  // exponent of a neighbouring state searched on both sides
};

class Ifc67Guards : public ::testing::TestWithParam<Ifc67GuardCase> {};

TEST_P(Ifc67Guards, StateJustInsideTheRangeIsDifferencedOneSided) {
  const Ifc67GuardCase c = GetParam();
  Ifc67Run run;
  run(c.t, c.p, c.x);
  EXPECT_EQ(text(run.de), pad80(""));
  EXPECT_EQ(run.searched_above(c.p), c.above);
  EXPECT_EQ(run.searched_below(c.p), c.below);
  EXPECT_NEAR(run.kappa, c.two_sided, 3e-3 * c.two_sided);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Ifc67Guards,
    ::testing::Values(Ifc67GuardCase{789.5, 10.0, 1.0, false, true, 1.24826},
                      Ifc67GuardCase{300.0, 779.5, 0.0, false, true, 17.9256},
                      Ifc67GuardCase{1.0005, 1.0, 0.0, true, false, 20075.8}),
    [](const ::testing::TestParamInfo<Ifc67Guards::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar_x", c.x);
    });

TEST(Ifc67Exponent, DriverMessagesLeaveKappaUnchanged) {
  struct Input {
    double t;
    double p;
    double x;
    const char* de;
  };
  for (const Input in :
       {Input{0.5, 10.0, 1.0, "01ERROR > Temperaturbereich ["},
        Input{300.0, 781.0, 1.0, "01ERROR > Druckbereich ["},
        Input{300.0, 10.0, 1.5, "01ERROR > Feuchtegrad"},   // at the first entropy call
        // Neither side can be searched, and the lowered pressure leaves the range.
        Input{789.9, 0.006, 1.0, "01ERROR > Druckbereich ["}}) {
    Text80 de = alle::make_text<80>("old");
    Text80 en = alle::make_text<80>("old");
    double kappa = -123.0;
    B_ISEX(fresh(), de, en, in.t, in.p, in.x, kappa);
    EXPECT_EQ(text(de).substr(0, std::string(in.de).size()), in.de) << in.t << " " << in.p;
    EXPECT_EQ(text(en).substr(0, 2), "02");
    EXPECT_EQ(kappa, -123.0);
  }
}

// Wet steam with x = 0.5 at 220 bar and at 374 degC once made the exponent
// run for ever under upward rounding (the take-back of the sub-region 4
// volume search). The entry points compute under the default rounding in any
// case; the engine itself must end under every rounding direction.
TEST(Ifc67Exponent, WetSteamNearTheCriticalPointEndsUnderEveryRounding) {
  for (int rounding : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const bool from_pressure : {true, false}) {
      StateArgs a{};
      a.task = from_pressure ? 2 : 1;
      a.p = 220.0;
      a.t = 374.0;
      ifc67::B_ZUSTAND(fresh(), a);
      const double t = from_pressure ? a.t_sat : 374.0;
      const double p = from_pressure ? 220.0 : a.p_sat;
      Text80 de = alle::make_text<80>("old");
      Text80 en = alle::make_text<80>("old");
      double kappa = -123.0;
      std::fesetround(rounding);
      B_ISEX(fresh(), de, en, t, p, 0.5, kappa);
      std::fesetround(FE_TONEAREST);
      // It returned; and whatever it found, the message and the exponent agree.
      EXPECT_EQ(alle::is_blank(de), kappa != -123.0) << rounding << " " << t << " " << p;
    }
  }
}

}  // namespace
}  // namespace vaporcalc::relief
