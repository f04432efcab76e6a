// The library as a host sees it: loaded by path, entry points bound by name,
// records filled and read by byte offset (no public header is used here).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "record_bytes.hpp"

namespace {

using alle::testing::EntryPoint;
using alle::testing::LoadedLibrary;
using alle::testing::padded;
using alle::testing::Record;

// STEAM_REC, 448 bytes.
namespace steam {
constexpr std::size_t kSize = 448;
constexpr std::size_t MODE = 0, T = 8, P_GAUGE = 16, X = 24, MSG_DE = 32, MSG_EN = 113,
                      REGION_TEXT = 194, GAP_275 = 275, P_ABS = 280, P_SAT = 288, V_VAP = 296,
                      T_SAT = 344, V = 352, RHO = 392, WET_TEXT = 400, GAP_405 = 405, KAPPA = 408,
                      PHASE_TEXT = 416, GAP_429 = 429, PHASE_NO = 432, PMC_PSI = 436, PMC = 440,
                      PSI = 444;
}  // namespace steam

// ISEX_REC, 200 bytes, and CP_REC, 24 bytes.
constexpr std::size_t kIsexSize = 200;
namespace isex {
constexpr std::size_t MSG_DE = 0, MSG_EN = 81, GAP_162 = 162, T = 168, P = 176, X = 184,
                      KAPPA = 192;
}  // namespace isex
constexpr std::size_t kCpSize = 24;

class SteamLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lib_ = new LoadedLibrary(LIBRARY_PATH); }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(lib_->loaded()) << LIBRARY_PATH;
    vaporcalc_ = lib_->bind("VAPORCALC");
    ASSERT_NE(vaporcalc_, nullptr);
  }

  // A record as a careless host leaves it: every byte 0xAA, then the inputs.
  static Record steam_record(double mode) {
    Record r(steam::kSize, 0xAA);
    r.put_double(steam::MODE, mode);
    return r;
  }

  std::int32_t call(Record& r) const { return vaporcalc_(r.data()); }

  // An ISEX_REC as a careless host leaves it, with old text in both message
  // fields and a recognisable old exponent.
  static Record isex_record(double t, double p, double x) {
    Record r(kIsexSize, 0xAA);
    r.put_text(isex::MSG_DE, 81, "old german text");
    r.put_text(isex::MSG_EN, 81, "old english text");
    r.put_double(isex::T, t);
    r.put_double(isex::P, p);
    r.put_double(isex::X, x);
    r.put_double(isex::KAPPA, -123.0);
    return r;
  }
  std::int32_t call_isex(Record& r) const { return lib_->bind("B_ISEX1")(r.data()); }

  // Bytes that an ISEX_REC call must leave as they were: the gap and the
  // inputs.
  static void expect_isex_inputs_kept(const Record& r, const Record& before) {
    for (std::size_t i = isex::GAP_162; i < isex::KAPPA; ++i) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
  }

  static LoadedLibrary* lib_;
  EntryPoint vaporcalc_ = nullptr;
};

LoadedLibrary* SteamLibrary::lib_ = nullptr;

TEST_F(SteamLibrary, BindsEveryEntryPointByName) {
  for (const char* name : {"VAPORCALC", "B_ISEX1", "B_CP1"}) {
    EXPECT_NE(lib_->bind(name), nullptr) << name;
  }
  EXPECT_EQ(lib_->bind("B_ZUSTAND"), nullptr);
}

TEST_F(SteamLibrary, Mode2SaturationTemperatureFromGaugePressure) {
  Record r = steam_record(2.0);
  r.put_double(steam::P_GAUGE, 9.0);
  r.put_double(steam::X, 1.0);
  r.put_double(steam::T, -1.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 10.0);
  EXPECT_NEAR(r.get_double(steam::T_SAT), 179.88, 0.01);
  EXPECT_EQ(r.get_double(steam::T), r.get_double(steam::T_SAT));
  EXPECT_EQ(r.get_double(steam::P_GAUGE), 9.0);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("", 81));
}

