// The library as a host sees it: loaded by path, entry points bound by name,
// records filled and read by byte offset (no public header is used here).
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "record_bytes.hpp"

namespace {

using alle::testing::EntryPoint;
using alle::testing::LoadedLibrary;
using alle::testing::padded;
using alle::testing::Record;

// STEAM_REC, 448 bytes.
namespace steam {
// The last field, PSI at 444, is a 4-byte float, which closes the record at 448.
constexpr std::size_t kSize = 448;
// Each text field takes one byte more than its characters: MSG_DE starts at 32 and holds 81 bytes,
// so MSG_EN starts at 113 and REGION_TEXT at 194. The GAP offsets mark the padding that follows: 5
// bytes from 275 to the double at 280, 3 bytes from 405 to 408, and 3 bytes from 429 to 432.
constexpr std::size_t MODE = 0, T = 8, P_GAUGE = 16, X = 24, MSG_DE = 32, MSG_EN = 113,
                      REGION_TEXT = 194, GAP_275 = 275, P_ABS = 280, P_SAT = 288, V_VAP = 296,
                      T_SAT = 344, V = 352, RHO = 392, WET_TEXT = 400, GAP_405 = 405, KAPPA = 408,
                      PHASE_TEXT = 416, GAP_429 = 429, PHASE_NO = 432, PMC_PSI = 436, PMC = 440,
                      PSI = 444;
}  // namespace steam

// ISEX_REC, 200 bytes, and CP_REC, 24 bytes.
constexpr std::size_t kIsexSize = 200;
namespace isex {
// Two 81-byte texts end at 162, and 6 padding bytes bring the first double to 168.
constexpr std::size_t MSG_DE = 0, MSG_EN = 81, GAP_162 = 162, T = 168, P = 176, X = 184,
                      KAPPA = 192;
}  // namespace isex
constexpr std::size_t kCpSize = 24;
namespace cp {
// Three doubles without padding. CP is the output; the 16 bytes in front of it are the inputs.
constexpr std::size_t P = 0, T = 8, CP = 16;
}  // namespace cp

// Fixture that holds one loaded library per test suite and binds VAPORCALC afresh for each test.
// The static helpers build records with a known byte pattern, so a test can tell a written field
// from one left alone.
class SteamLibrary : public ::testing::Test {
 protected:
  // gtest runs this once before the first test of a suite. The derived fixtures inherit it, so
  // each of their suites loads the library again after the suite before it has released its own
  // copy.
  static void SetUpTestSuite() { lib_ = new LoadedLibrary(LIBRARY_PATH); }
  static void TearDownTestSuite() {
    delete lib_;
    // Cleared because the next suite assigns the same static pointer.
    lib_ = nullptr;
  }
  // A fatal failure in SetUp makes gtest skip the test body, so no test calls through a null entry
  // point when the library or the name is absent.
  void SetUp() override {
    ASSERT_TRUE(lib_->loaded()) << LIBRARY_PATH;
    vaporcalc_ = lib_->bind("VAPORCALC");
    ASSERT_NE(vaporcalc_, nullptr);
  }

  // A record as a careless host leaves it: every byte 0xAA, then the inputs.
  static Record steam_record(double mode) {
    // Read as a double, the filler is a finite number of about -3.7e-103 and not a NaN. Unset
    // fields can therefore be compared with EXPECT_EQ, and a field that is still the filler shows
    // that the call did not write it.
    Record r(steam::kSize, 0xAA);
    r.put_double(steam::MODE, mode);
    return r;
  }

  std::int32_t call(Record& r) const { return vaporcalc_(r.data()); }

  // An ISEX_REC as a careless host leaves it, with old text in both message
  // fields and a recognisable old exponent.
  static Record isex_record(double t, double p, double x) {
    Record r(kIsexSize, 0xAA);
    r.put_text(isex::MSG_DE, 80, "old german text");  // the 81st bytes stay 0xAA
    r.put_text(isex::MSG_EN, 80, "old english text");
    r.put_double(isex::T, t);
    r.put_double(isex::P, p);
    r.put_double(isex::X, x);
    // A value that no successful call in these tests yields, so a kept exponent can be told from a
    // computed one.
    r.put_double(isex::KAPPA, -123.0);
    return r;
  }
  std::int32_t call_isex(Record& r) const { return lib_->bind("B_ISEX1")(r.data()); }

  // Bytes that an ISEX_REC call must leave as they were: the gap and the
  // inputs.
  static void expect_isex_inputs_kept(const Record& r, const Record& before) {
    // Bytes 162 to 191: the 6 padding bytes and then T, P and X, which lie next to each other up
    // to KAPPA. Comparing bytes also catches a change that a comparison of doubles would miss,
    // such as 0.0 turned into -0.0.
    for (std::size_t i = isex::GAP_162; i < isex::KAPPA; ++i) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
  }

  // Static because SetUpTestSuite runs before any fixture object exists.
  static LoadedLibrary* lib_;
  EntryPoint vaporcalc_ = nullptr;
};

// A static data member that is not inline needs this one definition outside the class. It is null
// until a suite loads the library.
LoadedLibrary* SteamLibrary::lib_ = nullptr;

TEST_F(SteamLibrary, BindsEveryEntryPointByName) {
  for (const char* name : {"VAPORCALC", "B_ISEX1", "B_CP1"}) {
    EXPECT_NE(lib_->bind(name), nullptr) << name;
  }
  // The state driver is internal: the library must not export its name, and bind answers with
  // null.
  EXPECT_EQ(lib_->bind("B_ZUSTAND"), nullptr);
}

TEST_F(SteamLibrary, Mode2SaturationTemperatureFromGaugePressure) {
  Record r = steam_record(2.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::X, 1.0);
  r.put_double(steam::T, -1.0);
  EXPECT_EQ(call(r), 0);
  // Exact comparison is right here, since 9.0 + 1.0 has no rounding error in a double.
  EXPECT_EQ(r.get_double(steam::P_ABS), 10.0);
  EXPECT_NEAR(r.get_double(steam::T_SAT), 179.88, 0.01);
  // The saturation temperature is copied into T, replacing the -1.0 set above, so both fields hold
  // the same bits.
  EXPECT_EQ(r.get_double(steam::T), r.get_double(steam::T_SAT));
  EXPECT_EQ(r.get_double(steam::P_GAUGE), 9.0);
  // All 81 bytes are compared, so the 0xAA filler must be gone from the whole field, the closing
  // byte included.
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
}

TEST_F(SteamLibrary, Mode2AboveCriticalPressureFails) {
  Record r = steam_record(2.0);
  // 221 bar gauge is 222 bar absolute, just above the limit of 221.2 that the message names.
  r.put_double(steam::P_GAUGE, 221.0);
  r.put_double(steam::X, 1.0);
  r.put_double(steam::T, 123.0);
  EXPECT_EQ(call(r), 1);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("01ERROR > Max. Druck [ 221.2 bar abs]", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81), padded("02ERROR > Max. pressure [ 221.2 bar abs]", 81));
  // T keeps the host's value on failure, while P_ABS was already converted from the gauge pressure
  // before the range check failed.
  EXPECT_EQ(r.get_double(steam::T), 123.0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 222.0);
}

