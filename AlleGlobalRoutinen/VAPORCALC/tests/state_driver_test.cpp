// The state driver's frame: task choice, range checks and their messages,
// saturation tasks 1 and 2, the phase task 4 and the tasks not available.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include "case_name.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ifc67/range_checks.hpp"
#include "ifc67/state_driver.hpp"

namespace vaporcalc::ifc67 {
namespace {

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
// The whole field is returned with its trailing blanks, so expected phase texts have to be written
// out to 12 characters.
std::string text(const Text12& t) { return std::string(t.begin(), t.end()); }
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// The literal is split after the degree byte because C is a hexadecimal digit and would otherwise
// be read as part of the escape.
const std::string kTempDe =
    "01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !";
const std::string kTempEn =
    "02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !";
const std::string kPresDe = "01ERROR > Druckbereich [   0.006 bar abs] -> [ 780.000 bar abs] !";
const std::string kPresEn = "02ERROR > Pressure range [   0.006 bar abs] -> [ 780.000 bar abs] !";
const std::string kDryDe = "01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !";
const std::string kDryEn = "02ERROR > Dryness fraction 0 \xF3 x \xF3 1 !";

// A state with recognisable values in every argument, so that a test can
// see which ones a task wrote.
StateArgs sentinel_state(std::int32_t task) {
  StateArgs a{};
  alle::assign(a.msg_de, "old german");
  alle::assign(a.msg_en, "old english");
  a.band = ifc67::Band::critical;  // an old band
  alle::assign(a.phase_text, "old phase");
  a.task = task;
  // Temperature, pressure and dryness fraction are all valid, so a test overrides only the input
  // it examines and no other range check interferes.
  a.t = 100.0;
  a.p = 10.0;
  a.x = 0.5;
  a.v = a.s = a.h = a.t_sat = a.p_sat = -7.0;
  a.v_vap = a.v_liq = a.s_vap = a.s_liq = a.h_vap = a.h_liq = -7.0;
  a.wet = 5;
  a.phase_no = 77;
  return a;
}

// Lengths are counted in bytes, with each escape as one. All of them stay below 80, which pad80
// needs because its unsigned subtraction would wrap for a longer text.
TEST(RangeMessages, TextsByteForByte) {
  EXPECT_EQ(kTempDe.size(), 60u);
  EXPECT_EQ(kTempEn.size(), 60u);
  EXPECT_EQ(kPresDe.size(), 65u);
  EXPECT_EQ(kPresEn.size(), 67u);
  EXPECT_EQ(kDryDe.size(), 33u);
  EXPECT_EQ(kDryEn.size(), 38u);
}

struct RangeCase {
  char quantity;  // 'T', 'P' or 'X'
  double value;
  bool fails;
};

class RangeCheck : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeCheck, LimitsPassAndOutsideWritesBothFields) {
  const RangeCase c = GetParam();
  // The prefilled text makes a passing check distinguishable from one that blanks the fields.
  Text80 de = alle::make_text<80>("keep");
  Text80 en = alle::make_text<80>("keep");
  std::string want_de;
  std::string want_en;
  switch (c.quantity) {
    case 'T': KONTROLLE_T(c.value, de, en); want_de = kTempDe; want_en = kTempEn; break;
    case 'P': KONTROLLE_P(c.value, de, en); want_de = kPresDe; want_en = kPresEn; break;
    default: KONTROLLE_X(c.value, de, en); want_de = kDryDe; want_en = kDryEn; break;
  }
  if (c.fails) {
    EXPECT_EQ(text(de), pad80(want_de));
    EXPECT_EQ(text(en), pad80(want_en));
  } else {
    EXPECT_EQ(text(de), pad80("keep"));  // a passing check never blanks
    EXPECT_EQ(text(en), pad80("keep"));
  }
}

// A NaN compares false with both limits. A check that asks whether the value is below or above
// them would let it pass; one that asks whether it lies inside rejects it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each quantity is tried exactly on both limits, which pass, and just beyond them, which fails:
// 790.0 degC is accepted and 790.001 is not.
INSTANTIATE_TEST_SUITE_P(
    Edges, RangeCheck,
    ::testing::Values(RangeCase{'T', 1.0, false}, RangeCase{'T', 790.0, false},
                      RangeCase{'T', 0.999, true}, RangeCase{'T', 790.001, true},
                      RangeCase{'T', kNaN, true}, RangeCase{'T', -kInf, true},
                      RangeCase{'P', 0.006, false}, RangeCase{'P', 780.0, false},
                      RangeCase{'P', 0.0059, true}, RangeCase{'P', 780.0001, true},
                      RangeCase{'P', kNaN, true}, RangeCase{'P', kInf, true},
                      RangeCase{'X', 0.0, false}, RangeCase{'X', 1.0, false},
                      RangeCase{'X', -0.0001, true}, RangeCase{'X', 1.0001, true},
                      RangeCase{'X', kNaN, true}),
    [](const ::testing::TestParamInfo<RangeCheck::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name(c.quantity, c.value);
    });

TEST(StateDriver, TaskZeroOnlyBlanksTextsAndClearsWet) {
  StateArgs a = sentinel_state(0);
  B_ZUSTAND(fresh(), a);
  EXPECT_EQ(text(a.msg_de), pad80(""));
  EXPECT_EQ(text(a.msg_en), pad80(""));
  EXPECT_EQ(text(region_text_of(a)), pad80(""));
  EXPECT_EQ(a.wet, 0);
  EXPECT_EQ(text(a.phase_text), "old phase   ");
  EXPECT_EQ(a.p_sat, -7.0);
  EXPECT_EQ(a.x, 0.5);
}

TEST(StateDriver, LowestSetBitIsServedOnly) {
  // 3 is 1 + 2, so both saturation tasks are requested. The untouched t_sat shows that the driver
  // stops after the lowest bit.
  StateArgs a = sentinel_state(3);  // tasks 1 and 2: only 1 runs
  B_ZUSTAND(fresh(), a);
  EXPECT_NEAR(a.p_sat, 1.0133, 1e-4);
  EXPECT_EQ(a.t_sat, -7.0);
  // The sum 24576 has none of the bits up to 4096 set, so the call behaves like task 0: the old
  // message is blanked and no error is reported.
  StateArgs high = sentinel_state(8192 | 16384);  // bits above 4096 are never looked at
  B_ZUSTAND(fresh(), high);
  EXPECT_EQ(text(high.msg_de), pad80(""));
}

TEST(StateDriver, SaturationPressureAndMaximumTemperature) {
  StateArgs a = sentinel_state(1);
  a.t = 0.01 + 0.99;  // 1 degC passes the check
  B_ZUSTAND(fresh(), a);
  EXPECT_EQ(text(a.msg_de), pad80(""));
  EXPECT_NEAR(a.p_sat, 0.006571, 1e-5);

  StateArgs hot = sentinel_state(1);
  // 380 degC passes the general range check, which ends at 790, but lies above 374.15, where the
  // saturation line ends. That is why a different message is expected.
  hot.t = 380.0;
  B_ZUSTAND(fresh(), hot);
  EXPECT_EQ(text(hot.msg_de), pad80("01ERROR > Max. Temperatur [ 374.15 \xB0" "C]"));
  EXPECT_EQ(text(hot.msg_en), pad80("02ERROR > Max. temperature [ 374.15 \xB0" "C]"));
  EXPECT_EQ(hot.p_sat, -7.0);
}

TEST(StateDriver, SaturationTemperatureAndMaximumPressure) {
  StateArgs a = sentinel_state(2);
  a.p = 1.01325;
  B_ZUSTAND(fresh(), a);
  EXPECT_NEAR(a.t_sat, 100.0, 5e-3);
  // The result goes to t_sat only; the caller's own temperature of 100.0 must survive.
  EXPECT_EQ(a.t, 100.0);

  StateArgs high = sentinel_state(2);
  // 222 bar is inside the general range up to 780 bar but above the critical pressure of 221.2, so
  // the second limit, belonging to this task, rejects it.
  high.p = 222.0;
  B_ZUSTAND(fresh(), high);
  EXPECT_EQ(text(high.msg_de), pad80("01ERROR > Max. Druck [ 221.2 bar abs]"));
  EXPECT_EQ(text(high.msg_en), pad80("02ERROR > Max. pressure [ 221.2 bar abs]"));
  EXPECT_EQ(high.t_sat, -7.0);
}

struct PhaseCase {
  double t;
  double p;
  const char* text;
  // 2 is saturated steam, 3 superheated steam and 4 water. Above the critical temperature the
  // number is 3 at any pressure, as the case of 380 degC and 700 bar shows.
  int number;
};

class PhaseTask : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseTask, ComparesWithTheSaturationBand) {
  const PhaseCase c = GetParam();
  StateArgs a = sentinel_state(4);
  a.t = c.t;
  a.p = c.p;
  B_ZUSTAND(fresh(), a);
  EXPECT_EQ(text(a.msg_de), pad80(""));
  EXPECT_EQ(text(a.phase_text), c.text);
  EXPECT_EQ(a.phase_no, c.number);
}

