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
// The size equals the end of the last field: PSI is a 4-byte real at 444, so the record ends at
// 448.
constexpr std::size_t kSize = 448;
// Each text field is one byte longer than its usable text, because its last byte is a terminating
// blank. The messages take 81 bytes (32 + 81 = 113, 113 + 81 = 194, 194 + 81 = 275). The GAP_
// entries are the padding that aligns the next field: 275 to 279 before the double at 280, 405 to
// 407 before the double at 408, and 429 to 431 before the integer at 432. If an offset changes,
// the terminator and gap checks in the tests move with it.
constexpr std::size_t MODE = 0, T = 8, P_GAUGE = 16, X = 24, MSG_DE = 32, MSG_EN = 113,
                      REGION_TEXT = 194, GAP_275 = 275, P_ABS = 280, P_SAT = 288, V_VAP = 296,
                      T_SAT = 344, V = 352, RHO = 392, WET_TEXT = 400, GAP_405 = 405, KAPPA = 408,
                      PHASE_TEXT = 416, GAP_429 = 429, PHASE_NO = 432, PMC_PSI = 436, PMC = 440,
                      PSI = 444;
}  // namespace steam

// ISEX_REC, 200 bytes, and CP_REC, 24 bytes.
constexpr std::size_t kIsexSize = 200;
namespace isex {
// Two 81-byte messages end at 162, and six padding bytes bring T to the 8-byte boundary at 168.
// GAP_162, T, P and X are adjacent, so expect_isex_inputs_kept can check them in one run up to
// KAPPA.
constexpr std::size_t MSG_DE = 0, MSG_EN = 81, GAP_162 = 162, T = 168, P = 176, X = 184,
                      KAPPA = 192;
}  // namespace isex
constexpr std::size_t kCpSize = 24;
namespace cp {
// Three adjacent doubles without padding, so the inputs are bytes 0 to 15 and the result starts at
// 16.
constexpr std::size_t P = 0, T = 8, CP = 16;
}  // namespace cp

// The library is loaded once per test suite and held in the static lib_, while each test gets a
// fresh fixture object and binds VAPORCALC again in SetUp. Tests build a Record, usually copy it
// as it stands before the call, pass its raw bytes to an entry point and then compare fields or
// single bytes. SteamCase and HeatCapacityEntry inherit the static set-up and tear-down, so each
// of those suites loads and releases the library in its turn through the same pointer.
class SteamLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lib_ = new LoadedLibrary(LIBRARY_PATH); }
  static void TearDownTestSuite() {
    // Entry points bound from this object must not be used after this. The pointer is cleared so
    // that the next suite derived from this fixture starts from null before its own load.
    delete lib_;
    lib_ = nullptr;
  }
  void SetUp() override {
    // A fatal assertion in SetUp makes googletest skip the test body, so a missing library is
    // reported with its path instead of ending in a call through a null entry point.
    ASSERT_TRUE(lib_->loaded()) << LIBRARY_PATH;
    vaporcalc_ = lib_->bind("VAPORCALC");
    ASSERT_NE(vaporcalc_, nullptr);
  }

  // A record as a careless host leaves it: every byte 0xAA, then the inputs.
  static Record steam_record(double mode) {
    // As a double the filler 0xAAAAAAAAAAAAAAAA is about -3.7e-103, a finite number and not a NaN.
    // An untouched field therefore compares equal to its earlier value, and 1 divided by it is
    // still finite.
    Record r(steam::kSize, 0xAA);
    r.put_double(steam::MODE, mode);
    return r;
  }

  // The library works in place on the caller's bytes, so the same Record holds the outputs after
  // the call; a test that needs the old state must copy it first.
  std::int32_t call(Record& r) const { return vaporcalc_(r.data()); }

  // An ISEX_REC as a careless host leaves it, with old text in both message
  // fields and a recognisable old exponent.
  static Record isex_record(double t, double p, double x) {
    Record r(kIsexSize, 0xAA);
    // The old text makes a failure to blank the messages visible, and the filler in the 81st byte
    // shows whether the call wrote the terminating blank itself.
    r.put_text(isex::MSG_DE, 80, "old german text");  // the 81st bytes stay 0xAA
    r.put_text(isex::MSG_EN, 80, "old english text");
    r.put_double(isex::T, t);
    r.put_double(isex::P, p);
    r.put_double(isex::X, x);
    // An impossible exponent that is exact in binary, so a test can tell by equality that a failed
    // call left the field alone.
    r.put_double(isex::KAPPA, -123.0);
    return r;
  }
  // The entry point is looked up again at each call and not checked for null here;
  // BindsEveryEntryPointByName covers the lookup, and the grid test binds once and checks before
  // its loop.
  std::int32_t call_isex(Record& r) const { return lib_->bind("B_ISEX1")(r.data()); }

  // Bytes that an ISEX_REC call must leave as they were: the gap and the
  // inputs.
  static void expect_isex_inputs_kept(const Record& r, const Record& before) {
    // Runs over bytes 162 to 191: six bytes of gap, then T, P and X. Comparing bytes rather than
    // doubles also catches a change that leaves the numeric value equal, such as the sign of a
    // zero.
    for (std::size_t i = isex::GAP_162; i < isex::KAPPA; ++i) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
  }

  // Static because SetUpTestSuite runs before a fixture object exists.
  static LoadedLibrary* lib_;
  EntryPoint vaporcalc_ = nullptr;
};

LoadedLibrary* SteamLibrary::lib_ = nullptr;

TEST_F(SteamLibrary, BindsEveryEntryPointByName) {
  for (const char* name : {"VAPORCALC", "B_ISEX1", "B_CP1"}) {
    EXPECT_NE(lib_->bind(name), nullptr) << name;
  }
  // A name the library does not export must come back as null, which shows that the non-null
  // results above mean a real lookup.
  EXPECT_EQ(lib_->bind("B_ZUSTAND"), nullptr);
}