// Separates what happens at every call from what a calculation does: with a mode that selects
// nothing, the closing bytes of the five text fields are the single change to the record.
TEST_F(SteamLibrary, TextFieldsEndInABlankAndGapsStayUntouched) {
  Record r = steam_record(7.0);  // no such mode: nothing is calculated
  const Record before = r;
  EXPECT_EQ(call(r), 0);
  for (std::size_t off : {steam::MSG_DE + 80, steam::MSG_EN + 80, steam::REGION_TEXT + 80,
                          steam::WET_TEXT + 4, steam::PHASE_TEXT + 12}) {
    EXPECT_EQ(r.bytes()[off], ' ') << off;
  }
  // Runs over the whole record, so the message fields are covered too: apart from their last byte
  // they still hold the filler, and no blanking has taken place.
  for (std::size_t i = 0; i < steam::kSize; ++i) {
    const bool last_text_byte = i == steam::MSG_DE + 80 || i == steam::MSG_EN + 80 ||
                                i == steam::REGION_TEXT + 80 || i == steam::WET_TEXT + 4 ||
                                i == steam::PHASE_TEXT + 12;
    if (!last_text_byte) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
  }
}

TEST_F(SteamLibrary, ModeThatMatchesNothingRunsNoCalculation) {
  // 1.5 shows that an ordinary mode must match exactly and is not cut to 1, unlike the task word
  // of the direct mode. 10000.0 is the border of the direct mode and carries no task, and a NaN
  // compares equal to nothing.
  for (double mode : {0.0, 6.0, 10000.0, 1.5, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 9.0);
    r.put_double(steam::T, 100.0);
    const Record before = r;
    EXPECT_EQ(call(r), 0) << mode;
    // P_ABS stays as it was although P_GAUGE is set: even the gauge conversion is not done for an
    // unknown mode.
    EXPECT_EQ(r.get_double(steam::P_ABS), before.get_double(steam::P_ABS)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), before.get_double(steam::P_SAT)) << mode;
  }
}

TEST_F(SteamLibrary, DirectModeUsesGaugeFieldAsAbsolutePressure) {
  // 10002 is task 2 of the direct mode. With plain mode 2 the same field would be taken as gauge
  // pressure and give 11 bar absolute.
  Record r = steam_record(10002.0);
  r.put_double(steam::P_GAUGE, 10.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 10.0);
  EXPECT_NEAR(r.get_double(steam::T_SAT), 179.88, 0.01);

  // 10001.9 - 10000 is 1.9, which is cut to 1, the saturation pressure from T.
  Record truncated = steam_record(10001.9);  // truncates to task 1
  truncated.put_double(steam::T, 100.0);
  EXPECT_EQ(call(truncated), 0);
  EXPECT_NEAR(truncated.get_double(steam::P_SAT), 1.0133, 1e-4);
}

TEST_F(SteamLibrary, DirectModeWithoutAKnownTaskCalculatesNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // Four ways to reach no task: 0.5 is cut to 0, 1e300 and infinity do not fit an integer, and
  // 8192 is a task number without a meaning.
  for (double mode : {10000.5, 1e300, inf, 10000.0 + 8192.0}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 10.0);
    const double p_sat_before = r.get_double(steam::P_SAT);
    EXPECT_EQ(call(r), 0) << mode;
    EXPECT_EQ(r.text(steam::MSG_DE, 80), padded("", 80)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), p_sat_before) << mode;
    // The pressure is carried over from P_GAUGE before the tasks are looked at, so P_ABS is
    // written even when none runs. The blank message shows that this is not an error.
    EXPECT_EQ(r.get_double(steam::P_ABS), 10.0) << mode;
  }
}

TEST_F(SteamLibrary, DirectModeReportsRangeMessages) {
  Record r = steam_record(10001.0);
  // Just below the lower limit of 1.000 degC.
  r.put_double(steam::T, 0.999);
  EXPECT_EQ(call(r), 1);
  // The literal is split after \xB0 because a hexadecimal escape takes in all hex digits that
  // follow, and the C of the unit is one.
  EXPECT_EQ(r.text(steam::MSG_DE, 81),
            padded("01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81),
            padded("02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
}

TEST_F(SteamLibrary, DirectModePhaseTask) {
  Record r = steam_record(10004.0);
  r.put_double(steam::P_GAUGE, 10.0);
  r.put_double(steam::T, 300.0);
  EXPECT_EQ(call(r), 0);
  // 12 characters of text and the closing blank make 13. The split after \xDC keeps the b and the
  // e of the word out of the escape.
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 13), "\xDC" "berh. Dampf ");
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 3);
}