TEST_F(SteamLibrary, Mode2AboveCriticalPressureFails) {
  Record r = steam_record(2.0);
  r.put_double(steam::P_GAUGE, 221.0);
  r.put_double(steam::X, 1.0);
  r.put_double(steam::T, 123.0);
  EXPECT_EQ(call(r), 1);
  EXPECT_EQ(r.text(steam::MSG_DE, 81), padded("01ERROR > Max. Druck [ 221.2 bar abs]", 81));
  EXPECT_EQ(r.text(steam::MSG_EN, 81), padded("02ERROR > Max. pressure [ 221.2 bar abs]", 81));
  EXPECT_EQ(r.get_double(steam::T), 123.0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 222.0);
}

TEST_F(SteamLibrary, TextFieldsEndInABlankAndGapsStayUntouched) {
  Record r = steam_record(7.0);  // no such mode: nothing is calculated
  const Record before = r;
  EXPECT_EQ(call(r), 0);
  for (std::size_t off : {steam::MSG_DE + 80, steam::MSG_EN + 80, steam::REGION_TEXT + 80,
                          steam::WET_TEXT + 4, steam::PHASE_TEXT + 12}) {
    EXPECT_EQ(r.bytes()[off], ' ') << off;
  }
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
  for (double mode : {0.0, 6.0, 10000.0, 1.5, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 9.0);
    r.put_double(steam::T, 100.0);
    const Record before = r;
    EXPECT_EQ(call(r), 0) << mode;
    EXPECT_EQ(r.get_double(steam::P_ABS), before.get_double(steam::P_ABS)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), before.get_double(steam::P_SAT)) << mode;
  }
}

TEST_F(SteamLibrary, DirectModeUsesGaugeFieldAsAbsolutePressure) {
  Record r = steam_record(10002.0);
  r.put_double(steam::P_GAUGE, 10.0);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_double(steam::P_ABS), 10.0);
  EXPECT_NEAR(r.get_double(steam::T_SAT), 179.88, 0.01);

  Record truncated = steam_record(10001.9);  // truncates to task 1
  truncated.put_double(steam::T, 100.0);
  EXPECT_EQ(call(truncated), 0);
  EXPECT_NEAR(truncated.get_double(steam::P_SAT), 1.0133, 1e-4);
}

TEST_F(SteamLibrary, DirectModeWithoutAKnownTaskCalculatesNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double mode : {10000.5, 1e300, inf, 10000.0 + 8192.0}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 10.0);
    const double p_sat_before = r.get_double(steam::P_SAT);
    EXPECT_EQ(call(r), 0) << mode;
    EXPECT_EQ(r.text(steam::MSG_DE, 80), padded("", 80)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), p_sat_before) << mode;
    EXPECT_EQ(r.get_double(steam::P_ABS), 10.0) << mode;
  }
}

TEST_F(SteamLibrary, DirectModeReportsRangeMessages) {
  Record r = steam_record(10001.0);
  r.put_double(steam::T, 0.999);
  EXPECT_EQ(call(r), 1);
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
  EXPECT_EQ(r.text(steam::PHASE_TEXT, 13), "\xDC" "berh. Dampf ");
  EXPECT_EQ(r.get_int(steam::PHASE_NO), 3);
}

TEST_F(SteamLibrary, IsentropicExponentOutsideTheTemperatureRange) {
  for (double t : {0.999, 790.001}) {
    Record r = isex_record(t, 10.0, 1.0);
    const Record before = r;
    EXPECT_EQ(call_isex(r), 1) << t;
    EXPECT_EQ(r.text(isex::MSG_DE, 81),
              padded("01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    EXPECT_EQ(r.text(isex::MSG_EN, 81),
              padded("02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    EXPECT_EQ(r.get_double(isex::KAPPA), -123.0);
    expect_isex_inputs_kept(r, before);
  }
}

}  // namespace