// 179.88 degC: saturation pressure about 10.0 bar. +-0.1 % is saturated.
INSTANTIATE_TEST_SUITE_P(
    Bands, PhaseTask,
    ::testing::Values(PhaseCase{300.0, 10.0, "\xDC" "berh. Dampf", 3},
                      PhaseCase{50.0, 1.0, "Wasser      ", 4},
                      PhaseCase{380.0, 700.0, "\xDC" "berh. Dampf", 3},
                      PhaseCase{179.88, 10.0, "Sattdampf   ", 2},
                      PhaseCase{179.88, 10.0 * 0.9975, "\xDC" "berh. Dampf", 3},
                      PhaseCase{179.88, 10.0 * 1.0025, "Wasser      ", 4}),
    [](const ::testing::TestParamInfo<PhaseTask::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar");
    });

// The edges are taken from the driver's own saturation pressure, since a table value could be off
// by more than the distance being tested. Factors 0.999 and 1.001 still count as saturated, while
// 0.998 and 1.002 do not.
TEST(StateDriver, PhaseBandEdgesAreInclusive) {
  StateArgs probe = sentinel_state(1);
  probe.t = 200.0;
  B_ZUSTAND(fresh(), probe);
  const double p_sat = probe.p_sat;
  for (auto [factor, number] : {std::pair{0.999, 2}, std::pair{1.001, 2}, std::pair{0.998, 3},
                                std::pair{1.002, 4}}) {
    StateArgs a = sentinel_state(4);
    a.t = 200.0;
    a.p = p_sat * factor;
    B_ZUSTAND(fresh(), a);
    EXPECT_EQ(a.phase_no, number) << factor;
  }
}