TEST_F(SteamLibrary, IsentropicExponentOutsideTheTemperatureRange) {
  // One value just below and one just above the range. Both give the same message, which states
  // the two limits.
  for (double t : {0.999, 790.001}) {
    Record r = isex_record(t, 10.0, 1.0);
    const Record before = r;
    EXPECT_EQ(call_isex(r), 1) << t;
    EXPECT_EQ(r.text(isex::MSG_DE, 81),
              padded("01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    EXPECT_EQ(r.text(isex::MSG_EN, 81),
              padded("02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    // The old exponent survives the failure, so a host must look at the result before it uses
    // KAPPA.
    EXPECT_EQ(r.get_double(isex::KAPPA), -123.0);
    expect_isex_inputs_kept(r, before);
  }
}

// Property fields of STEAM_REC beyond those above.
namespace steam {
// With these the record is an unbroken run of 15 doubles from P_ABS at 280 to RHO, which ends at
// 400.
constexpr std::size_t S_VAP = 304, H_VAP = 312, V_LIQ = 320, S_LIQ = 328, H_LIQ = 336, S = 360,
                      H = 368, RHO_VAP = 376, RHO_LIQ = 384;
}  // namespace steam

// Relief fields as a host might leave them before a call.
void put_relief_sentinels(Record& r) {
  // Four different values, so a result written to the wrong field would show. As whole numbers
  // they pass through a float without rounding, and the check below may compare exactly.
  r.put_double(steam::KAPPA, -11.0);
  r.put_float(steam::PSI, -22.0f);
  r.put_float(steam::PMC_PSI, -33.0f);
  r.put_float(steam::PMC, -44.0f);
}

// For calls in which the relief step is skipped or ends early; all four fields must come back as
// the host passed them.
void expect_relief_untouched(const Record& r) {
  EXPECT_EQ(r.get_double(steam::KAPPA), -11.0);
  EXPECT_EQ(r.get_float(steam::PSI), -22.0f);
  EXPECT_EQ(r.get_float(steam::PMC_PSI), -33.0f);
  EXPECT_EQ(r.get_float(steam::PMC), -44.0f);
}

TEST_F(SteamLibrary, Mode3WaterGivesPhaseDensitiesAndNoReliefCoefficients) {
  Record r = steam_record(3.0);
  r.put_double(steam::P_GAUGE, 0.0);
  r.put_double(steam::T, 50.0);
  r.put_double(steam::X, 0.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 1.0);
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 13), "Wasser       ");
  // Phase number 4 is water. The relief step is for steam states, which is why the sentinels are
  // expected back below.
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 4);
  EXPECT_EQ(r.text(steam::WET_TEXT, 5), "NEIN ");
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("Bereich 1", 81));
  EXPECT_NEAR(r.get_double(steam::V), 0.0010121, 1e-6);  // water at 50 degC
  // The same division of the stored volume gives the same bits, so no tolerance is needed.
  EXPECT_EQ(r.get_double(steam::RHO), 1.0 / r.get_double(steam::V));
  // The saturated phases were not computed: their densities come from the
  // volumes as the host passed them (here the 0xAA filler).
  EXPECT_EQ(r.get_double(steam::RHO_VAP), 1.0 / r.get_double(steam::V_VAP));
  // Works because the filler is a finite number; with a NaN in the volume, EXPECT_EQ would fail
  // even for equal bytes.
  EXPECT_EQ(r.get_double(steam::RHO_LIQ), 1.0 / r.get_double(steam::V_LIQ));
  expect_relief_untouched(r);
}

// Mode 3 in each band of the region scheme.
struct Mode3Case {
  // Inputs first, then the expected texts. The phase has to be written with all its 12 characters
  // and the wet flag with 4, since they are compared without padding; the region is padded by the
  // test.
  double p_gauge;
  double t;
  double x;
  const char* region;
  const char* phase;
  std::int32_t phase_no;
  const char* wet;
};

// The fixture's SetUp runs for each parameter, so every case gets its own entry point lookup and
// its own record.
class SteamMode3 : public SteamLibrary, public ::testing::WithParamInterface<Mode3Case> {};

TEST_P(SteamMode3, RegionPhaseAndProperties) {
  const Mode3Case c = GetParam();
  Record r = steam_record(3.0);
  r.put_double(steam::P_GAUGE, c.p_gauge);
  r.put_double(steam::T, c.t);
  r.put_double(steam::X, c.x);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded(c.region, 81));
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 12), c.phase);
  EXPECT_EQ(r.get_int(steam::PHASE_NO), c.phase_no);
  EXPECT_EQ(r.text(steam::WET_TEXT, 4), c.wet);
  const double v = r.get_double(steam::V);
  EXPECT_GT(v, 0.0);
  EXPECT_EQ(r.get_double(steam::RHO), 1.0 / v);
  // Entropy and enthalpy are checked for sign alone: the filler is negative, so a positive value
  // shows that the field was written.
  EXPECT_GT(r.get_double(steam::S), 0.0);
  EXPECT_GT(r.get_double(steam::H), 0.0);
}

// P_GAUGE is 1 bar below the absolute pressure: 199 stands for 200 bar, where 360 degC lies in
// region 4, and 220.3 for 221.3 bar, just above the critical 221.2. The fifth case lies a few
// hundredths of a degree from the saturation temperature at 10 bar and is still treated as wet.
// The last one reports the wet flag together with the superheated phase.
INSTANTIATE_TEST_SUITE_P(
    Bands, SteamMode3,
    ::testing::Values(Mode3Case{99.0, 300.0, 0.0, "Bereich 1", "Wasser      ", 4, "NEIN"},
                      Mode3Case{9.0, 300.0, 0.0, "Bereich 2", "\xDC" "berh. Dampf", 3, "NEIN"},
                      Mode3Case{299.0, 400.0, 0.0, "Bereich 3", "\xDC" "berh. Dampf", 3, "NEIN"},
                      Mode3Case{199.0, 360.0, 0.0, "Bereich 4", "Wasser      ", 4, "NEIN"},
                      Mode3Case{9.0, 179.916, 0.5, "Bereich 1,2", "Sattdampf   ", 2, "JA  "},
                      Mode3Case{220.3, 380.0, 0.5, "Bereich Tripelpunkt", "\xDC" "berh. Dampf", 3,
                                "JA  "}),
    [](const ::testing::TestParamInfo<SteamMode3::ParamType>& test) {
      // gtest needs names that are unique within the suite, so two cases must not share pressure,
      // temperature and dryness.
      const auto& c = test.param;
      return alle::testing::case_name("p", c.p_gauge, "bar_gauge_t", c.t, "C_x", c.x);
    });

TEST_F(SteamLibrary, Mode1TwoPhaseStateOnTheSaturationLine) {
  Record r = steam_record(1.0);
  r.put_double(steam::T, 100.0);
  r.put_double(steam::X, 0.25);
  ASSERT_EQ(call(r), 0);
  // In mode 1 the state lies on the saturation line by definition, so the pressure is taken over
  // and not computed a second time.
  EXPECT_EQ(r.get_double(steam::P_ABS), r.get_double(steam::P_SAT));
  EXPECT_NEAR(r.get_double(steam::P_SAT), 1.0133, 1e-4);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("Bereich 1,2", 81));
  const double v_liq = r.get_double(steam::V_LIQ);
  const double v_vap = r.get_double(steam::V_VAP);
  EXPECT_NEAR(v_liq, 0.001044, 1e-5);
  EXPECT_NEAR(v_vap, 1.673, 2e-3);
  // Mixing rule of wet steam. With x = 0.25 the volume is about 0.001044 + 0.25 * 1.672 = 0.419
  // m3/kg.
  EXPECT_NEAR(r.get_double(steam::V), v_liq + 0.25 * (v_vap - v_liq), 1e-12);
  EXPECT_NEAR(r.get_double(steam::H_LIQ), 419.1, 0.5);
  EXPECT_NEAR(r.get_double(steam::H_VAP), 2676.0, 1.0);
  EXPECT_NEAR(r.get_double(steam::S_LIQ), 1.3069, 1e-3);
  EXPECT_NEAR(r.get_double(steam::S_VAP), 7.3554, 2e-3);
  EXPECT_EQ(r.get_double(steam::RHO_VAP), 1.0 / v_vap);
  EXPECT_EQ(r.get_double(steam::RHO_LIQ), 1.0 / v_liq);
}

