// Inverse tasks through the state driver: task 32 (pressure from temperature
// and volume) and task 1024 (temperature and dryness fraction from pressure
// and enthalpy), and their consistency with the property tasks.
#include <gtest/gtest.h>

#include "call_context_support.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ifc67/constants.hpp"
#include "ifc67/state_driver.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"

namespace vaporcalc::ifc67 {
namespace {

// Preloaded into every numeric field but the inputs, so an exact comparison with it later shows
// that the driver left a field unwritten. No test expects -7 as a result.
constexpr double kOld = -7.0;
// The umlaut is one byte here. pad80 counts bytes, so a two-byte encoding would shift the padding
// and break the comparison of the whole field.
const std::string kInvalidDe = "01ERROR > Eingabe ung\xFCltig !";
const std::string kInvalidEn = "02ERROR > Input out of range !";

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
// Takes at most 80 characters: with more, the unsigned subtraction wraps and the string
// constructor throws. Comparing all 80 also catches old text left behind a shorter message.
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
// On an all-blank field find_last_not_of returns npos, and npos + 1 wraps to 0, so erase empties
// the string as wanted.
std::string trimmed(const Text80& t) {
  std::string s = text(t);
  return s.erase(s.find_last_not_of(' ') + 1);
}

// The dryness marker starts at 5, which is neither the 0 nor the -1 the tests expect, so a match
// proves that the driver wrote it.
StateArgs state(std::int32_t task) {
  StateArgs a{};
  a.band = ifc67::Band::critical;  // an old band
  a.task = task;
  a.t = a.p = a.x = a.v = a.s = a.h = a.t_sat = a.p_sat = kOld;
  a.v_vap = a.v_liq = a.s_vap = a.s_liq = a.h_vap = a.h_liq = kOld;
  a.wet = 5;
  return a;
}

// Task 8 or 512 at (t, p, x).
StateArgs property(std::int32_t task, double t, double p, double x) {
  StateArgs a = state(task);
  a.t = t;
  a.p = p;
  a.x = x;
  B_ZUSTAND(fresh(), a);
  return a;
}

// Task 32 neither checks nor writes X. The unusual 0.77 lets a test see that it came back
// untouched.
StateArgs pressure_from_volume(double t, double v, double x = 0.77) {
  StateArgs a = state(kTaskPressureFromVolume);
  a.t = t;
  a.v = v;
  a.x = x;
  B_ZUSTAND(fresh(), a);
  return a;
}

// Here X must lie within 0 to 1 even though it is a result, because task 1024 checks it before
// anything else. Leaving kOld in it would end the call with the dryness message.
StateArgs temperature_from_enthalpy(double p, double h, double x = 0.77) {
  StateArgs a = state(kTaskTemperatureFromEnthalpy);
  a.p = p;
  a.h = h;
  a.x = x;
  B_ZUSTAND(fresh(), a);
  return a;
}

// --- task 32 ---------------------------------------------------------------

TEST(PressureFromVolume, WetBandGivesTheSaturationPressure) {
  for (double t : {100.0, 300.0, 360.0}) {
    SCOPED_TRACE(testing::Message() << t << " degC");
    // The inner call, at an arbitrary 1 bar, only fetches the saturation pressure at t. Feeding
    // exactly that value back puts the outer call on the saturation line, where x = 0.5 gives a
    // two-phase volume.
    const StateArgs sat = property(kTaskVolume, t, property(kTaskVolume, t, 1.0, 0).p_sat, 0.5);
    ASSERT_EQ(sat.wet, -1);
    const StateArgs a = pressure_from_volume(t, sat.v);
    EXPECT_EQ(text(a.msg_de), pad80(""));
    EXPECT_EQ(text(region_text_of(a)), pad80(t < 350.0 ? "Bereich 1,2" : "Bereich 3,4"));
    // Exact equality, without a tolerance: in the wet band the pressure has to be the saturation
    // pressure itself, not the result of a search near it.
    EXPECT_EQ(a.p, a.p_sat);
    EXPECT_EQ(a.p_sat, sat.p_sat);
    EXPECT_EQ(a.wet, -1);
    EXPECT_EQ(a.x, 0.77);
  }
}

TEST(PressureFromVolume, VolumeInNoBandFailsAfterWritingTheSaturationPressure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One volume far too large, one smaller than that of the liquid, and NaN, for which every
  // ordered comparison is false.
  for (double v : {1e6, 0.0005, nan}) {
    const StateArgs a = pressure_from_volume(100.0, v);
    EXPECT_EQ(text(a.msg_de), pad80(kInvalidDe)) << v;
    EXPECT_EQ(text(a.msg_en), pad80(kInvalidEn)) << v;
    EXPECT_EQ(text(region_text_of(a)), pad80("")) << v;
    EXPECT_NEAR(a.p_sat, 1.0133, 1e-4) << v;
    EXPECT_EQ(a.p, kOld) << v;
    EXPECT_EQ(a.wet, 0) << v;
  }
  // Above the critical temperature nothing writes the saturation pressure.
  const StateArgs b = pressure_from_volume(500.0, 1e6);
  EXPECT_EQ(text(b.msg_de), pad80(kInvalidDe));
  EXPECT_EQ(b.p_sat, kOld);
}

TEST(PressureFromVolume, OnlyTheTemperatureIsChecked) {
  const StateArgs a = pressure_from_volume(0.5, 0.001);
  EXPECT_EQ(text(a.msg_de).substr(0, 27), "01ERROR > Temperaturbereich");
  // X = -3 would be refused by task 1024. Task 32 accepts it and hands it back.
  const StateArgs b = pressure_from_volume(300.0, property(kTaskVolume, 300.0, 10.0, 0).v, -3.0);
  EXPECT_EQ(text(b.msg_de), pad80(""));
  EXPECT_EQ(b.x, -3.0);
}

// --- task 1024 -------------------------------------------------------------

TEST(TemperatureFromEnthalpy, WetBandAt10Bar) {
  // X goes in as 0 and is overwritten. At 10 bar the saturated enthalpies are about 763 and 2776
  // kJ/kg, so x = (2000 - 763) / (2776 - 763) = 0.6145.
  const StateArgs a = temperature_from_enthalpy(10.0, 2000.0, 0.0);
  EXPECT_EQ(text(a.msg_de), pad80(""));
  EXPECT_EQ(text(region_text_of(a)), pad80("Bereich 1,2"));
  EXPECT_EQ(a.t, a.t_sat);
  EXPECT_NEAR(a.t_sat, 179.88, 0.01);
  EXPECT_NEAR(a.x, 0.6145, 1e-4);
  EXPECT_EQ(a.wet, -1);
  for (double h : {800.0, 1500.0, 2700.0}) {
    const StateArgs b = temperature_from_enthalpy(10.0, h);
    EXPECT_EQ(text(region_text_of(b)), pad80("Bereich 1,2")) << h;
    EXPECT_GE(b.x, 0.0) << h;
    EXPECT_LE(b.x, 1.0) << h;
  }
}

TEST(TemperatureFromEnthalpy, WetBandBetween350CAndTheCriticalPoint) {
  const StateArgs a = temperature_from_enthalpy(200.0, 2100.0);
  // Task 1024 names this band "4,3", while task 32 reports "3,4" for its wet band above 350 degC,
  // so the two texts can't be compared with each other.
  EXPECT_EQ(text(region_text_of(a)), pad80("Bereich 4,3"));
  EXPECT_EQ(a.t, a.t_sat);
  EXPECT_NEAR(a.t_sat, 365.7, 0.1);
  EXPECT_GT(a.x, 0.0);
  EXPECT_LT(a.x, 1.0);
}

TEST(TemperatureFromEnthalpy, EnthalpyBelowTheLowestTemperatureFails) {
  const StateArgs a = temperature_from_enthalpy(10.0, 0.0);
  EXPECT_EQ(text(a.msg_de), pad80(kInvalidDe));
  EXPECT_EQ(text(a.msg_en), pad80(kInvalidEn));
  EXPECT_NEAR(a.t_sat, 179.88, 0.01);  // written before the bands are tested
  EXPECT_EQ(a.t, kOld);
  EXPECT_EQ(a.x, 0.77);
}

// Where two sub-regions meet at a temperature, an enthalpy between their two
// values lies in no band.
TEST(TemperatureFromEnthalpy, EnthalpyBetweenTwoSubregionsAtTheirBoundaryFails) {
  // These enthalpies are fitted to the gaps between the computed boundary values. A change to the
  // equations or to a boundary can move them into a band.
  for (auto [p, h] : {std::pair{200.0, 2623.605}, std::pair{300.0, 1783.085}}) {
    const StateArgs a = temperature_from_enthalpy(p, h);
    EXPECT_EQ(text(a.msg_de), pad80(kInvalidDe)) << p << " bar " << h;
    EXPECT_EQ(a.t, kOld);
  }
}

TEST(TemperatureFromEnthalpy, DrynessFractionIsCheckedFirst) {
  const StateArgs a = temperature_from_enthalpy(10.0, 2000.0, -1.0);
  EXPECT_EQ(text(a.msg_de), pad80("01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !"));
  EXPECT_EQ(a.t_sat, kOld);
  EXPECT_EQ(a.t, kOld);
  EXPECT_EQ(text(region_text_of(a)), pad80(""));
}

TEST(TemperatureFromEnthalpy, SaturationTemperatureOnlyBetweenTriplePointAndCriticalPressure) {
  struct Case {
    double p;
    double h;
    const char* region;
    bool writes_t_sat;
  };
  // The pairs bracket both limits: 0.006 bar lies just below the triple point and 0.01 bar above
  // it, while 221.2 bar, the critical pressure, still counts as inside.
  for (Case c :
       {Case{0.006, 2600.0, "Bereich 2", false}, Case{0.01, 2600.0, "Bereich 2", true},
        Case{221.2, 2500.0, "Bereich 3", true}, Case{300.0, 2500.0, "Bereich 3", false},
        Case{300.0, 1000.0, "Bereich 1", false}, Case{600.0, 3000.0, "Bereich 2", false}}) {
    SCOPED_TRACE(testing::Message() << c.p << " bar, " << c.h << " kJ/kg");
    const StateArgs a = temperature_from_enthalpy(c.p, c.h);
    EXPECT_EQ(text(a.msg_de), pad80(""));
    EXPECT_EQ(text(region_text_of(a)), pad80(c.region));
    EXPECT_EQ(a.t_sat != kOld, c.writes_t_sat);
    EXPECT_EQ(a.x, 0.77);  // single-phase: X keeps its value
    EXPECT_EQ(a.wet, 0);
  }
}

// --- consistency with the property tasks ------------------------------------

constexpr double kTemperatures[] = {1.0,   5.0,   50.0,  100.0, 200.0, 300.0, 340.0, 350.0,
                                    352.0, 355.0, 360.0, 370.0, 374.0, 380.0, 390.0, 400.0,
                                    450.0, 500.0, 590.0, 600.0, 700.0, 790.0};
// With the 22 temperatures this makes 396 states, packed more densely from 150 to 221.2 bar, where
// the sub-regions meet.
constexpr double kPressures[] = {0.006, 0.01,  0.1,   1.0,   10.0,  50.0,  100.0, 150.0, 165.0,
                                 170.0, 180.0, 200.0, 221.2, 250.0, 300.0, 500.0, 700.0, 780.0};

// Task 512 then task 1024 at the same pressure returns the temperature for
// single-phase states; for two-phase states the dryness fraction found by
// task 1024 mixes back to the enthalpy it was given.
TEST(InverseConsistency, EnthalpyRoundTripOverAllBands) {
  for (double t : kTemperatures) {
    for (double p : kPressures) {
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      const StateArgs fwd = property(kTaskEnthalpy, t, p, 0.4);
      ASSERT_EQ(text(fwd.msg_de), pad80(""));
      const std::string region = trimmed(region_text_of(fwd));
      // The triple-point text is kept out of the two-phase branch because task 1024 answers such a
      // state as plain sub-region 3.
      if (fwd.wet != 0 && region != "Bereich Tripelpunkt") {
        const StateArgs back = temperature_from_enthalpy(p, fwd.h);
        ASSERT_EQ(text(back.msg_de), pad80(""));
        ASSERT_EQ(back.wet, -1);
        // Enthalpies are compared, not back.x with 0.4, since the mixing now happens at the
        // temperature task 1024 found.
        const StateArgs mixed = property(kTaskEnthalpy, back.t, p, back.x);
        EXPECT_NEAR(mixed.h, fwd.h, 1e-6 * fwd.h);
        continue;
      }
      const StateArgs back = temperature_from_enthalpy(p, fwd.h);
      ASSERT_EQ(text(back.msg_de), pad80(""));
      const std::string want = region == "Bereich Tripelpunkt" ? "Bereich 3" : region;
      EXPECT_EQ(trimmed(region_text_of(back)), want);
      const double theta = theta_for_region_scheme(t);
      // Relative to absolute temperature: at 300 degC, 1e-5 of 573.15 K allows about 0.006 K.
      EXPECT_NEAR(theta_from_celsius(back.t), theta, 1e-5 * theta);
    }
  }
}

// Pressure tolerance of a round trip: the search tolerance in beta where
// task 32 searches the pressure (sub-regions 1 and 2), the search tolerance
// of the volume found by task 8 carried through the isotherm where task 32
// evaluates the pressure directly (sub-regions 3 and 4).
double pressure_tolerance(const std::string& region, double t, double v, double p) {
  const double beta = beta_from_bar(p);
  // Any other text takes this branch, so the caller must deal with two-phase states first.
  if (region != "Bereich 3" && region != "Bereich 4") return 1e-5 * beta;
  const double theta = theta_for_region_scheme(t);
  const double chi = chi_from_volume(v);
  const double d = 1e-6 * chi;
  auto f = region == "Bereich 3" ? U3::F1 : U4::F1;
  // Central difference of reduced pressure over reduced volume. The slope is negative where
  // pressure falls with volume, hence the absolute value below; on a flat isotherm the first term
  // keeps the tolerance above zero.
  const double slope = (f(theta, chi + d) - f(theta, chi - d)) / (2.0 * d);
  return 1e-5 * beta + 1.1e-5 * chi * std::abs(slope);
}

// Task 8 then task 32 at the same temperature returns the pressure, or the
// saturation pressure for a two-phase state.
TEST(InverseConsistency, VolumeRoundTripOverAllBands) {
  for (double t : kTemperatures) {
    for (double p : kPressures) {
      SCOPED_TRACE(testing::Message() << t << " degC, " << p << " bar");
      const StateArgs fwd = property(kTaskVolume, t, p, 0.4);
      ASSERT_EQ(text(fwd.msg_de), pad80(""));
      const std::string region = trimmed(region_text_of(fwd));
      const StateArgs back = pressure_from_volume(t, fwd.v);
      ASSERT_EQ(text(back.msg_de), pad80(""));
      if (region == "Bereich 1,2" || region == "Bereich 3,4") {
        EXPECT_EQ(trimmed(region_text_of(back)), region);
        // A two-phase volume fixes only the saturation pressure at t, so the result is compared
        // with fwd.p_sat and not with the grid pressure p.
        EXPECT_EQ(back.p, fwd.p_sat);
        continue;
      }
      const std::string want = region == "Bereich Tripelpunkt" ? "Bereich 3" : region;
      EXPECT_EQ(trimmed(region_text_of(back)), want);
      // Passing want instead of region matters: the triple-point text would select the narrower
      // tolerance for sub-regions 1 and 2.
      EXPECT_NEAR(beta_from_bar(back.p), beta_from_bar(p), pressure_tolerance(want, t, fwd.v, p));
    }
  }
}

}  // namespace
}  // namespace vaporcalc::ifc67