// The band of the phase task formed once, and its edges as pressures, give
// the task's phase number at every pressure, also the last units in the
// last place at each edge (at 2.3069 degC the pressure of the lower edge
// lies above the first pressure of the band, at 1 degC below it).
TEST(StateDriver, PhaseBandAndItsPressureEdgesGiveThePhaseOfTheTask) {
  // 374.15 is the last temperature that has a band; 374.2 and 789.0 cover the branch without one.
  for (const double t :
       {1.0, 2.3069, 20.0, 179.88, 300.0, 350.0, 360.5, 374.0, 374.15, 374.2, 789.0}) {
    const PhaseBand band = phase_band(fresh(), t);
    const PressureEdges edges = pressure_edges(band);
    EXPECT_EQ(band.above_critical, t > 374.15) << t;
    std::vector<double> pressures;
    for (const double p : {0.006, 1.0, 100.0, 221.2, 780.0}) pressures.push_back(p);
    if (!band.above_critical) {
      // The converted band limits are probed along with the pressure edges, because converting
      // between bar and reduced pressure rounds, and the two may lie a few units in the last place
      // apart.
      for (const double edge : {edges.p_low, edges.p_high, bar_from_beta(band.beta_low),
                                bar_from_beta(band.beta_high)}) {
        double p = edge;
        // Goes four representable values down, after which nine are collected going up, so the
        // edge itself is the fifth with four neighbours on each side. The four edges add 36
        // pressures to the five fixed ones.
        for (int i = 0; i < 4; ++i) p = std::nextafter(p, 0.0);
        for (int i = 0; i < 9; ++i, p = std::nextafter(p, INFINITY)) pressures.push_back(p);
      }
    }
    for (const double p : pressures) {
      // The task refuses a pressure outside the range and leaves phase_no at 77, so comparing it
      // with the band would be meaningless.
      if (!pressure_inside(p)) continue;
      StateArgs a = sentinel_state(4);
      a.t = t;
      a.p = p;
      B_ZUSTAND(fresh(), a);
      // All three routes must agree: the task, the band in reduced pressure and the edges in bar.
      // A change to the comparison in one of them has to be carried into the others.
      EXPECT_EQ(band.phase_no(p), a.phase_no) << t << " " << p;
      EXPECT_EQ(edges.phase_no(p), a.phase_no) << t << " " << p;
      // Above the critical temperature the task leaves p_sat at its old value, so there is nothing
      // to compare.
      if (!band.above_critical) {
        EXPECT_EQ(band.p_sat, a.p_sat) << t;
      }
    }
    if (band.above_critical) continue;
    // The edges are the first pressures of their phases.
    EXPECT_EQ(band.phase_no(edges.p_low), 2) << t;
    // One representable value below p_low is already superheated steam, which proves the edge is
    // exact and not just close.
    EXPECT_EQ(band.phase_no(std::nextafter(edges.p_low, 0.0)), 3) << t;
    // p_high is the first pressure of water and no longer belongs to the band, so the saturated
    // range in bar runs from p_low inclusive to p_high exclusive.
    EXPECT_EQ(band.phase_no(edges.p_high), 4) << t;
    EXPECT_EQ(band.phase_no(std::nextafter(edges.p_high, 0.0)), 2) << t;
  }
}