// The failure comes in the second of two steps: the saturation pressure is found first, and then
// the property task rejects x = 1.5. The record therefore carries new pressures beside the old
// volume.
TEST_F(SteamLibrary, Mode1DrynessFractionOutOfRangeFailsInTask8) {
  Record r = steam_record(1.0);
  r.put_double(steam::T, 100.0);
  r.put_double(steam::X, 1.5);
  const double v_before = r.get_double(steam::V);
  EXPECT_EQ(call(r), 1);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81), padded("02ERROR > Dryness fraction 0 \xF3 x \xF3 1 !", 81));
  EXPECT_NEAR(r.get_double(steam::P_SAT), 1.0133, 1e-4);
  EXPECT_EQ(r.get_double(steam::P_ABS), r.get_double(steam::P_SAT));
  EXPECT_EQ(r.get_double(steam::V), v_before);
  // The region text is blank and not the filler, so it is cleared even when no region is found.
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("", 81));
}

TEST_F(SteamLibrary, Mode3SuperheatedSteamReturnsAllFourReliefFields) {
  Record r = steam_record(3.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::T, 300.0);
  r.put_double(steam::X, 1.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
  EXPECT_NEAR(r.get_double(steam::KAPPA), 1.2950, 1e-4);
  // With kappa = 1.295 the critical pressure ratio is about 0.546, far above the 0.1 of this
  // state. Then psi = (2 / 2.295)^(1 / 0.295) * sqrt(1.295 / 2.295), about 0.6273 * 0.7512 =
  // 0.4712.
  EXPECT_NEAR(r.get_float(steam::PSI), 0.47119f, 2e-5f);  // critical flow at 10 : 1
  const double v = r.get_double(steam::V);
  const double p_abs = r.get_double(steam::P_ABS);
  // Repeats the library's expression with the same order and the same cast to float, so equality
  // is exact. In numbers: 0.6211 * sqrt(0.258 * 10) / 0.4712 is about 2.117. Changing the order of
  // operations on either side can break the last bit.
  EXPECT_EQ(r.get_float(steam::PMC_PSI),
            static_cast<float>(0.6211 * std::sqrt(v * p_abs) /
                               static_cast<double>(r.get_float(steam::PSI))));
  EXPECT_NEAR(r.get_float(steam::PMC_PSI), 2.1172f, 2e-4f);
  EXPECT_NEAR(r.get_float(steam::PMC), 2.12f, 1e-6f);  // a grid point of the diagram
}

TEST_F(SteamLibrary, Mode99BeyondTheDiagramZeroesTheThreeCoefficients) {
  Record r = steam_record(99.0);
  // 500 bar absolute lies above the 400 bar at which the diagram ends.
  r.put_double(steam::P_GAUGE, 499.0);
  r.put_double(steam::H, 3400.0);
  r.put_double(steam::X, 1.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 0);
  // The diagram's own message stays out of the record; zeros in the coefficients are what the host
  // sees of it.
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
  EXPECT_EQ(r.get_float(steam::PSI), 0.0f);
  EXPECT_EQ(r.get_float(steam::PMC_PSI), 0.0f);
  EXPECT_EQ(r.get_float(steam::PMC), 0.0f);
  // The exponent was computed before the diagram was consulted and is not zeroed with the other
  // three.
  EXPECT_GT(r.get_double(steam::KAPPA), 1.0);
}

TEST_F(SteamLibrary, Mode99SaturatedStateReturnsTheReliefCoefficients) {
  // 9 bar gauge and 2000 kJ/kg lie in the saturation band: the exponent is
  // differenced one-sided below the line, the diagram value read off the
  // saturated-steam curve.
  Record r = steam_record(99.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::H, 2000.0);
  r.put_double(steam::X, 0.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 2);
  EXPECT_NEAR(r.get_double(steam::KAPPA), 1.3015, 1e-3);
  EXPECT_NEAR(r.get_float(steam::PSI), 0.472f, 1e-3f);
  // 10.0 stands for P_ABS, which is exactly 9.0 + 1.0 here, so the exact comparison still holds.
  EXPECT_EQ(r.get_float(steam::PMC_PSI),
            static_cast<float>(0.6211 * std::sqrt(r.get_double(steam::V) * 10.0) /
                               static_cast<double>(r.get_float(steam::PSI))));
  // 10 bar is a grid pressure of the saturated-steam curve, so the table value comes back without
  // interpolation.
  EXPECT_NEAR(r.get_float(steam::PMC), 1.93f, 1e-6f);
}

TEST_F(SteamLibrary, Mode3BeyondTheDiagramZeroesOnlyTheDiagramValue) {
  Record r = steam_record(3.0);
  // The same pressure as in the mode 99 test above. Mode 3 keeps the two coefficients that do not
  // need the diagram.
  r.put_double(steam::P_GAUGE, 499.0);
  r.put_double(steam::T, 600.0);
  r.put_double(steam::X, 1.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
  EXPECT_GT(r.get_float(steam::PSI), 0.4f);
  EXPECT_GT(r.get_float(steam::PMC_PSI), 0.0f);
  EXPECT_EQ(r.get_float(steam::PMC), 0.0f);
}

TEST_F(SteamLibrary, Mode1RunsTheStepWithTheCallersPhaseNumber) {
  // Mode 1 runs no phase task: the diagram sees whatever PHASE_NO the host
  // left, 2 (saturated-steam curve, about 1.93 at 10 bar) or 4 (no value).
  for (std::int32_t phase_no : {2, 4}) {
    Record r = steam_record(1.0);
    r.put_double(steam::T, 180.0);
    r.put_double(steam::X, 0.0);
    r.put_int(steam::PHASE_NO, phase_no);
    put_relief_sentinels(r);
    EXPECT_EQ(call(r), 0) << phase_no;
    EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
    EXPECT_EQ(r.get_int(steam::PHASE_NO), phase_no);
    EXPECT_GT(r.get_double(steam::KAPPA), 1.0) << phase_no;
    EXPECT_GT(r.get_float(steam::PSI), 0.4f) << phase_no;
    if (phase_no == 2) {
      // The saturation pressure at 180 degC is slightly above 10 bar, so the value is interpolated
      // a little way from 1.93 towards the 1.95 at 20 bar. The tolerance leaves room for that.
      EXPECT_NEAR(r.get_float(steam::PMC), 1.93f, 2e-3f);
    } else {
      // For phase 4 the lookup assigns no coefficient, and the scaling that would alter the old
      // one applies below 2 bar only. At about 10 bar the host's value passes through unchanged.
      EXPECT_EQ(r.get_float(steam::PMC), -44.0f);
    }
  }
}

TEST_F(SteamLibrary, IsentropicExponentMessageEndsTheModeWithTheReliefFieldsAsPassed) {
  // Superheated steam at 789.9 degC and 0.006 bar: neither side can be
  // differenced, and the lowered reference pressure leaves the range.
  Record r = steam_record(3.0);
  // 1 - 0.994 leaves about 0.006 bar absolute, the lower pressure limit named in the message.
  r.put_double(steam::P_GAUGE, -0.994);
  r.put_double(steam::T, 789.9);
  r.put_double(steam::X, 1.0);
  put_relief_sentinels(r);
  EXPECT_EQ(call(r), 1);
  EXPECT_EQ(r.text(steam::MSG_DE, 81),
            padded("01ERROR > Druckbereich [   0.006 bar abs] -> [ 780.000 bar abs] !", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81),
            padded("02ERROR > Pressure range [   0.006 bar abs] -> [ 780.000 bar abs] !", 81));
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 3);
  EXPECT_GT(r.get_double(steam::V), 0.0);  // the property tasks before the step ran
  // The exponent search failed, so the step returned before the outflow function and the diagram
  // were reached, and KAPPA was not assigned.
  expect_relief_untouched(r);
}

TEST_F(SteamLibrary, IsentropicExponentOfAGoodStateBlanksOldMessages) {
  Record r = isex_record(300.0, 10.0, 1.0);
  const Record before = r;
  EXPECT_EQ(call_isex(r), 0);
  EXPECT_EQ(r.text(isex::MSG_DE, 81), padded("", 81));
  EXPECT_EQ(r.text(isex::MSG_EN, 81), padded("", 81));
  // Same state and same expected value as in the mode 3 test for superheated steam: both ways into
  // the library must agree on the exponent.
  EXPECT_NEAR(r.get_double(isex::KAPPA), 1.2950, 1e-4);
  expect_isex_inputs_kept(r, before);
}

TEST_F(SteamLibrary, Mode5TwoPhaseTemperatureAndDrynessFraction) {
  Record r = steam_record(5.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::H, 2000.0);
  r.put_double(steam::X, 0.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 10.0);
  EXPECT_EQ(r.get_double(steam::T), r.get_double(steam::T_SAT));
  EXPECT_NEAR(r.get_double(steam::T), 179.88, 0.01);
  // x = (h - h_liq) / (h_vap - h_liq) = (2000 - 762.6) / (2776.2 - 762.6), about 0.6145.
  EXPECT_NEAR(r.get_double(steam::X), 0.6145, 1e-4);
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 13), "Sattdampf    ");
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 2);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("", 81));  // task 4 came last
  // Mode 5 leaves the given enthalpy alone, so it is compared exactly; mode 99 computes it anew
  // and needs a tolerance.
  EXPECT_EQ(r.get_double(steam::H), 2000.0);
}

