// Property tasks 8, 64 and 512 through the state driver: the band chosen for
// a state, the sub-region routine that serves it, two-phase mixing.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include "case_name.hpp"

#include <cstdint>
#include <string>

#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/state_driver.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"

namespace vaporcalc::ifc67 {
namespace {

// Preloaded into the result fields so that an exact comparison shows whether the driver wrote
// them. It is negative because no volume or pressure can take such a value.
constexpr double kOld = -7.0;

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
// The input must be no longer than 80 characters. A longer one wraps the unsigned difference, and
// the string constructor throws.
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

StateArgs state(std::int32_t task, double t, double p, double x) {
  StateArgs a{};
  a.band = ifc67::Band::critical;  // an old band
  alle::assign(a.phase_text, "old phase");
  a.task = task;
  a.t = t;
  a.p = p;
  a.x = x;
  a.v = a.s = a.h = a.t_sat = a.p_sat = kOld;
  a.v_vap = a.v_liq = a.s_vap = a.s_liq = a.h_vap = a.h_liq = kOld;
  // Neither 0 nor -1, the two values the tests expect, so a driver that leaves the flag alone is
  // noticed.
  a.wet = 5;
  a.phase_no = 77;
  return a;
}

// The driver works on the copy in place, so the returned state holds both the inputs and what the
// task wrote. Fields belonging to other tasks keep their old values.
StateArgs run(std::int32_t task, double t, double p, double x = 0.3) {
  StateArgs a = state(task, t, p, x);
  B_ZUSTAND(fresh(), a);
  return a;
}

// Task 1 works from the temperature alone, so the pressure of 1.0 is only a filler that passes the
// range check. The temperature must lie between 1 and 374.15 degC; outside that the task writes a
// message and this returns kOld.
double saturation_pressure(double t) { return run(kTaskSatPressure, t, 1.0).p_sat; }

// The direct routines of each sub-region, one table per property task.
using Direct = void (*)(CallContext&, const double&, const double&, double&, double&);
// Entry 0 is empty so that the sub-region number is the index itself. Calling with n = 0 would go
// through a null pointer.
constexpr Direct kVolume[5] = {nullptr, U1::F1_V, U2::F1_V, U3::F1_V, U4::F1_V};
constexpr Direct kEntropy[5] = {nullptr, U1::F2_S, U2::F2_S, U3::F2_S, U4::F2_S};
constexpr Direct kEnthalpy[5] = {nullptr, U1::F3_H, U2::F3_H, U3::F3_H, U4::F3_H};

// Both outputs of a direct routine are kept: single-phase checks need the value in units, while
// two-phase checks must mix the reduced numbers first.
struct Expected {
  double reduced;
  double value;
};

Expected by_subregion(int n, std::int32_t task, double t, double p) {
  const Direct* table = task == kTaskVolume ? kVolume : task == kTaskEntropy ? kEntropy : kEnthalpy;
  Expected e{};
  // The temperature goes through theta_for_region_scheme rather than theta_from_celsius, because
  // the tests compare with EXPECT_EQ and need an argument identical to the last bit.
  table[n](fresh(), theta_for_region_scheme(t), beta_from_bar(p), e.reduced, e.value);
  return e;
}

struct Results {
  double single, vapour, liquid;
};
// The task decides which three fields count. Any task other than volume or entropy is read as
// enthalpy, and by_subregion and convert fall back in the same way, so the three must be changed
// together.
Results results_of(const StateArgs& a, std::int32_t task) {
  switch (task) {
    case kTaskVolume: return {a.v, a.v_vap, a.v_liq};
    case kTaskEntropy: return {a.s, a.s_vap, a.s_liq};
    default: return {a.h, a.h_vap, a.h_liq};
  }
}
double convert(std::int32_t task, double reduced) {
  switch (task) {
    case kTaskVolume: return volume_from_chi(reduced);
    case kTaskEntropy: return entropy_from_sigma(reduced);
    default: return enthalpy_from_epsilon(reduced);
  }
}

// A state, its band text and the sub-regions of its liquid and vapour sides
// (the same for a single-phase band).
struct BandCase {
  double t;
  double p;
  const char* text;
  int liquid;
  int vapour;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const BandCase& c) {
  return os << c.t << " degC, " << c.p << " bar";
}

class PropertyBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(PropertyBands, EveryPropertyTaskUsesTheBandsSubregions) {
  const BandCase c = GetParam();
  // The critical band has sub-region 3 on both sides, so unequal numbers alone would miss it and
  // its text has to be tested as well.
  const bool two_phase = c.liquid != c.vapour || std::string(c.text) == "Bereich Tripelpunkt";
  for (std::int32_t task : {kTaskVolume, kTaskEntropy, kTaskEnthalpy}) {
    SCOPED_TRACE(testing::Message() << "task " << task);
    const StateArgs a = run(task, c.t, c.p, 0.3);
    EXPECT_EQ(text(a.msg_de), pad80(""));
    EXPECT_EQ(text(region_text_of(a)), pad80(c.text));
    const Results r = results_of(a, task);
    if (!two_phase) {
      EXPECT_EQ(a.wet, 0);
      // Exact equality is intended: the driver must reach the same routine with the same
      // arguments, not merely come close.
      EXPECT_EQ(r.single, by_subregion(c.liquid, task, c.t, c.p).value);
      // A single-phase state must leave both saturated fields untouched, so they still hold the
      // preloaded value.
      EXPECT_EQ(r.vapour, kOld);
      EXPECT_EQ(r.liquid, kOld);
      continue;
    }
    EXPECT_EQ(a.wet, -1);
    const Expected liq = by_subregion(c.liquid, task, c.t, c.p);
    const Expected vap = by_subregion(c.vapour, task, c.t, c.p);
    EXPECT_EQ(r.liquid, liq.value);
    EXPECT_EQ(r.vapour, vap.value);
    // Mixing happens on reduced numbers and the conversion comes last; the other order could
    // differ in the last bits and fail the exact comparison. With reduced values 1 and 11 and a
    // dryness of 0.3 the mixture is 1 + 0.3 * 10 = 4.
    EXPECT_EQ(r.single, convert(task, liq.reduced + 0.3 * (vap.reduced - liq.reduced)));
  }
}

// Neighbouring cases straddle the borders: at 200 bar, 350.0 degC is still sub-region 1 and
// 350.000001 degC is already 4. At 360 degC, 150, 180 and 300 bar run through 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    IFC67, PropertyBands,
    ::testing::Values(BandCase{20.0, 1.0, "Bereich 1", 1, 1},
                      BandCase{300.0, 10.0, "Bereich 2", 2, 2},
                      BandCase{1.0, 0.006, "Bereich 2", 2, 2},
                      BandCase{350.0, 200.0, "Bereich 1", 1, 1},
                      BandCase{350.000001, 200.0, "Bereich 4", 4, 4},
                      BandCase{350.0, 780.0, "Bereich 1", 1, 1},
                      BandCase{360.0, 150.0, "Bereich 2", 2, 2},
                      BandCase{360.0, 180.0, "Bereich 3", 3, 3},
                      BandCase{360.0, 300.0, "Bereich 4", 4, 4},
                      BandCase{374.15, 780.0, "Bereich 4", 4, 4},
                      BandCase{380.0, 221.3, "Bereich Tripelpunkt", 3, 3},
                      BandCase{380.0, 250.0, "Bereich 3", 3, 3},
                      BandCase{380.0, 215.0, "Bereich 3", 3, 3},
                      BandCase{400.0, 221.3, "Bereich 2", 2, 2},
                      BandCase{400.0, 300.0, "Bereich 3", 3, 3},
                      BandCase{500.0, 500.0, "Bereich 2", 2, 2},
                      BandCase{500.0, 700.0, "Bereich 3", 3, 3},
                      BandCase{600.0, 0.006, "Bereich 2", 2, 2},
                      BandCase{600.0, 221.2, "Bereich 2", 2, 2},
                      BandCase{600.0, 780.0, "Bereich 2", 2, 2},
                      BandCase{790.0, 780.0, "Bereich 2", 2, 2}),
    [](const ::testing::TestParamInfo<PropertyBands::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_p", c.p, "bar");
    });

// Pressures relative to the saturation pressure: within +/-0.1 % two-phase,
// 0.2 % off single-phase (the vapour side above 350 degC is sub-region 3).
struct SaturationBandCase {
  double t;
  // Multiplies the saturation pressure the driver itself computes, so the case does not depend on
  // a rounded table value. A factor of 0.99901 is 0.099 % below the line and inside the band;
  // 0.998 is 0.2 % below and outside.
  double factor;
  const char* text;
};

class SaturationBand : public ::testing::TestWithParam<SaturationBandCase> {};

TEST_P(SaturationBand, TextFollowsThePressureRatio) {
  const SaturationBandCase c = GetParam();
  const StateArgs a = run(kTaskVolume, c.t, saturation_pressure(c.t) * c.factor);
  EXPECT_EQ(text(region_text_of(a)), pad80(c.text)) << c.t << " degC x " << c.factor;
  // The volume task must store the same saturation pressure as task 1, bit for bit, also when the
  // state turns out to be single-phase.
  EXPECT_EQ(a.p_sat, saturation_pressure(c.t));
}

INSTANTIATE_TEST_SUITE_P(
    IFC67, SaturationBand,
    ::testing::Values(SaturationBandCase{100.0, 0.99901, "Bereich 1,2"},
                      SaturationBandCase{100.0, 1.00099, "Bereich 1,2"},
                      SaturationBandCase{100.0, 0.998, "Bereich 2"},
                      SaturationBandCase{100.0, 1.002, "Bereich 1"},
                      SaturationBandCase{300.0, 0.99901, "Bereich 1,2"},
                      SaturationBandCase{300.0, 1.0, "Bereich 1,2"},
                      SaturationBandCase{300.0, 1.00099, "Bereich 1,2"},
                      SaturationBandCase{300.0, 0.998, "Bereich 2"},
                      SaturationBandCase{300.0, 1.002, "Bereich 1"},
                      SaturationBandCase{360.0, 0.99901, "Bereich 3,4"},
                      SaturationBandCase{360.0, 1.00099, "Bereich 3,4"},
                      SaturationBandCase{360.0, 0.998, "Bereich 3"},
                      SaturationBandCase{360.0, 1.002, "Bereich 4"},
                      SaturationBandCase{374.0, 1.0, "Bereich 3,4"}),
    [](const ::testing::TestParamInfo<SaturationBand::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("t", c.t, "C_factor", c.factor);
    });

TEST(PropertyBands, BandOrderWinsJustAbove350C) {
  // Between 350 and about 350.17 degC the boundary line lies above the lower
  // edge of the saturation band, so the first band (sub-region 2) takes that
  // part of the band.
  const double t = 350.05;
  // 0.05 % below saturation, so well inside the 0.1 % band; the pressure ratio alone would make
  // this state two-phase.
  const double p = saturation_pressure(t) * 0.9995;
  // Checks the premise first. Were the pressure above the boundary line, the band text below would
  // say nothing about the order of the bands.
  ASSERT_LE(beta_from_bar(p), beta_l_of(theta_from_celsius(t)));
  const StateArgs a = run(kTaskVolume, t, p);
  EXPECT_EQ(text(region_text_of(a)), pad80("Bereich 2"));
  EXPECT_EQ(a.wet, 0);
}

TEST(PropertyBands, CriticalBandCopiesTheVapourSideAndKeepsSaturationPressure) {
  for (std::int32_t task : {kTaskVolume, kTaskEntropy, kTaskEnthalpy}) {
    const StateArgs a = run(task, 380.0, 221.3, 0.7);
    const Results r = results_of(a, task);
    EXPECT_EQ(r.liquid, r.vapour) << task;
    EXPECT_EQ(r.single, r.vapour) << task;
    // Without this the two equalities above would also hold if the driver had written nothing at
    // all.
    EXPECT_NE(r.vapour, kOld) << task;
    EXPECT_EQ(a.p_sat, kOld) << task;
    EXPECT_EQ(a.wet, -1) << task;
  }
}

TEST(PropertyBands, DrynessFractionMixesTheSaturatedPhases) {
  const double t = 179.88;
  // Feeding the computed pressure back puts the state on the line, so both saturated enthalpies
  // are filled in.
  const double p = saturation_pressure(t);
  const StateArgs dry = run(kTaskEnthalpy, t, p, 1.0);
  const StateArgs wet = run(kTaskEnthalpy, t, p, 0.0);
  // A relative tolerance is used because h passes through the reduced mixture before conversion
  // and may differ from h_vap by rounding.
  EXPECT_NEAR(dry.h, dry.h_vap, 1e-9 * dry.h_vap);
  EXPECT_NEAR(wet.h, wet.h_liq, 1e-9 * wet.h_liq);
  // Saturated water and steam at 10 bar: about 762.6 and 2776 kJ/kg.
  EXPECT_NEAR(dry.h_liq, 762.6, 1.0);
  EXPECT_NEAR(dry.h_vap, 2776.2, 2.0);
}

TEST(PropertyBands, RangeChecksRunFirst) {
  // Temperature and pressure are valid here, so the dryness fraction of 1.5 alone causes the
  // message.
  StateArgs a = run(kTaskVolume, 100.0, 10.0, 1.5);
  EXPECT_EQ(text(a.msg_de), pad80("01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !"));
  EXPECT_EQ(text(region_text_of(a)), pad80(""));
  EXPECT_EQ(a.v, kOld);
  // The saturation pressure is still the old one, so nothing was calculated after the failed
  // check.
  EXPECT_EQ(a.p_sat, kOld);
}

}  // namespace
}  // namespace vaporcalc::ifc67