// With an unmatched mode the only bytes allowed to change are the five terminators at 112, 193,
// 274, 404 and 428. The message bodies keep their filler too, unlike in direct mode, where they
// are blanked.
TEST_F(SteamLibrary, TextFieldsEndInABlankAndGapsStayUntouched) {
  Record r = steam_record(7.0);  // no such mode: nothing is calculated
  const Record before = r;
  EXPECT_EQ(call(r), 0);
  for (std::size_t off : {steam::MSG_DE + 80, steam::MSG_EN + 80, steam::REGION_TEXT + 80,
                          steam::WET_TEXT + 4, steam::PHASE_TEXT + 12}) {
    EXPECT_EQ(r.bytes()[off], ' ') << off;
  }
  for (std::size_t i = 0; i < steam::kSize; ++i) {
    // The same five offsets as in the list above; a text field added to one must be added to the
    // other, or the byte loop will report its terminator as an unwanted change.
    const bool last_text_byte = i == steam::MSG_DE + 80 || i == steam::MSG_EN + 80 ||
                                i == steam::REGION_TEXT + 80 || i == steam::WET_TEXT + 4 ||
                                i == steam::PHASE_TEXT + 12;
    if (!last_text_byte) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
  }
}

TEST_F(SteamLibrary, ModeThatMatchesNothingRunsNoCalculation) {
  // The mode is matched as an exact number: 1.5 is not rounded to 1, and 10000.0 itself is not yet
  // direct mode, which starts above it. NaN compares unequal to everything and must fall through
  // like the rest.
  for (double mode : {0.0, 6.0, 10000.0, 1.5, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 9.0);
    r.put_double(steam::T, 100.0);
    const Record before = r;
    EXPECT_EQ(call(r), 0) << mode;
    // P_ABS keeps its filler although a gauge pressure of 9 was supplied, so not even the step
    // from gauge to absolute pressure runs.
    EXPECT_EQ(r.get_double(steam::P_ABS), before.get_double(steam::P_ABS)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), before.get_double(steam::P_SAT)) << mode;
  }
}

TEST_F(SteamLibrary, DirectModeWithoutAKnownTaskCalculatesNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // Direct mode takes the part above 10000 as a task word and cuts off its fraction. 10000.5 gives
  // task word 0 and 18192 gives 8192, which selects no calculation; 1e300 and infinity do not fit
  // an integer and must still be harmless.
  for (double mode : {10000.5, 1e300, inf, 10000.0 + 8192.0}) {
    Record r = steam_record(mode);
    r.put_double(steam::P_GAUGE, 10.0);
    const double p_sat_before = r.get_double(steam::P_SAT);
    EXPECT_EQ(call(r), 0) << mode;
    // Here the German message is blanked, in contrast to an unmatched mode, which leaves the
    // filler.
    EXPECT_EQ(r.text(steam::MSG_DE, 80), padded("", 80)) << mode;
    EXPECT_EQ(r.get_double(steam::P_SAT), p_sat_before) << mode;
    // Direct mode copies P_GAUGE unchanged, so 10 stays 10, where modes 2 and 3 add 1 bar. The
    // copy happens even when no task runs.
    EXPECT_EQ(r.get_double(steam::P_ABS), 10.0) << mode;
  }
}