TEST_F(SteamLibrary, Mode99AddsTheStateAndBothSaturatedPhases) {
  Record r = steam_record(99.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::H, 2000.0);
  r.put_double(steam::X, 0.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
  EXPECT_NEAR(r.get_double(steam::T), 179.88, 0.01);
  // The dryness fraction is read back from the record because the mode replaces the 0.0 passed in.
  // The mixing rule further down has to use this value.
  const double x = r.get_double(steam::X);
  EXPECT_NEAR(x, 0.6145, 1e-4);
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 12), "Sattdampf   ");
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("Bereich 1,2", 81));
  EXPECT_EQ(r.text(steam::WET_TEXT, 5), "JA   ");
  // Task 512 recomputes the enthalpy from the state that task 1024 found.
  EXPECT_NEAR(r.get_double(steam::H), 2000.0, 1e-6);
  const double h_liq = r.get_double(steam::H_LIQ);
  const double h_vap = r.get_double(steam::H_VAP);
  EXPECT_NEAR(h_liq, 762.6, 1.0);
  EXPECT_NEAR(h_vap, 2776.2, 2.0);
  EXPECT_NEAR(r.get_double(steam::S_LIQ), 2.138, 2e-3);
  EXPECT_NEAR(r.get_double(steam::S_VAP), 6.585, 5e-3);
  const double v_liq = r.get_double(steam::V_LIQ);
  const double v_vap = r.get_double(steam::V_VAP);
  EXPECT_NEAR(v_liq, 0.0011273, 2e-6);
  EXPECT_NEAR(v_vap, 0.1943, 1e-3);
  // About 0.0011 + 0.6145 * 0.1932 = 0.120 m3/kg.
  EXPECT_NEAR(r.get_double(steam::V), v_liq + x * (v_vap - v_liq), 1e-12);
  EXPECT_EQ(r.get_double(steam::RHO), 1.0 / r.get_double(steam::V));
  EXPECT_EQ(r.get_double(steam::RHO_VAP), 1.0 / v_vap);
  EXPECT_EQ(r.get_double(steam::RHO_LIQ), 1.0 / v_liq);
}

TEST_F(SteamLibrary, Mode5EnthalpyInNoBandFails) {
  Record r = steam_record(5.0);
  r.put_double(steam::P_GAUGE, 9.0);
  // At 10 bar an enthalpy of 0 lies below that of water at the lowest temperature allowed, so no
  // band can take it.
  r.put_double(steam::H, 0.0);
  r.put_double(steam::X, 0.5);
  r.put_double(steam::T, 55.0);
  EXPECT_EQ(call(r), 1);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("01ERROR > Eingabe ung\xFCltig !", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81), padded("02ERROR > Input out of range !", 81));
  EXPECT_NEAR(r.get_double(steam::T_SAT), 179.88, 0.01);
  // T_SAT is a by-product found before the bands are searched, but T is assigned on success alone.
  EXPECT_EQ(r.get_double(steam::T), 55.0);
}