TEST(StateDriver, PhaseAboveCriticalTemperatureLeavesSaturationPressure) {
  // 0.05 K above the critical temperature and exactly at the critical pressure: the temperature
  // alone decides, and no saturation pressure is formed.
  StateArgs a = sentinel_state(4);
  a.t = 374.2;
  a.p = 221.2;
  B_ZUSTAND(fresh(), a);
  EXPECT_EQ(a.phase_no, 3);
  EXPECT_EQ(a.p_sat, -7.0);
}

// Pressure and temperature are both out of range. The temperature text is the one left, so its
// check runs after the pressure check and overwrites the earlier message; swapping the two would
// change what the caller sees.
TEST(StateDriver, LastFailingCheckStands) {
  StateArgs a = sentinel_state(4);
  a.p = 0.001;
  a.t = 900.0;
  B_ZUSTAND(fresh(), a);
  EXPECT_EQ(text(a.msg_de), pad80(kTempDe));
  EXPECT_EQ(text(a.msg_en), pad80(kTempEn));
  // A failed check ends the task before any phase is determined, although the region text has
  // already been blanked.
  EXPECT_EQ(a.phase_no, 77);
  EXPECT_EQ(text(region_text_of(a)), pad80(""));
}

TEST(StateDriver, NanIsRejectedWithTheRangeMessage) {
  StateArgs a = sentinel_state(2);
  a.p = kNaN;
  B_ZUSTAND(fresh(), a);
  // The pressure range message is expected rather than the one for the maximum pressure, so the
  // NaN has to be stopped before the limit of 221.2 bar is tested.
  EXPECT_EQ(text(a.msg_de), pad80(kPresDe));
  EXPECT_EQ(a.t_sat, -7.0);
  StateArgs b = sentinel_state(1);
  b.t = kNaN;
  B_ZUSTAND(fresh(), b);
  EXPECT_EQ(text(b.msg_de), pad80(kTempDe));
}

TEST(StateDriver, TasksNotAvailable) {
  for (std::int32_t task : {16, 128, 256, 2048, 4096}) {
    StateArgs a = sentinel_state(task);
    B_ZUSTAND(fresh(), a);
    EXPECT_EQ(text(a.msg_de), pad80("01ERROR > Noch nicht verf\xFCgbar !")) << task;
    EXPECT_EQ(text(a.msg_en), pad80("02ERROR > Not available !")) << task;
    // Task 4096 sets the dryness fraction to zero in spite of its error message; the other tasks
    // here leave the caller's 0.5 alone.
    EXPECT_EQ(a.x, task == 4096 ? 0.0 : 0.5) << task;
  }
}

}  // namespace
}  // namespace vaporcalc::ifc67