TEST_F(SteamLibrary, IsentropicExponentOutsideTheTemperatureRange) {
  // Each value lies one thousandth outside the limits 1 and 790 that the message names.
  for (double t : {0.999, 790.001}) {
    Record r = isex_record(t, 10.0, 1.0);
    const Record before = r;
    EXPECT_EQ(call_isex(r), 1) << t;
    // The literal is split after \xB0 because a hex escape takes every hex digit that follows;
    // written together, the C would become part of the escape. Width 81 includes the terminating
    // blank.
    EXPECT_EQ(r.text(isex::MSG_DE, 81),
              padded("01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    EXPECT_EQ(r.text(isex::MSG_EN, 81),
              padded("02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !", 81));
    // A rejected state must not overwrite the old exponent, so a host has to look at the result
    // before using KAPPA.
    EXPECT_EQ(r.get_double(isex::KAPPA), -123.0);
    expect_isex_inputs_kept(r, before);
  }
}

// Property fields of STEAM_REC beyond those above.
namespace steam {
// These doubles fill the places left open in the first list: 304 to 336 lie between V_VAP and
// T_SAT, 360 to 384 between V and RHO.
constexpr std::size_t S_VAP = 304, H_VAP = 312, V_LIQ = 320, S_LIQ = 328, H_LIQ = 336, S = 360,
                      H = 368, RHO_VAP = 376, RHO_LIQ = 384;
}  // namespace steam

// Relief fields as a host might leave them before a call.
void put_relief_sentinels(Record& r) {
  // Four different negative values, all exact in single precision, so that equality shows an
  // untouched field and a write to the wrong neighbour is noticed.
  r.put_double(steam::KAPPA, -11.0);
  r.put_float(steam::PSI, -22.0f);
  r.put_float(steam::PMC_PSI, -33.0f);
  r.put_float(steam::PMC, -44.0f);
}

// Must list the same fields and values as put_relief_sentinels, and is meaningful only on a record
// that went through it before the call.
void expect_relief_untouched(const Record& r) {
  EXPECT_EQ(r.get_double(steam::KAPPA), -11.0);
  EXPECT_EQ(r.get_float(steam::PSI), -22.0f);
  EXPECT_EQ(r.get_float(steam::PMC_PSI), -33.0f);
  EXPECT_EQ(r.get_float(steam::PMC), -44.0f);
}

// One call of VAPORCALC per case: the mode and the inputs into a record as a
// careless host leaves it (every byte 0xAA), the result and the fields it
// must hold afterwards.
namespace cases {

struct Input {
  // The value is written as an 8-byte double, so the integer PHASE_NO and the single-precision
  // fields cannot be set this way. Mode1RunsTheStepWithTheCallersPhaseNumber sets PHASE_NO in its
  // own test for that reason.
  std::size_t offset;
  double value;
};
Input in(std::size_t offset, double value) { return {offset, value}; }

// The kind of comparison for one expectation. ResultAndFields switches over it, so a new kind
// needs a case there and a helper below.
enum class Check { text, exact, near, same, reciprocal, mixed, integer, real4, kept, above,
                   pmc_psi, relief_untouched };

// The members are filled by position in the helpers, so their order matters; what a helper omits
// takes the default here. `value` and `tol` serve the numeric checks, `text` and `width` the text
// check, and `other` the second field of `same` and `reciprocal`.
struct Want {
  Check check;
  std::size_t offset = 0;
  double value = 0.0;
  double tol = 0.0;
  const char* text = "";
  std::size_t width = 0;
  std::size_t other = 0;
};
// The field holds the text, blank-padded to `width`.
Want text(std::size_t offset, std::size_t width, const char* t) {
  // A width of 81, 13 or 5 includes the terminating blank of its field; 80, 12 or 4 leaves it out.
  return {Check::text, offset, 0.0, 0.0, t, width};
}
Want exact(std::size_t offset, double v) { return {Check::exact, offset, v}; }
Want near(std::size_t offset, double v, double tol) { return {Check::near, offset, v, tol}; }
// Compares two fields of the record after the call, for results the library should copy and not
// compute twice, such as T and T_SAT in mode 2.
Want same(std::size_t offset, std::size_t other) { return {Check::same, offset, 0, 0, "", 0, other}; }
// The density field is 1 over the volume field.
Want reciprocal(std::size_t offset, std::size_t of) {
  return {Check::reciprocal, offset, 0, 0, "", 0, of};
}
// V mixes V_LIQ and V_VAP by X.
Want mixed_volume() { return {Check::mixed}; }
Want integer(std::size_t offset, std::int32_t v) { return {Check::integer, offset, double(v)}; }
// A tolerance of 0 asks for the exact single-precision value, which suits results such as the
// zeroes given beyond the diagram.
Want real4(std::size_t offset, double v, double tol = 0.0) {
  return {Check::real4, offset, v, tol};
}
// Compares with the record as it was just before the call, whether the field was an input, a
// sentinel or filler.
Want kept(std::size_t offset) { return {Check::kept, offset}; }
// A strict lower bound for results whose exact size is not pinned; the runner reads PSI and
// PMC_PSI as single precision and other offsets as double.
Want above(std::size_t offset, double v) { return {Check::above, offset, v}; }
// PMC_PSI is 0.6211 sqrt(V P_ABS) / PSI in single precision.
Want pmc_psi() { return {Check::pmc_psi}; }
Want relief_untouched() { return {Check::relief_untouched}; }

// `want` lists selected fields, so a field that a case does not mention is not checked by it.
struct Case {
  const char* name;
  double mode;
  std::vector<Input> inputs;
  bool relief_sentinels;  // KAPPA, PSI, PMC_PSI and PMC preset as a host might leave them
  std::int32_t result;
  std::vector<Want> want;
};

// Lets googletest print a failing parameter by its name instead of dumping its bytes. It stands in
// the namespace of Case so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

const char* const kNoMessage = "";
const char* const kDrynessDe = "01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !";
const char* const kDrynessEn = "02ERROR > Dryness fraction 0 \xF3 x \xF3 1 !";
const char* const kInvalidDe = "01ERROR > Eingabe ung\xFCltig !";
const char* const kInvalidEn = "02ERROR > Input out of range !";
// Split because the b after \xDC is a hex digit and would be taken into the escape; \xFC above
// needs no split, as l is not one.
const char* const kSteamText = "\xDC" "berh. Dampf";

using namespace steam;

// The modes read P_GAUGE as gauge pressure and add 1 bar: 9 gives 10, 221 gives 222 (over the
// 221.2 limit), -0.994 gives 0.006. Above 10000 the field is already absolute and the rest is the
// task word: 10008 runs task 8, 11024 task 1024. The two-phase cases at 10 bar follow from the
// enthalpies in the table: (2000 - 762.6) / (2776.2 - 762.6) = 0.6145 for X.
const Case kCases[] = {
    {"Mode2SaturationTemperatureFromGaugePressure", 2.0,
     {in(P_GAUGE, 9.0), in(X, 1.0), in(T, -1.0)}, false, 0,
     {exact(P_ABS, 10.0), near(T_SAT, 179.88, 0.01), same(T, T_SAT), exact(P_GAUGE, 9.0),
      text(MSG_DE, 81, kNoMessage)}},
    {"Mode2AboveCriticalPressureFails", 2.0, {in(P_GAUGE, 221.0), in(X, 1.0), in(T, 123.0)}, false,
     1,
     {text(MSG_DE, 81, "01ERROR > Max. Druck [ 221.2 bar abs]"),
      text(MSG_EN, 81, "02ERROR > Max. pressure [ 221.2 bar abs]"), exact(T, 123.0),
      exact(P_ABS, 222.0)}},
    {"DirectModeUsesGaugeFieldAsAbsolutePressure", 10002.0, {in(P_GAUGE, 10.0)}, false, 0,
     {exact(P_ABS, 10.0), near(T_SAT, 179.88, 0.01)}},
    {"DirectModeTruncatesTheTaskWord", 10001.9, {in(T, 100.0)}, false, 0,
     {near(P_SAT, 1.0133, 1e-4)}},
    {"DirectModeReportsRangeMessages", 10001.0, {in(T, 0.999)}, false, 1,
     {text(MSG_DE, 81, "01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !"),
      text(MSG_EN, 81, "02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !")}},
    {"DirectModePhaseTask", 10004.0, {in(P_GAUGE, 10.0), in(T, 300.0)}, false, 0,
     {text(PHASE_TEXT, 13, kSteamText), integer(PHASE_NO, 3)}},
    // Water: the saturated phases are not computed, so their densities come
    // from the volumes as the host passed them (here the 0xAA filler).
    {"Mode3WaterGivesPhaseDensitiesAndNoReliefCoefficients", 3.0,
     {in(P_GAUGE, 0.0), in(T, 50.0), in(X, 0.0)}, true, 0,
     {exact(P_ABS, 1.0), text(PHASE_TEXT, 13, "Wasser"), integer(PHASE_NO, 4),
      text(WET_TEXT, 5, "NEIN"), text(REGION_TEXT, 81, "Bereich 1"), near(V, 0.0010121, 1e-6),
      reciprocal(RHO, V), reciprocal(RHO_VAP, V_VAP), reciprocal(RHO_LIQ, V_LIQ),
      relief_untouched()}},
    // Mode 3 in each band of the region scheme.
    {"Mode3Subregion1", 3.0, {in(P_GAUGE, 99.0), in(T, 300.0), in(X, 0.0)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich 1"), text(PHASE_TEXT, 12, "Wasser"),
      integer(PHASE_NO, 4), text(WET_TEXT, 4, "NEIN"), above(V, 0.0), reciprocal(RHO, V),
      above(S, 0.0), above(H, 0.0)}},
    {"Mode3Subregion2", 3.0, {in(P_GAUGE, 9.0), in(T, 300.0), in(X, 0.0)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich 2"), text(PHASE_TEXT, 12, kSteamText),
      integer(PHASE_NO, 3), text(WET_TEXT, 4, "NEIN"), above(V, 0.0), reciprocal(RHO, V),
      above(S, 0.0), above(H, 0.0)}},
    {"Mode3Subregion3", 3.0, {in(P_GAUGE, 299.0), in(T, 400.0), in(X, 0.0)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich 3"), text(PHASE_TEXT, 12, kSteamText),
      integer(PHASE_NO, 3), text(WET_TEXT, 4, "NEIN"), above(V, 0.0), reciprocal(RHO, V),
      above(S, 0.0), above(H, 0.0)}},
    {"Mode3Subregion4", 3.0, {in(P_GAUGE, 199.0), in(T, 360.0), in(X, 0.0)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich 4"), text(PHASE_TEXT, 12, "Wasser"),
      integer(PHASE_NO, 4), text(WET_TEXT, 4, "NEIN"), above(V, 0.0), reciprocal(RHO, V),
      above(S, 0.0), above(H, 0.0)}},
    {"Mode3SaturationBand", 3.0, {in(P_GAUGE, 9.0), in(T, 179.916), in(X, 0.5)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich 1,2"),
      text(PHASE_TEXT, 12, "Sattdampf"), integer(PHASE_NO, 2), text(WET_TEXT, 4, "JA"),
      above(V, 0.0), reciprocal(RHO, V), above(S, 0.0), above(H, 0.0)}},
    {"Mode3CriticalBand", 3.0, {in(P_GAUGE, 220.3), in(T, 380.0), in(X, 0.5)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), text(REGION_TEXT, 81, "Bereich Tripelpunkt"),
      text(PHASE_TEXT, 12, kSteamText), integer(PHASE_NO, 3), text(WET_TEXT, 4, "JA"),
      above(V, 0.0), reciprocal(RHO, V), above(S, 0.0), above(H, 0.0)}},
    {"Mode1TwoPhaseStateOnTheSaturationLine", 1.0, {in(T, 100.0), in(X, 0.25)}, false, 0,
     {same(P_ABS, P_SAT), near(P_SAT, 1.0133, 1e-4), text(REGION_TEXT, 81, "Bereich 1,2"),
      near(V_LIQ, 0.001044, 1e-5), near(V_VAP, 1.673, 2e-3), mixed_volume(),
      near(H_LIQ, 419.1, 0.5), near(H_VAP, 2676.0, 1.0), near(S_LIQ, 1.3069, 1e-3),
      near(S_VAP, 7.3554, 2e-3), reciprocal(RHO_VAP, V_VAP), reciprocal(RHO_LIQ, V_LIQ)}},
    {"Mode1DrynessFractionOutOfRangeFailsInTask8", 1.0, {in(T, 100.0), in(X, 1.5)}, false, 1,
     {text(MSG_DE, 81, kDrynessDe), text(MSG_EN, 81, kDrynessEn), near(P_SAT, 1.0133, 1e-4),
      same(P_ABS, P_SAT), kept(V), text(REGION_TEXT, 81, "")}},
    {"Mode3SuperheatedSteamReturnsAllFourReliefFields", 3.0,
     {in(P_GAUGE, 9.0), in(T, 300.0), in(X, 1.0)}, true, 0,
     {text(MSG_DE, 81, kNoMessage), near(KAPPA, 1.2950, 1e-4),
      real4(PSI, 0.47119, 2e-5),  // critical flow at 10 : 1
      pmc_psi(), real4(PMC_PSI, 2.1172, 2e-4),
      real4(PMC, 2.12, 1e-6)}},  // a grid point of the diagram
    {"Mode99BeyondTheDiagramZeroesTheThreeCoefficients", 99.0,
     {in(P_GAUGE, 499.0), in(H, 3400.0), in(X, 1.0)}, true, 0,
     {text(MSG_DE, 81, kNoMessage), real4(PSI, 0.0), real4(PMC_PSI, 0.0), real4(PMC, 0.0),
      above(KAPPA, 1.0)}},
    // 9 bar gauge and 2000 kJ/kg lie in the saturation band: the exponent is
    // differenced one-sided below the line, the diagram value read off the
    // saturated-steam curve.
    {"Mode99SaturatedStateReturnsTheReliefCoefficients", 99.0,
     {in(P_GAUGE, 9.0), in(H, 2000.0), in(X, 0.0)}, true, 0,
     {integer(PHASE_NO, 2), near(KAPPA, 1.3015, 1e-3), real4(PSI, 0.472, 1e-3), pmc_psi(),
      real4(PMC, 1.93, 1e-6)}},
    {"Mode3BeyondTheDiagramZeroesOnlyTheDiagramValue", 3.0,
     {in(P_GAUGE, 499.0), in(T, 600.0), in(X, 1.0)}, true, 0,
     {text(MSG_DE, 81, kNoMessage), above(PSI, 0.4), above(PMC_PSI, 0.0), real4(PMC, 0.0)}},
    // Superheated steam at 789.9 degC and 0.006 bar: neither side can be
    // differenced, and the lowered reference pressure leaves the range; the
    // property tasks before the step ran.
    {"IsentropicExponentMessageEndsTheModeWithTheReliefFieldsAsPassed", 3.0,
     {in(P_GAUGE, -0.994), in(T, 789.9), in(X, 1.0)}, true, 1,
     {text(MSG_DE, 81, "01ERROR > Druckbereich [   0.006 bar abs] -> [ 780.000 bar abs] !"),
      text(MSG_EN, 81, "02ERROR > Pressure range [   0.006 bar abs] -> [ 780.000 bar abs] !"),
      integer(PHASE_NO, 3), above(V, 0.0), relief_untouched()}},
    // Task 4 came last: no sub-region text.
    {"Mode5TwoPhaseTemperatureAndDrynessFraction", 5.0,
     {in(P_GAUGE, 9.0), in(H, 2000.0), in(X, 0.0)}, false, 0,
     {exact(P_ABS, 10.0), same(T, T_SAT), near(T, 179.88, 0.01), near(X, 0.6145, 1e-4),
      text(PHASE_TEXT, 13, "Sattdampf"), integer(PHASE_NO, 2), text(REGION_TEXT, 81, ""),
      exact(H, 2000.0)}},
    // Task 512 recomputes the enthalpy from the state that task 1024 found.
    {"Mode99AddsTheStateAndBothSaturatedPhases", 99.0,
     {in(P_GAUGE, 9.0), in(H, 2000.0), in(X, 0.0)}, false, 0,
     {text(MSG_DE, 81, kNoMessage), near(T, 179.88, 0.01), near(X, 0.6145, 1e-4),
      text(PHASE_TEXT, 12, "Sattdampf"), text(REGION_TEXT, 81, "Bereich 1,2"),
      text(WET_TEXT, 5, "JA"), near(H, 2000.0, 1e-6), near(H_LIQ, 762.6, 1.0),
      near(H_VAP, 2776.2, 2.0), near(S_LIQ, 2.138, 2e-3), near(S_VAP, 6.585, 5e-3),
      near(V_LIQ, 0.0011273, 2e-6), near(V_VAP, 0.1943, 1e-3), mixed_volume(),
      reciprocal(RHO, V), reciprocal(RHO_VAP, V_VAP), reciprocal(RHO_LIQ, V_LIQ)}},
    {"Mode5EnthalpyInNoBandFails", 5.0,
     {in(P_GAUGE, 9.0), in(H, 0.0), in(X, 0.5), in(T, 55.0)}, false, 1,
     {text(MSG_DE, 81, kInvalidDe), text(MSG_EN, 81, kInvalidEn), near(T_SAT, 179.88, 0.01),
      exact(T, 55.0)}},
    // Steam at 300 degC and 10 bar; task 4 came last.
    {"Mode4PressureFromTemperatureAndVolume", 4.0, {in(T, 300.0), in(V, 0.2579759103)}, false, 0,
     {near(P_ABS, 10.0, 1e-4), text(PHASE_TEXT, 12, kSteamText), integer(PHASE_NO, 3),
      text(REGION_TEXT, 81, "")}},
    // Direct mode (task word MODE - 10000, P_GAUGE as the absolute pressure)
    // at the edges of the region scheme.
    {"EdgeTask8At350C", 10008.0, {in(T, 350.0), in(P_GAUGE, 200.0), in(X, 0.5)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich 1")}},
    {"EdgeTask8Above350C", 10008.0, {in(T, 350.000001), in(P_GAUGE, 200.0), in(X, 0.5)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich 4")}},
    {"EdgeTask64At350C", 10064.0, {in(T, 350.0), in(P_GAUGE, 200.0), in(X, 0.5)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich 1")}},
    {"EdgeTask512Above350C", 10512.0, {in(T, 350.000001), in(P_GAUGE, 200.0), in(X, 0.5)}, false,
     0, {text(REGION_TEXT, 81, "Bereich 4")}},
    {"EdgeTask8CriticalBand", 10008.0, {in(T, 380.0), in(P_GAUGE, 221.3), in(X, 0.5)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich Tripelpunkt")}},
    {"EdgeTask8Subregion2Above590C", 10008.0, {in(T, 400.0), in(P_GAUGE, 221.3), in(X, 0.5)},
     false, 0, {text(REGION_TEXT, 81, "Bereich 2")}},
    {"EdgeTask8LowestPressure", 10008.0, {in(T, 600.0), in(P_GAUGE, 0.006), in(X, 0.5)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich 2")}},
    {"EdgeTask512HighestPressure", 10512.0, {in(T, 600.0), in(P_GAUGE, 780.0), in(X, 0.5)}, false,
     0, {text(REGION_TEXT, 81, "Bereich 2")}},
    {"DirectModeCriticalBandKeepsTheSaturationPressure", 10008.0,
     {in(T, 380.0), in(P_GAUGE, 221.3), in(X, 0.5), in(P_SAT, -9.0)}, false, 0,
     {same(V_LIQ, V_VAP), same(V, V_VAP), exact(P_SAT, -9.0)}},
    // A volume between saturated water and steam at 100 degC.
    {"DirectModePressureFromAVolumeInTheWetBand", 10032.0,
     {in(T, 100.0), in(V, 0.5), in(X, 0.123)}, false, 0,
     {text(REGION_TEXT, 81, "Bereich 1,2"), same(P_ABS, P_SAT), near(P_ABS, 1.0133, 1e-4),
      exact(X, 0.123)}},
    {"DirectModeTemperatureFromEnthalpy", 11024.0, {in(P_GAUGE, 10.0), in(H, 2000.0), in(X, 0.0)},
     false, 0,
     {text(REGION_TEXT, 81, "Bereich 1,2"), same(T, T_SAT), near(X, 0.6145, 1e-4)}},
    {"DirectModeTemperatureFromEnthalpyInNoBand", 11024.0,
     {in(P_GAUGE, 10.0), in(H, 0.0), in(X, 0.0)}, false, 1, {text(MSG_DE, 81, kInvalidDe)}},
    {"DirectModeTemperatureFromEnthalpyChecksTheDrynessFraction", 11024.0,
     {in(P_GAUGE, 10.0), in(H, 2000.0), in(X, -1.0)}, false, 1, {text(MSG_DE, 81, kDrynessDe)}},
};

}  // namespace cases

// Each Case becomes one test with its own fixture object and its own record, so the cases do not
// depend on their order.
class SteamCase : public SteamLibrary, public ::testing::WithParamInterface<cases::Case> {};

TEST_P(SteamCase, ResultAndFields) {
  using cases::Check;
  const cases::Case& c = GetParam();
  // The order matters: filler and mode first, then the inputs, then the sentinels, and the copy
  // last. Taken earlier, `before` would lack the inputs and `kept` would compare with filler.
  Record r = steam_record(c.mode);
  for (const cases::Input& i : c.inputs) r.put_double(i.offset, i.value);
  if (c.relief_sentinels) put_relief_sentinels(r);
  const Record before = r;
  EXPECT_EQ(call(r), c.result);
  for (const cases::Want& w : c.want) {
    const std::string at = "field at " + std::to_string(w.offset);
    switch (w.check) {
      case Check::text:
        // Both sides are padded to the same width, so leftovers of an older, longer text behind
        // the new one count as a failure.
        EXPECT_EQ(r.text(w.offset, w.width), padded(w.text, w.width)) << at;
        break;
      case Check::exact: EXPECT_EQ(r.get_double(w.offset), w.value) << at; break;
      case Check::near: EXPECT_NEAR(r.get_double(w.offset), w.value, w.tol) << at; break;
      case Check::same: EXPECT_EQ(r.get_double(w.offset), r.get_double(w.other)) << at; break;
      case Check::reciprocal:
        // Exact equality: the density must be the double-precision quotient of the volume stored
        // in the record. For filler volumes, as in the water case, this still holds because the
        // filler is a finite, non-zero number.
        EXPECT_EQ(r.get_double(w.offset), 1.0 / r.get_double(w.other)) << at;
        break;
      case Check::mixed: {
        const double v_liq = r.get_double(steam::V_LIQ);
        const double v_vap = r.get_double(steam::V_VAP);
        // Uses the X in the record after the call, which modes 5 and 99 have replaced by the
        // computed one. For mode 1 at 100 degC and X = 0.25 this is 0.001044 + 0.25 * (1.673 -
        // 0.001044), about 0.419.
        EXPECT_NEAR(r.get_double(steam::V), v_liq + r.get_double(steam::X) * (v_vap - v_liq),
                    1e-12);
        break;
      }
      // The expected number travels as a double, which holds each 32-bit integer exactly, so the
      // comparison loses nothing.
      case Check::integer: EXPECT_EQ(r.get_int(w.offset), w.value) << at; break;
      case Check::real4:
        // Zero is the default tolerance and selects equality after rounding the expected value to
        // single precision.
        if (w.tol == 0.0) {
          EXPECT_EQ(r.get_float(w.offset), static_cast<float>(w.value)) << at;
        } else {
          EXPECT_NEAR(r.get_float(w.offset), static_cast<float>(w.value),
                      static_cast<float>(w.tol))
              << at;
        }
        break;
      case Check::kept: EXPECT_EQ(r.get_double(w.offset), before.get_double(w.offset)) << at; break;
      case Check::above:
        // These two are 4-byte fields. Reading PSI at 444 as a double would run past the end of
        // the 448-byte record, and PMC_PSI would be mixed with PMC. Before `above` is used on PMC,
        // its offset has to be added here.
        if (w.offset == steam::PSI || w.offset == steam::PMC_PSI) {
          EXPECT_GT(r.get_float(w.offset), static_cast<float>(w.value)) << at;
        } else {
          EXPECT_GT(r.get_double(w.offset), w.value) << at;
        }
        break;
      case Check::pmc_psi:
        // Computed in double from the stored fields and rounded once to single, then compared
        // exactly. For steam at 300 degC and 10 bar: 0.6211 * sqrt(0.25798 * 10) / 0.47119 is
        // about 2.1172, the value the table expects.
        EXPECT_EQ(r.get_float(steam::PMC_PSI),
                  static_cast<float>(0.6211 *
                                     std::sqrt(r.get_double(steam::V) * r.get_double(steam::P_ABS)) /
                                     static_cast<double>(r.get_float(steam::PSI))));
        break;
      case Check::relief_untouched: expect_relief_untouched(r); break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, SteamCase, ::testing::ValuesIn(cases::kCases),
                         [](const ::testing::TestParamInfo<cases::Case>& test) {
                           // googletest accepts only letters, digits and underscores in a test
                           // name and needs each to be unique, so both rules apply to the names in
                           // kCases.
                           return std::string(test.param.name);
                         });

TEST_F(SteamLibrary, Mode1RunsTheStepWithTheCallersPhaseNumber) {
  // Mode 1 runs no phase task: the diagram sees whatever PHASE_NO the host
  // left, 2 (saturated-steam curve, about 1.93 at 10 bar) or 4 (no value).
  for (std::int32_t phase_no : {2, 4}) {
    Record r = steam_record(1.0);
    // The saturation pressure at 180 degC is close to 10 bar, which is why the curve value for 10
    // bar serves as the expectation below.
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
      EXPECT_NEAR(r.get_float(steam::PMC), 1.93f, 2e-3f);
    } else {
      // With phase 4 the diagram value keeps the sentinel and is not zeroed, which differs from a
      // state beyond the diagram, where PMC becomes 0. KAPPA and PSI are still computed in both
      // runs.
      EXPECT_EQ(r.get_float(steam::PMC), -44.0f);
    }
  }
}

TEST_F(SteamLibrary, IsentropicExponentOfAGoodStateBlanksOldMessages) {
  // The same state as the superheated case of mode 3, but P is absolute here: 10 bar corresponds
  // to 9 bar gauge there, and both must give 1.2950.
  Record r = isex_record(300.0, 10.0, 1.0);
  const Record before = r;
  EXPECT_EQ(call_isex(r), 0);
  EXPECT_EQ(r.text(isex::MSG_DE, 81), padded("", 81));
  EXPECT_EQ(r.text(isex::MSG_EN, 81), padded("", 81));
  EXPECT_NEAR(r.get_double(isex::KAPPA), 1.2950, 1e-4);
  expect_isex_inputs_kept(r, before);
}

TEST_F(SteamLibrary, DirectModeSaturationBandIsTwoPhaseWithinOneThousandth) {
  for (double t : {200.0, 360.0}) {
    // Task 1 supplies the library's own saturation pressure first, so the narrow band below is
    // measured from the value the library uses and not from a rounded table figure.
    Record sat = steam_record(10001.0);
    sat.put_double(steam::T, t);
    ASSERT_EQ(call(sat), 0);
    const double p_sat = sat.get_double(steam::P_SAT);
    // The factors lie just inside the band on both sides (0.99 thousandths off) and clearly
    // outside it (2 thousandths off). The exact edge is avoided because rounding could decide it
    // either way.
    for (auto [factor, wet] : {std::pair{0.99901, true}, std::pair{1.00099, true},
                               std::pair{0.998, false}, std::pair{1.002, false}}) {
      Record r = steam_record(10008.0);
      r.put_double(steam::T, t);
      r.put_double(steam::P_GAUGE, p_sat * factor);
      // A dryness fraction within 0 to 1 is required, or task 8 would fail with a message before
      // the region text could be compared.
      r.put_double(steam::X, 0.5);
      EXPECT_EQ(call(r), 0);
      // "Bereich 1,2" is exactly 11 characters long; a single region such as "Bereich 1" comes
      // back with trailing blanks and so cannot match.
      const std::string region = r.text(steam::REGION_TEXT, 11);
      // The text of the wet band depends on the temperature: regions 1 and 2 meet at 200 degC,
      // regions 3 and 4 at 360 degC, on either side of 350.
      const std::string two_phase = t < 350.0 ? "Bereich 1,2" : "Bereich 3,4";
      EXPECT_EQ(region == two_phase, wet) << t << " degC x " << factor;
    }
  }
}

// Every mode over a grid of states across the whole range (water, wet steam,
// superheated steam, near and beyond the critical point, outside the range):
// whatever the state, the record keeps its contract. The result is 1 exactly
// when a German message is present, every text field ends in a blank, MODE,
// P_GAUGE and the gaps keep their bytes. The ABI hosts of both platforms log
// these records, so the grid also shows whether Linux and Windows agree.
TEST_F(SteamLibrary, EveryModeOverTheRangeKeepsTheRecordContract) {
  // Each state sets two fields chosen by offset, so one list can serve modes with different
  // inputs. The loops below build 22 * 28 + 18 * 21 = 994 states.
  struct Input {
    double mode;
    std::size_t field_a;
    double a;
    std::size_t field_b;
    double b;
  };
  std::vector<Input> inputs;
  const double temperatures[] = {0.5,   1.0,   20.0,  99.6,  100.0, 179.9, 250.0,
                                 300.0, 340.0, 350.0, 355.0, 360.0, 365.0, 370.0,
                                 373.0, 374.0, 374.2, 380.0, 450.0, 600.0, 790.0, 791.0};
  // Gauge values: -1.5 gives a negative absolute pressure, 779 the upper limit of 780 bar, and 781
  // a pressure beyond it.
  const double gauges[] = {-1.5,  -0.99, 0.0,   1.0,   9.0,   20.0,  50.0,  100.0, 150.0,
                           200.0, 215.0, 220.0, 221.0, 250.0, 300.0, 500.0, 779.0, 781.0};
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
  // T is not in this list because some modes write it, for example mode 2, which returns the
  // saturation temperature there.
  const std::pair<std::size_t, std::size_t> kept[] = {
      {steam::MODE, 8}, {steam::P_GAUGE, 8}, {steam::GAP_275, 5}, {steam::GAP_405, 3},
      {steam::GAP_429, 3}};
  for (const Input& in : inputs) {
    Record r = steam_record(in.mode);
    r.put_double(in.field_a, in.a);
    r.put_double(in.field_b, in.b);
    // Without this X would keep the filler, a tiny negative number, and the state could be
    // rejected for its dryness fraction instead of being calculated. Modes 1 and 2 set X
    // themselves in the grid.
    if (in.field_a != steam::X && in.field_b != steam::X) r.put_double(steam::X, 0.0);
    const Record before = r;
    const std::int32_t result = call(r);
    const std::string state = "mode " + std::to_string(in.mode) + " " + std::to_string(in.a) +
                              " " + std::to_string(in.b);
    // Ties the result to the message in both directions: a failure without a text and a text with
    // result 0 are both caught.
    EXPECT_EQ(result, r.text(steam::MSG_DE, 80) == padded("", 80) ? 0 : 1) << state;
    for (std::size_t end : text_ends) EXPECT_EQ(r.bytes()[end], ' ') << state << " byte " << end;
    for (const auto& [offset, width] : kept) {
      // text() serves here as a raw byte comparison, so gaps and doubles are checked alike,
      // without numeric equality hiding a changed bit pattern.
      EXPECT_EQ(r.text(offset, width), before.text(offset, width)) << state << " byte " << offset;
    }
  }
}

// B_ISEX1 and B_CP1 over a grid of states across and beyond their ranges:
// B_ISEX1 returns 1 exactly when a German message is present, ends both
// message fields in a blank and keeps the gap and its inputs; B_CP1 always
// returns 0 and keeps its inputs.
TEST_F(SteamLibrary, AuxiliaryEntryPointsOverTheRangeKeepTheirRecordContract) {
  // Bound once for the 16 * 14 * 2 = 448 calls below, and checked for null before the first one.
  const EntryPoint b_isex1 = lib_->bind("B_ISEX1");
  const EntryPoint b_cp1 = lib_->bind("B_CP1");
  ASSERT_NE(b_isex1, nullptr);
  ASSERT_NE(b_cp1, nullptr);
  const double temperatures[] = {0.5,   1.0,   1.0005, 50.0,  100.0, 200.0, 300.0, 350.0,
                                 360.0, 370.0, 374.15, 380.0, 500.0, 789.5, 790.0, 791.0};
  const double pressures[] = {0.005, 0.0061, 0.1,   1.0,   10.0,  50.0,  100.0,
                              165.0, 200.0,  221.2, 250.0, 500.0, 779.5, 781.0};
  for (double t : temperatures) {
    for (double p : pressures) {
      for (double x : {0.0, 1.0}) {
        Record r = isex_record(t, p, x);
        const Record before = r;
        const std::int32_t result = b_isex1(r.data());
        const std::string state = std::to_string(t) + " degC " + std::to_string(p) + " bar x " +
                                  std::to_string(x);
        // The old text put in by isex_record makes this strict: a successful call that forgot to
        // blank the message would look like a failure with result 0.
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
      // The grid includes states outside the range, such as 0.001 bar, 1001 bar and 2100 degC.
      // They return 0 as well, so for this entry point the result does not report a range error.
      EXPECT_EQ(b_cp1(r.data()), 0) << t << " degC " << p << " bar";
      // The 16 bytes are P and T together; CP behind them is an output and is left out.
      EXPECT_EQ(r.text(kCpP, 16), before.text(kCpP, 16)) << t << " degC " << p << " bar";
    }
  }
}

// B_CP1: IF97 heat capacity from bar and degC.
class HeatCapacityEntry : public SteamLibrary {
 protected:
  void SetUp() override {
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
    // Stops at cp::CP, so it covers the two inputs and leaves out the field the call writes.
    for (std::size_t i = 0; i < cp::CP; ++i) {
      EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
    }
    return r;
  }
  EntryPoint b_cp1_ = nullptr;
};

TEST_F(HeatCapacityEntry, VerificationStatesOfEveryRegion) {
  // The temperatures are round kelvin values less 273.15, for instance 300 K is 26.85. The
  // tolerance is relative. It is widest at 222.930643 bar and 376.85 degC, near the critical
  // point, where the heat capacity reacts so strongly to pressure that the rounding of the given
  // pressure already shows.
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
    // EXPECT_NEAR takes an absolute tolerance, so the relative one is scaled: 4.17301218 * 6e-9 is
    // about 2.5e-8.
    EXPECT_NEAR(r.get_double(cp::CP), c.cp, c.cp * c.rel_tol) << c.bar << " bar, " << c.celsius;
  }
}

// A heat capacity of 0 is the sign of an invalid state, since cp_call expects result 0 here too.
// The pressure limit depends on the temperature: 1000 bar is accepted at 100 degC, while at 1000
// degC a value just over 100 bar is not. A NaN fails every ordered comparison, so a range check
// has to reject it by not being inside, rather than by being below or above.
TEST_F(HeatCapacityEntry, OutsideTheRangeGivesZeroAndResultZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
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
      // The pattern is written as an integer, so the NaN reaches the record without passing
      // through a floating-point register. In both patterns the top fraction bit is clear, which
      // marks a signalling NaN.
      r.put(field, bits);
      const Record before = r;
      EXPECT_EQ(b_cp1_(r.data()), 0);
      // Compared as bytes because a NaN is unequal even to itself.
      EXPECT_EQ(r.text(cp::P, 16), before.text(cp::P, 16)) << "byte " << field;
      EXPECT_EQ(r.get_double(cp::CP), 0.0) << "byte " << field;
    }
  }
  // The range limits themselves are inside.
  EXPECT_GT(cp_call(0.005, 100.0).get_double(cp::CP), 0.0);
  // Being greater than 0 is enough to show acceptance, because a rejected state yields exactly 0.
  // The counterpart just beyond this limit is 1000.0001 bar in the list above.
  EXPECT_GT(cp_call(1000.0, 100.0).get_double(cp::CP), 0.0);
  EXPECT_GT(cp_call(1.0, 2000.0).get_double(cp::CP), 0.0);
  EXPECT_GT(cp_call(100.0, 1000.0).get_double(cp::CP), 0.0);
}

}  // namespace