TEST_F(SteamLibrary, Mode4PressureFromTemperatureAndVolume) {
  Record r = steam_record(4.0);
  r.put_double(steam::T, 300.0);
  // Input of the inverse problem: the pressure must come back as 10 bar. The tolerance allows for
  // the search and for the digits given here.
  r.put_double(steam::V, 0.2579759103);  // steam at 300 degC and 10 bar
  EXPECT_EQ(call(r), 0);
  EXPECT_NEAR(r.get_double(steam::P_ABS), 10.0, 1e-4);
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 12), "\xDC" "berh. Dampf");
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 3);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("", 81));
}

// Direct mode (task word MODE - 10000, P_GAUGE as the absolute pressure) at
// the edges of the region scheme.
struct EdgeCase {
  // The task is added to 10000 to form the mode. It is kept as a double because MODE is one.
  double task;
  double t;
  double p_abs;
  const char* region;
};

class SteamRegionEdges : public SteamLibrary, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SteamRegionEdges, RegionTextOfTheState) {
  const EdgeCase c = GetParam();
  Record r = steam_record(10000.0 + c.task);
  r.put_double(steam::T, c.t);
  r.put_double(steam::P_GAUGE, c.p_abs);
  // Set for all cases because the filler is negative and thus no valid dryness fraction.
  r.put_double(steam::X, 0.5);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded(c.region, 81));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SteamRegionEdges,
    ::testing::Values(EdgeCase{8, 350.0, 200.0, "Bereich 1"},
                      EdgeCase{8, 350.000001, 200.0, "Bereich 4"},
                      EdgeCase{64, 350.0, 200.0, "Bereich 1"},
                      EdgeCase{512, 350.000001, 200.0, "Bereich 4"},
                      EdgeCase{8, 380.0, 221.3, "Bereich Tripelpunkt"},
                      EdgeCase{8, 400.0, 221.3, "Bereich 2"},
                      EdgeCase{8, 600.0, 0.006, "Bereich 2"},
                      EdgeCase{512, 600.0, 780.0, "Bereich 2"}),
    [](const ::testing::TestParamInfo<SteamRegionEdges::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("task", c.task, "t", c.t, "C_p", c.p_abs, "bar");
    });

TEST_F(SteamLibrary, DirectModeSaturationBandIsTwoPhaseWithinOneThousandth) {
  for (double t : {200.0, 360.0}) {
    // The pressure comes from the library itself, so the factors below measure the band around its
    // own saturation line and not around a table value.
    Record sat = steam_record(10001.0);
    sat.put_double(steam::T, t);
    ASSERT_EQ(call(sat), 0);
    const double p_sat = sat.get_double(steam::P_SAT);
    // The band is 0.1 percent to each side. At 200 degC, with about 15.55 bar, that is some 0.016
    // bar. Two factors lie just inside it and two clearly outside.
    for (auto [factor, wet] : {std::pair{0.99901, true}, std::pair{1.00099, true},
                               std::pair{0.998, false}, std::pair{1.002, false}}) {
      Record r = steam_record(10008.0);
      r.put_double(steam::T, t);
      r.put_double(steam::P_GAUGE, p_sat * factor);
      r.put_double(steam::X, 0.5);
      EXPECT_EQ(call(r), 0);
      // Both two-phase names are 11 characters long, so the first 11 are enough to tell them from
      // the single-phase regions.
      const std::string region = r.text(steam::REGION_TEXT, 11);
      const std::string two_phase = t < 350.0 ? "Bereich 1,2" : "Bereich 3,4";
      // Comparing two truth values checks both directions: two-phase inside the band, and not
      // two-phase outside it.
      EXPECT_EQ(region == two_phase, wet) << t << " degC x " << factor;
    }
  }
}

TEST_F(SteamLibrary, DirectModeCriticalBandKeepsTheSaturationPressure) {
  Record r = steam_record(10008.0);
  r.put_double(steam::T, 380.0);
  r.put_double(steam::P_GAUGE, 221.3);
  r.put_double(steam::X, 0.5);
  // A negative pressure the library would not compute, to see whether the field is written.
  r.put_double(steam::P_SAT, -9.0);
  EXPECT_EQ(call(r), 0);
  // In the critical band liquid and vapour are not told apart: both volumes are one value, and
  // mixing them with any x gives it again.
  EXPECT_EQ(r.get_double(steam::V_LIQ), r.get_double(steam::V_VAP));
  EXPECT_EQ(r.get_double(steam::V), r.get_double(steam::V_VAP));
  EXPECT_EQ(r.get_double(steam::P_SAT), -9.0);
}

TEST_F(SteamLibrary, DirectModePressureFromAVolumeInTheWetBand) {
  Record r = steam_record(10032.0);
  r.put_double(steam::T, 100.0);
  r.put_double(steam::V, 0.5);  // between saturated water and steam at 100 degC
  r.put_double(steam::X, 0.123);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("Bereich 1,2", 81));
  EXPECT_EQ(r.get_double(steam::P_ABS), r.get_double(steam::P_SAT));
  EXPECT_NEAR(r.get_double(steam::P_ABS), 1.0133, 1e-4);
  // X is not updated by this task. The volume would correspond to (0.5 - 0.001044) / (1.673 -
  // 0.001044), about 0.298, yet the host's 0.123 stays.
  EXPECT_EQ(r.get_double(steam::X), 0.123);
}

TEST_F(SteamLibrary, DirectModeTemperatureFromEnthalpy) {
  // 11024 is task 1024, the temperature from pressure and enthalpy.
  Record r = steam_record(11024.0);
  r.put_double(steam::P_GAUGE, 10.0);
  r.put_double(steam::H, 2000.0);
  r.put_double(steam::X, 0.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(steam::REGION_TEXT, 81), padded("Bereich 1,2", 81));
  EXPECT_EQ(r.get_double(steam::T), r.get_double(steam::T_SAT));
  EXPECT_NEAR(r.get_double(steam::X), 0.6145, 1e-4);

  // A fresh record for each failure, so that no result of the call before can hide a field that
  // was not written.
  Record low = steam_record(11024.0);
  low.put_double(steam::P_GAUGE, 10.0);
  low.put_double(steam::H, 0.0);
  low.put_double(steam::X, 0.0);
  EXPECT_EQ(call(low), 1);
  EXPECT_EQ(low.text(steam::MSG_DE, 81), padded("01ERROR > Eingabe ung\xFCltig !", 81));

  Record bad_x = steam_record(11024.0);
  bad_x.put_double(steam::P_GAUGE, 10.0);
  bad_x.put_double(steam::H, 2000.0);
  // X is an output of this task, but the value passed in is checked all the same. A host has to
  // set it within 0 to 1 before the call.
  bad_x.put_double(steam::X, -1.0);
  EXPECT_EQ(call(bad_x), 1);
  EXPECT_EQ(bad_x.text(steam::MSG_DE, 81),
            padded("01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !", 81));
}

// Every mode over a grid of states across the whole range (water, wet steam,
// superheated steam, near and beyond the critical point, outside the range):
// whatever the state, the record keeps its contract. The result is 1 exactly
// when a German message is present, every text field ends in a blank, MODE,
// P_GAUGE and the gaps keep their bytes. The ABI hosts of both platforms log
// these records, so the grid also shows whether Linux and Windows agree.
TEST_F(SteamLibrary, EveryModeOverTheRangeKeepsTheRecordContract) {
  // One call: the mode and two fields, each given as a byte offset with its value, so that all
  // modes fit into one list.
  struct Input {
    double mode;
    std::size_t field_a;
    double a;
    std::size_t field_b;
    double b;
  };
  std::vector<Input> inputs;
  // Steps on both sides of the limits 1 and 790 degC, with closer spacing from 340 to 380 where
  // the region borders and the critical point lie.
  const double temperatures[] = {0.5,   1.0,   20.0,  99.6,  100.0, 179.9, 250.0,
                                 300.0, 340.0, 350.0, 355.0, 360.0, 365.0, 370.0,
                                 373.0, 374.0, 374.2, 380.0, 450.0, 600.0, 790.0, 791.0};
  // -1.5 gives a negative absolute pressure, 220 and 221 enclose the critical 221.2 bar absolute,
  // and 779 is exactly the upper limit of 780 while 781 exceeds it.
  const double gauges[] = {-1.5,  -0.99, 0.0,   1.0,   9.0,   20.0,  50.0,  100.0, 150.0,
                           200.0, 215.0, 220.0, 221.0, 250.0, 300.0, 500.0, 779.0, 781.0};
  // 22 temperatures with 3 + 18 + 7 inputs give 616 calls; the loop over the 18 pressures adds 18
  // * 21 = 378, so 994 in all.
  for (double t : temperatures) {
    for (double x : {0.0, 0.5, 1.0}) inputs.push_back({1.0, steam::T, t, steam::X, x});
    for (double p : gauges) inputs.push_back({3.0, steam::T, t, steam::P_GAUGE, p});
    for (double v : {0.001, 0.0016, 0.003, 0.01, 0.1, 1.0, 50.0}) {
      inputs.push_back({4.0, steam::T, t, steam::V, v});
    }
  }
  for (double p : gauges) {
    for (double x : {0.0, 0.5, 1.0}) inputs.push_back({2.0, steam::P_GAUGE, p, steam::X, x});
    for (double h : {50.0, 400.0, 1000.0, 1600.0, 2000.0, 2700.0, 2800.0, 3200.0, 4000.0}) {
      inputs.push_back({5.0, steam::P_GAUGE, p, steam::H, h});
      inputs.push_back({99.0, steam::P_GAUGE, p, steam::H, h});
    }
  }
  const std::size_t text_ends[] = {steam::MSG_DE + 80, steam::MSG_EN + 80,
                                   steam::REGION_TEXT + 80, steam::WET_TEXT + 4,
                                   steam::PHASE_TEXT + 12};
  const std::pair<std::size_t, std::size_t> kept[] = {
      {steam::MODE, 8}, {steam::P_GAUGE, 8}, {steam::GAP_275, 5}, {steam::GAP_405, 3},
      {steam::GAP_429, 3}};
  for (const Input& in : inputs) {
    Record r = steam_record(in.mode);
    r.put_double(in.field_a, in.a);
    r.put_double(in.field_b, in.b);
    // Modes 3, 4, 5 and 99 are listed without X. Left as filler it would be negative, and the
    // dryness check could hide the behaviour the grid is meant to show.
    if (in.field_a != steam::X && in.field_b != steam::X) r.put_double(steam::X, 0.0);
    const Record before = r;
    const std::int32_t result = call(r);
    // Added to each failure message, since the loop gives no other hint of the state that failed.
    const std::string state = "mode " + std::to_string(in.mode) + " " + std::to_string(in.a) +
                              " " + std::to_string(in.b);
    EXPECT_EQ(result, r.text(steam::MSG_DE, 80) == padded("", 80) ? 0 : 1) << state;
    for (std::size_t end : text_ends) EXPECT_EQ(r.bytes()[end], ' ') << state << " byte " << end;
    for (const auto& [offset, width] : kept) {
      // Compares raw bytes through the text reader, so the doubles and the gaps are treated alike.
      EXPECT_EQ(r.text(offset, width), before.text(offset, width)) << state << " byte " << offset;
    }
  }
}

// B_ISEX1 and B_CP1 over a grid of states across and beyond their ranges:
// B_ISEX1 returns 1 exactly when a German message is present, ends both
// message fields in a blank and keeps the gap and its inputs; B_CP1 always
// returns 0 and keeps its inputs.
TEST_F(SteamLibrary, AuxiliaryEntryPointsOverTheRangeKeepTheirRecordContract) {
  const EntryPoint b_isex1 = lib_->bind("B_ISEX1");
  const EntryPoint b_cp1 = lib_->bind("B_CP1");
  ASSERT_NE(b_isex1, nullptr);
  ASSERT_NE(b_cp1, nullptr);
  // 1.0005 and 789.5 lie inside the range but so close to its limits that a difference step can
  // leave it. The pressures 0.0061 and 779.5 serve the same purpose.
  const double temperatures[] = {0.5,   1.0,   1.0005, 50.0,  100.0, 200.0, 300.0, 350.0,
                                 360.0, 370.0, 374.15, 380.0, 500.0, 789.5, 790.0, 791.0};
  const double pressures[] = {0.005, 0.0061, 0.1,   1.0,   10.0,  50.0,  100.0,
                              165.0, 200.0,  221.2, 250.0, 500.0, 779.5, 781.0};
  for (double t : temperatures) {
    for (double p : pressures) {
      // Both ends of the dryness range, which gives 16 * 14 * 2 = 448 calls.
      for (double x : {0.0, 1.0}) {
        Record r = isex_record(t, p, x);
        const Record before = r;
        const std::int32_t result = b_isex1(r.data());
        const std::string state = std::to_string(t) + " degC " + std::to_string(p) + " bar x " +
                                  std::to_string(x);
        // Either outcome is accepted for a state; what is checked is that result and message
        // agree.
        EXPECT_EQ(result, r.text(isex::MSG_DE, 80) == padded("", 80) ? 0 : 1) << state;
        EXPECT_EQ(r.bytes()[isex::MSG_DE + 80], ' ') << state;
        EXPECT_EQ(r.bytes()[isex::MSG_EN + 80], ' ') << state;
        expect_isex_inputs_kept(r, before);
      }
    }
  }
  constexpr std::size_t kCpP = 0, kCpT = 8;  // CP_REC: P bar, T degC, then CP
  for (double t : {0.0, 25.0, 300.0, 350.0, 374.0, 400.0, 600.0, 800.0, 1000.0, 2000.0, 2100.0}) {
    for (double p : {0.001, 0.01, 1.0, 100.0, 165.3, 221.0, 300.0, 500.0, 1000.0, 1001.0}) {
      Record r(kCpSize, 0xAA);
      r.put_double(kCpP, p);
      r.put_double(kCpT, t);
      const Record before = r;
      // The record has no message field, so the result is 0 even for states out of range such as
      // 2100 degC.
      EXPECT_EQ(b_cp1(r.data()), 0) << t << " degC " << p << " bar";
      EXPECT_EQ(r.text(kCpP, 16), before.text(kCpP, 16)) << t << " degC " << p << " bar";
    }
  }
}

// B_CP1: IF97 heat capacity from bar and degC.
class HeatCapacityEntry : public SteamLibrary {
 protected:
  void SetUp() override {
    // The override hides the base version, which has to run first to check that the library is
    // loaded.
    SteamLibrary::SetUp();
    b_cp1_ = lib_->bind("B_CP1");
    ASSERT_NE(b_cp1_, nullptr);
  }
  // Calls B_CP1 on a record of 0xAA bytes with P and T set; returns the
  // record after the call and checks the result and the unchanged inputs.
  Record cp_call(double bar, double celsius) const {
    Record r(kCpSize, 0xAA);
    r.put_double(cp::P, bar);
    r.put_double(cp::T, celsius);
    const Record before = r;
    EXPECT_EQ(b_cp1_(r.data()), 0);
    for (std::size_t i = 0; i < cp::CP; ++i) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
    return r;
  }
  EntryPoint b_cp1_ = nullptr;
};

TEST_F(HeatCapacityEntry, VerificationStatesOfEveryRegion) {
  // Three states for each region, in the order 1, 2, 5 and 3. The odd decimals come from whole
  // kelvins: 26.85 degC is 300 K and 376.85 degC is 650 K. The loosest tolerance belongs to the
  // state nearest the critical point, where the heat capacity rises steeply and small differences
  // weigh more.
  struct {
    double bar, celsius, cp, rel_tol;
  } const cases[] = {
      {30.0, 26.85, 4.17301218, 6e-9},     {800.0, 26.85, 4.01008987, 6e-9},
      {30.0, 226.85, 4.65580682, 6e-9},    {0.035, 26.85, 1.91300162, 6e-9},
      {0.035, 426.85, 2.08141274, 6e-9},   {300.0, 426.85, 10.3505092, 6e-9},
      {5.0, 1226.85, 2.61610228, 6e-9},    {80.0, 1226.85, 2.64453866, 6e-9},
      {80.0, 1726.85, 2.85306750, 6e-9},   {255.837018, 376.85, 13.8935717, 1e-8},
      {222.930643, 376.85, 44.6579342, 1e-7}, {783.095639, 476.85, 6.34165359, 1e-8},
  };
  for (const auto& c : cases) {
    const Record r = cp_call(c.bar, c.celsius);
    // EXPECT_NEAR takes an absolute tolerance, so the relative one is multiplied by the expected
    // value: 4.173 * 6e-9 is about 2.5e-8.
    EXPECT_NEAR(r.get_double(cp::CP), c.cp, c.cp * c.rel_tol) << c.bar << " bar, " << c.celsius;
  }
}

TEST_F(HeatCapacityEntry, OutsideTheRangeGivesZeroAndResultZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each state breaks one limit by a small amount. The fifth shows that the upper pressure limit
  // depends on temperature: 1000 bar is allowed at 100 degC, but at 1000 degC the limit is 100
  // bar.
  struct {
    double bar, celsius;
  } const cases[] = {{0.0049999, 100.0}, {1000.0001, 100.0}, {1.0, -0.01}, {1.0, 2000.01},
                     {100.000001, 1000.0}, {nan, 100.0}, {1.0, nan}};
  for (const auto& c : cases) {
    const Record r = cp_call(c.bar, c.celsius);
    EXPECT_EQ(r.get_double(cp::CP), 0.0) << c.bar << " bar, " << c.celsius;
  }
  // P and T go back byte for byte, also a signalling NaN and a NaN payload
  // (a copy through the x87 stack would make them quiet).
  for (const std::uint64_t bits : {0x7FF0000000000001ull, 0xFFF4000000ABCDEFull}) {
    for (const std::size_t field : {cp::P, cp::T}) {
      Record r(kCpSize, 0xAA);
      r.put_double(cp::P, 10.0);
      r.put_double(cp::T, 100.0);
      // Stored as an integer pattern, so the test itself never passes the NaN through a
      // floating-point register.
      r.put(field, bits);
      const Record before = r;
      EXPECT_EQ(b_cp1_(r.data()), 0);
      // Bytes again, because a NaN is not equal to itself and a comparison of doubles would fail.
      EXPECT_EQ(r.text(cp::P, 16), before.text(cp::P, 16)) << "byte " << field;
      EXPECT_EQ(r.get_double(cp::CP), 0.0) << "byte " << field;
    }
  }
  // The range limits themselves are inside.
  EXPECT_GT(cp_call(0.005, 100.0).get_double(cp::CP), 0.0);
  // Counterpart of the 1000.0001 bar above; together they fix the limit as inclusive.
  EXPECT_GT(cp_call(1000.0, 100.0).get_double(cp::CP), 0.0);
  EXPECT_GT(cp_call(1.0, 2000.0).get_double(cp::CP), 0.0);
  EXPECT_GT(cp_call(100.0, 1000.0).get_double(cp::CP), 0.0);
}

}  // namespace
