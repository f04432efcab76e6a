// The library as a host sees it: loaded by path, entry points bound by name,
// records filled and read by byte offset (no public header is used here).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "record_bytes.hpp"

namespace {

using alle::testing::EntryPoint;
using alle::testing::LoadedLibrary;
using alle::testing::padded;
using alle::testing::Record;

// THREAD_REC, 304 bytes.
namespace thread {
// The last result starts at byte 300 and is four bytes wide, which gives 304.
constexpr std::size_t kSize = 304;
// The message takes 81 bytes (4 to 84), so three gap bytes bring STATUS to a multiple of four.
// PIPE_SIZE takes six (168 to 173), one gap byte follows, then KIND takes 175 and 176, and three
// more gap bytes lead to PITCH at 180. An offset moved here has to move in the library's record as
// well.
constexpr std::size_t LANG = 0, MSG_TEXT = 4, GAP_85 = 85, STATUS = 88, D_NOM = 92, MU_HEAD = 96,
                      MU_THREAD = 100, SPARE_1 = 104, SPARE_2 = 108, D_HOLE_IN = 112,
                      F_PIPE_A = 116, F_PIPE_B = 120, F_METRIC = 124, F_STUD = 128,
                      F_WAISTED = 132, F_CAP_4762 = 136, F_SET_4026 = 140, F_SET_4028 = 144,
                      F_HEX_4014 = 148, F_HEX_4017 = 152, F_NUT_4032 = 156, F_NUT_2510 = 160,
                      F_CAPNUT_2510 = 164, PIPE_SIZE = 168, GAP_174 = 174, KIND = 175,
                      GAP_177 = 177, PITCH = 180;
// The thirty results.
constexpr std::size_t D2_INT_MIN = 184, D2_INT_MAX = 188, D1_INT_MIN = 192, D1_INT_MAX = 196,
                      D_EXT_MAX = 200, D_EXT_MIN = 204, D2_EXT_MAX = 208, D2_EXT_MIN = 212,
                      D3_EXT_MAX = 216, D3_EXT_MIN = 220, D_HOLE = 224, D_BEARING = 228,
                      D_SHANK = 232, D_FLANK = 236, D_FRICTION = 240, D_CORE = 244,
                      D_STRESS = 248, LEAD_ANGLE = 252, THREAD_FRICTION_ANGLE = 256,
                      HEAD_FRICTION_ANGLE = 260, TORQUE_FACTOR = 264, SW = 268, PART_STD = 272,
                      TOOL_STD = 276, E_CORNERS = 280, SPANNER_D = 284, SOCKET_D = 288,
                      BOLT2510_C8 = 292, BOLT2510_C9 = 296, SCREW_IN_LEN = 300;
}  // namespace thread

// CHECK_REC, 44 bytes.
namespace check {
constexpr std::size_t kSize = 44;
// N_BOLTS, CHECK_BITS and RESULT_BITS are integers among float fields, so they go through put_int
// and get_int. The two SPARE fields are not set by the tests and must come back unchanged.
constexpr std::size_t D_BOLT_CIRCLE = 0, SPARE_A = 4, N_BOLTS = 8, W_CORNERS = 12, SPARE_B = 16,
                      D_TOOL_A = 20, D_TOOL_B = 24, D_INNER = 28, D_TOOL_C = 32, CHECK_BITS = 36,
                      RESULT_BITS = 40;
}  // namespace check

// Base of the fixtures here. The library is loaded once per test suite, not once per test, so
// results it keeps between calls carry over from one test to the next. A test that depends on kept
// results has to make the calls that set them itself.
class ThreadLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lib_ = new LoadedLibrary(LIBRARY_PATH); }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  // A fatal failure in SetUp makes gtest skip the test body, so a library that did not load is
  // reported with its path instead of being called.
  void SetUp() override { ASSERT_TRUE(lib_->loaded()) << LIBRARY_PATH; }

  // Dereferences lib_, so it works only between SetUpTestSuite and TearDownTestSuite. A name the
  // library does not export is expected to give nullptr.
  static EntryPoint entry(const char* name) { return lib_->bind(name); }

  static LoadedLibrary* lib_;
};

// One pointer serves the derived fixtures too. gtest runs suites one after another, so each
// suite's set-up fills it again after the previous tear-down has cleared it.
LoadedLibrary* ThreadLibrary::lib_ = nullptr;

TEST_F(ThreadLibrary, BindsEveryEntryPointByName) {
  for (const char* name : {"GEWDATEN", "GEWWAHL", "GEWKONTROLLE"}) {
    EXPECT_NE(entry(name), nullptr) << name;
  }
  // These names must stay unbound: a host should find the three entry points above and not these.
  for (const char* name : {"MASSTABELLE", "SCHRAUBEN_AUSWAHL", "SCHRAUBE_KONSTRUKTION_KONTROLLE"}) {
    EXPECT_EQ(entry(name), nullptr) << name;
  }
}

// ---------------------------------------------------------------- GEWDATEN

const std::string kMsgRange = "E:Gewinde < M5 oder > M1000 nicht vorgesehen";
// Comes with STATUS 100 like the range message, so the text is what tells the two apart. The three
// pitch messages below come with 101.
const std::string kMsgThread = "E:Gewinde nicht vorgesehen";
const std::string kMsgNoCoarse = "E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)";
const std::string kMsgPitch = "E:Steigung nicht vorgesehen";
// Differs from kMsgPitch in that the pitch itself exists but not for this diameter: 0.7 gives
// kMsgPitch, while 0.75 on M12 gives this text.
const std::string kMsgPitchForThread = "E:Gewinde mit eingegebener Steigung nicht vorgesehen";

class ThreadData : public ThreadLibrary {
 protected:
  void SetUp() override {
    ThreadLibrary::SetUp();
    gewdaten_ = entry("GEWDATEN");
    ASSERT_NE(gewdaten_, nullptr);
  }

  // A record as a careless host leaves it: every byte 0xAA (so no flag is
  // 1), then the request. Friction coefficients 0.14 under the nut and 0.12
  // in the thread.
  static Record request(float d_nom, const char* kind = "  ", float pitch = 0.0f) {
    // The fill also marks untouched bytes: later comparisons with '\xAA' show that the library
    // left a field alone.
    Record r(thread::kSize, 0xAA);
    r.put_int(thread::LANG, 1);
    r.put_int(thread::STATUS, 0);
    r.put_float(thread::D_NOM, d_nom);
    r.put_float(thread::MU_HEAD, 0.14f);
    r.put_float(thread::MU_THREAD, 0.12f);
    r.put_float(thread::D_HOLE_IN, 0.0f);
    // A pipe size is present although no pipe flag is set, so a metric lookup has something to
    // blank.
    r.put_text(thread::PIPE_SIZE, 6, "3/4");
    r.put_text(thread::KIND, 2, kind);
    // A pitch of 0 asks for the coarse pitch of the diameter, for example 2.0 for M16.
    r.put_float(thread::PITCH, pitch);
    return r;
  }

  // The record is both input and output. The tests expect 0 for a completed lookup and 1 when a
  // message was raised.
  std::int32_t call(Record& r) const { return gewdaten_(r.data()); }

  // Calls and expects a message (LANG 1) with its STATUS.
  void expect_message(Record& r, const std::string& msg, std::int32_t status) const {
    // The call has to come first, since it fills the fields compared below. The text is compared
    // over its full 81 bytes, so missing blank padding fails too.
    EXPECT_EQ(call(r), 1);
    EXPECT_EQ(r.text(thread::MSG_TEXT, 81), padded(msg, 81));
    EXPECT_EQ(r.get_int(thread::STATUS), status);
  }

  EntryPoint gewdaten_ = nullptr;
};

// Covers both ends of the range. 4.9 lies below M5; 1000 is still inside, so it gets past the
// range check and fails for lack of a coarse pitch, with STATUS 101 instead of 100. With pitch 8
// given, the same diameter succeeds.
TEST_F(ThreadData, RangeOfTheNominalDiameter) {
  Record small = request(4.9f);
  expect_message(small, kMsgRange, 100);
  // NaN compares false with both limits, so a check written as "below 5 or above 1000" would let
  // it through. The library has to reject it like a diameter out of range.
  Record nan = request(std::nanf(""));
  expect_message(nan, kMsgRange, 100);
  Record no_pitch = request(1000.0f);
  expect_message(no_pitch, kMsgNoCoarse, 101);
  Record pitch8 = request(1000.0f, "  ", 8.0f);
  EXPECT_EQ(call(pitch8), 0);
  EXPECT_EQ(pitch8.get_float(thread::PITCH), 8.0f);
  EXPECT_EQ(pitch8.get_int(thread::STATUS), 0);
}

// Walks through the checks in turn: M13 is no known thread, M15 exists but only with a pitch
// entered, and the M12 requests fail on the pitch itself and then on its pairing with the
// diameter.
TEST_F(ThreadData, ChecksOfThreadAndPitch) {
  Record m13 = request(13.0f);
  expect_message(m13, kMsgThread, 100);
  Record m15 = request(15.0f);
  expect_message(m15, kMsgNoCoarse, 101);
  Record m15_fine = request(15.0f, "  ", 1.5f);
  EXPECT_EQ(call(m15_fine), 0);
  Record m12_07 = request(12.0f, "  ", 0.7f);
  expect_message(m12_07, kMsgPitch, 101);
  Record m12_075 = request(12.0f, "  ", 0.75f);
  expect_message(m12_075, kMsgPitchForThread, 101);
  // Neighbouring pitch cells do not lend their characters to M6 x 0.8 and
  // M5 x 0.75.
  Record m6_08 = request(6.0f, "  ", 0.8f);
  expect_message(m6_08, kMsgPitchForThread, 101);
  Record m5_075 = request(5.0f, "  ", 0.75f);
  expect_message(m5_075, kMsgPitchForThread, 101);
}

// Every part check with its text, byte for byte; none of them changes STATUS.
TEST_F(ThreadData, PartMessages) {
  struct Case {
    float d;
    const char* kind;
    // 0 can mean "none" because offset 0 is LANG, which is no part flag.
    std::size_t flag;  // 0: none
    const char* msg;
  };
  // The stud and reduced-shank checks appear twice because there are two ways into them, by flag
  // and by KIND: M15 with F_STUD and M72 with "SS" must give the same text.
  const Case cases[] = {
      {15, "  ", thread::F_STUD, "E:Stiftschraube nicht vorgesehen"},
      {60, "  ", thread::F_WAISTED, "E:Dehnschraube nicht vorgesehen"},
      {14, "  ", thread::F_NUT_2510, "E:Mutter DIN 2510 nicht vorgesehen"},
      {18, "  ", thread::F_CAPNUT_2510, "E:Kapselmutter DIN 2510 nicht vorgesehen"},
      {72, "  ", thread::F_HEX_4014, "E:6Kt.-Schraube DIN EN ISO 4014 nicht vorgesehen"},
      {72, "SS", 0, "E:Stiftschraube nicht vorgesehen"},
      {60, "DS", 0, "E:Dehnschraube nicht vorgesehen"},
      {60, "  ", thread::F_HEX_4017, "E:6Kt.-Schraube DIN EN ISO 4017 nicht vorgesehen"},
      {45, "  ", thread::F_CAP_4762, "E:Zyl.-Schraube DIN EN ISO 4762 nicht vorgesehen"},
      {30, "  ", thread::F_SET_4026, "E:Gewindestift DIN EN ISO 4026 nicht vorgesehen"},
      {33, "  ", thread::F_SET_4028, "E:Gewindestift DIN EN ISO 4028 nicht vorgesehen"},
      {26, "  ", thread::F_NUT_4032, "E:6Kt.-Mutter DIN EN ISO 4032 nicht vorgesehen"},
  };
  for (const Case& c : cases) {
    // The pitch of 1.5 is given so that the request gets as far as the part check. Without it M15
    // would already stop at the missing coarse pitch.
    Record r = request(c.d, c.kind, 1.5f);
    // 2 differs from the values 0, 100 and 101 seen elsewhere, so a STATUS that was overwritten
    // would show.
    r.put_int(thread::STATUS, 2);
    if (c.flag != 0) r.put_int(c.flag, 1);
    expect_message(r, c.msg, 2);
  }
}

TEST_F(ThreadData, FineThreadM10x125) {
  Record r = request(10.0f, "  ", 1.25f);
  EXPECT_EQ(call(r), 0);
  // The expected values are built in single precision from the same kind of terms, so they can be
  // compared for exact equality: 10 - 0.64953 * 1.25 = 9.1880875. Writing them in double could
  // change the last bit.
  const float d2 = 10.0f - 0.64953f * 1.25f;
  const float D1 = 10.0f - 1.354f;
  EXPECT_EQ(r.get_float(thread::D2_INT_MIN), d2);
  EXPECT_EQ(r.get_float(thread::D2_INT_MAX), 0.160f + d2);
  EXPECT_EQ(r.get_float(thread::D1_INT_MIN), D1);
  EXPECT_EQ(r.get_float(thread::D1_INT_MAX), 0.265f + D1);
  EXPECT_EQ(r.get_float(thread::D_EXT_MAX), 10.0f - 0.028f);
  // Checks against plain decimal numbers, so that an error shared with the float expressions above
  // would still be noticed.
  EXPECT_NEAR(r.get_float(thread::D2_INT_MIN), 9.1880875, 1e-5);
  EXPECT_NEAR(r.get_float(thread::D1_INT_MIN), 8.646, 1e-5);
  EXPECT_EQ(r.get_float(thread::SCREW_IN_LEN), 12.0f);
}

// The values hang together: D_FRICTION 20 is the mean of D_BEARING 22.5 and D_HOLE 17.5, and
// HEAD_FRICTION_ANGLE 7.9696 degrees is the arctangent of the coefficient 0.14.
TEST_F(ThreadData, StudM16) {
  Record r = request(16.0f, "SS");
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_float(thread::PITCH), 2.0f);
  EXPECT_EQ(r.get_float(thread::D_HOLE), 17.5f);
  EXPECT_EQ(r.get_float(thread::SW), 24.0f);
  EXPECT_EQ(r.get_float(thread::D_BEARING), 22.5f);
  EXPECT_EQ(r.get_float(thread::PART_STD), 4032.0f);
  EXPECT_EQ(r.get_float(thread::TOOL_STD), 838.0f);
  EXPECT_NEAR(r.get_float(thread::E_CORNERS), 27.71f, 0.005f);
  EXPECT_EQ(r.get_float(thread::SCREW_IN_LEN), 20.0f);
  EXPECT_EQ(r.get_float(thread::D_FRICTION), 20.0f);
  EXPECT_NEAR(r.get_float(thread::D_STRESS), 13.8611, 1e-4);
  EXPECT_NEAR(r.get_float(thread::LEAD_ANGLE), 2.4429, 1e-4);
  EXPECT_NEAR(r.get_float(thread::THREAD_FRICTION_ANGLE), 7.8871, 1e-4);
  EXPECT_NEAR(r.get_float(thread::HEAD_FRICTION_ANGLE), 7.9696, 1e-4);
  EXPECT_NEAR(r.get_float(thread::TORQUE_FACTOR), 2.75995, 1e-4);
}

// A diameter between two sizes takes its table values from M12 (pitch 1.75, hole allowance 1.5,
// deviation 0.034), but the arithmetic keeps the fraction: 12.7 + 1.5 = 14.2 for the hole.
TEST_F(ThreadData, FractionalDiameter) {
  Record r = request(12.7f, "SS");
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_float(thread::PITCH), 1.75f);
  EXPECT_NEAR(r.get_float(thread::D_HOLE), 14.2f, 1e-5f);
  EXPECT_EQ(r.get_float(thread::D_EXT_MAX), 12.7f - 0.034f);
}

// The cap screw flag takes precedence over KIND "SS": the bearing diameter is 24 and the standard
// 4762, where the plain M16 stud gives 22.5 and 4032.
TEST_F(ThreadData, CapScrews) {
  Record with_stud = request(16.0f, "SS");
  with_stud.put_int(thread::F_CAP_4762, 1);
  EXPECT_EQ(call(with_stud), 0);
  EXPECT_EQ(with_stud.get_float(thread::D_BEARING), 24.0f);
  EXPECT_EQ(with_stud.get_float(thread::PART_STD), 4762.0f);
  EXPECT_EQ(with_stud.get_float(thread::SOCKET_D), 26.0f);
  EXPECT_EQ(with_stud.get_float(thread::SPANNER_D), 28.0f);

  Record m36 = request(36.0f);
  m36.put_int(thread::F_CAP_4762, 1);
  EXPECT_EQ(call(m36), 0);
  // The call before left 26 and 28 here, so the zeros show that the M36 lookup writes these fields
  // instead of leaving the kept values.
  EXPECT_EQ(m36.get_float(thread::SOCKET_D), 0.0f);
  EXPECT_EQ(m36.get_float(thread::SPANNER_D), 0.0f);
  EXPECT_EQ(m36.get_float(thread::D_BEARING), 54.0f);
}

// What a path does not compute, the record gets from the most recent call
// that did; the same after a failure.
TEST_F(ThreadData, ResultsPersistBetweenCalls) {
  // The order matters: this stud lookup sets the values that the next two calls are expected to
  // hand back.
  Record stud = request(16.0f, "SS");
  ASSERT_EQ(call(stud), 0);
  const float torque = stud.get_float(thread::TORQUE_FACTOR);

  Record dims = request(24.0f, "DS");
  // With STATUS 2 the dimensions are looked up but the torque step is left out. The same kind of
  // bolt with STATUS 0 gets its own torque factor, as the M20 case further down shows.
  dims.put_int(thread::STATUS, 2);
  ASSERT_EQ(call(dims), 0);
  EXPECT_EQ(dims.get_int(thread::STATUS), 2);
  EXPECT_EQ(dims.get_float(thread::D_SHANK), 18.0f);
  EXPECT_EQ(dims.get_float(thread::D_FRICTION), 31.0f);
  EXPECT_EQ(dims.get_float(thread::TORQUE_FACTOR), torque);
  for (std::size_t field : {thread::D_FLANK, thread::D_STRESS, thread::LEAD_ANGLE,
                            thread::THREAD_FRICTION_ANGLE, thread::HEAD_FRICTION_ANGLE}) {
    EXPECT_EQ(dims.get_float(field), stud.get_float(field)) << field;
  }

  Record failed = request(13.0f, "  ", 3.0f);
  EXPECT_EQ(call(failed), 1);
  EXPECT_EQ(failed.get_float(thread::PITCH), 3.0f);
  // Steps over the thirty floats from byte 184 to 300. They equal those of the previous record,
  // not the 0xAA fill, so a failing call still writes the kept results into the record.
  for (std::size_t field = thread::D2_INT_MIN; field < thread::kSize; field += 4) {
    EXPECT_EQ(failed.get_float(field), dims.get_float(field)) << field;
  }
}

TEST_F(ThreadData, PipeThreads) {
  for (std::size_t flag : {thread::F_PIPE_A, thread::F_PIPE_B}) {
    Record r = request(0.0f, "??", 9.0f);
    r.put_text(thread::PIPE_SIZE, 6, "1/2");
    r.put_int(flag, 1);
    r.put_int(thread::STATUS, 2);
    EXPECT_EQ(call(r), 0);
    EXPECT_EQ(r.get_int(thread::STATUS), 2);
    EXPECT_EQ(r.get_float(thread::D_NOM), 20.955f);
    EXPECT_EQ(r.get_float(thread::PITCH), 1.814f);
    EXPECT_NEAR(r.get_float(thread::D_EXT_MIN), 20.671f, 1e-5f);
    EXPECT_NEAR(r.get_float(thread::D1_INT_MAX), 19.172f, 1e-5f);
    // The pipe size survives a pipe lookup, whereas a successful metric lookup blanks it.
    EXPECT_EQ(r.text(thread::PIPE_SIZE, 6), "1/2   ");
    EXPECT_EQ(r.text(thread::MSG_TEXT, 81), std::string(81, '\xAA'));
  }
  Record unknown = request(10.0f);
  // The inch mark makes the text differ from the known size "1/2". The lookup then fails and
  // leaves D_NOM at 10 instead of replacing it.
  unknown.put_text(thread::PIPE_SIZE, 6, "1/2\"");
  unknown.put_int(thread::F_PIPE_A, 1);
  expect_message(unknown, "E:Rohrgewinde nicht vorgesehen", 100);
  EXPECT_EQ(unknown.get_float(thread::D_NOM), 10.0f);
}

// The pitch and the thirty results of four lookups, every field read at its
// own offset, so that two results stored in each other's place cannot pass.
// The calls run in this order after a stud M20 lookup: what a path does not
// compute comes from the call before (SCREW_IN_LEN of the reduced-shank
// bolt from the stud, D_SHANK and the DIN 2510 dimensions of the stud and
// the cap screw from the reduced-shank bolt). The metric values agree with
// the basic dimensions of M20 and M12 (d2 = 18.376 and 10.863, D1 = 17.294
// and 10.106 mm) and the 6g deviations (es 0.042 and 0.034 mm).
TEST_F(ThreadData, ThirtyResultsByRecordOffset) {
  struct Field {
    const char* name;
    std::size_t offset;
  };
  using namespace thread;
  // The order here is the order of the want columns below. An entry moved in one list has to move
  // in the other, or values are compared with the wrong field.
  const Field fields[31] = {
      {"PITCH", PITCH}, {"D2_INT_MIN", D2_INT_MIN}, {"D2_INT_MAX", D2_INT_MAX},
      {"D1_INT_MIN", D1_INT_MIN}, {"D1_INT_MAX", D1_INT_MAX}, {"D_EXT_MAX", D_EXT_MAX},
      {"D_EXT_MIN", D_EXT_MIN}, {"D2_EXT_MAX", D2_EXT_MAX}, {"D2_EXT_MIN", D2_EXT_MIN},
      {"D3_EXT_MAX", D3_EXT_MAX}, {"D3_EXT_MIN", D3_EXT_MIN}, {"D_HOLE", D_HOLE},
      {"D_BEARING", D_BEARING}, {"D_SHANK", D_SHANK}, {"D_FLANK", D_FLANK},
      {"D_FRICTION", D_FRICTION}, {"D_CORE", D_CORE}, {"D_STRESS", D_STRESS},
      {"LEAD_ANGLE", LEAD_ANGLE}, {"THREAD_FRICTION_ANGLE", THREAD_FRICTION_ANGLE},
      {"HEAD_FRICTION_ANGLE", HEAD_FRICTION_ANGLE}, {"TORQUE_FACTOR", TORQUE_FACTOR},
      {"SW", SW}, {"PART_STD", PART_STD}, {"TOOL_STD", TOOL_STD}, {"E_CORNERS", E_CORNERS},
      {"SPANNER_D", SPANNER_D}, {"SOCKET_D", SOCKET_D}, {"BOLT2510_C8", BOLT2510_C8},
      {"BOLT2510_C9", BOLT2510_C9}, {"SCREW_IN_LEN", SCREW_IN_LEN}};
  struct Case {
    const char* name;
    float d_nom;
    const char* kind;
    std::size_t flag;  // 0: none
    const char* pipe_size;
    float want[31];
  };
  // The columns can be cross-checked. For the stud, D_STRESS 17.347 is the mean of D2_EXT_MIN
  // 18.164 and D3_EXT_MIN 16.530, and D_FLANK 18.6546 is the mean of the two D_EXT and two D1_INT
  // limits. TORQUE_FACTOR is 18.6546 / 2 * tan(2.4427 + 7.8871 degrees) + 24.85 / 2 * 0.14 =
  // 3.4396. The cap screw repeats the stud's D_FRICTION, D_STRESS, angles and torque factor
  // because its path does not compute them.
  const Case cases[] = {
      {"reduced-shank bolt M20", 20.0f, "DS", 0, "",
       {2.5, 18.3761749, 18.6001759, 17.2936497, 17.7436504, 19.7999992, 19.4650002, 18.1760006,
        18.0060005, 16.7329998, 16.3829994, 22, 31, 15, 18.5755749, 26.5, 15, 15, 2.45304203,
        7.88711929, 7.96961021, 3.54960322, 32, 2510, 838, 36.9504013, 49, 47.5, 28, 36, 25}},
      {"stud M20", 20.0f, "SS", 0, "",
       {2.5, 18.3761749, 18.6001759, 17.2936497, 17.7436504, 19.9580002, 19.6229992, 18.3341751,
        18.164175, 16.8908253, 16.5298252, 22, 27.7000008, 15, 18.6545753, 24.8500004,
        16.5298252, 17.3470001, 2.44266629, 7.88713455, 7.96961021, 3.43956757, 30, 4032, 838,
        34.6410027, 46, 42.7999992, 28, 36, 25}},
      {"cap screw M12", 12.0f, "  ", F_CAP_4762, "",
       {1.75, 10.8633223, 11.0633221, 10.1055546, 10.4405546, 11.9659996, 11.7010002,
        10.8293219, 10.6793222, 9.81897736, 9.56597805, 13.5, 18, 15, 11.053277, 24.8500004,
        9.56597805, 17.3470001, 2.44266629, 7.88713455, 7.96961021, 3.43956757, 10, 4762, 911,
        11.5470009, 22, 20, 28, 36, 15}},
      {"pipe thread 1 1/4", 0.0f, "  ", F_PIPE_A, "1 1/4",
       {2.30900002, 40.4309998, 40.6110001, 38.9519997, 39.5919991, 41.9099998, 41.5499992,
        40.4309998, 40.2509995, 38.9519997, 38.7270012, 13.5, 18, 15, 40.5009995, 24.8500004,
        38.7270012, 39.4889984, 1.03964067, 7.88858271, 7.96961021, 4.92086458, 10, 4762, 911,
        11.5470009, 22, 20, 28, 36, 15}},
  };
  // Puts known values into the library's kept results. Without it, the SCREW_IN_LEN of the first
  // case would depend on whichever test ran before.
  Record prime = request(20.0f, "SS");
  ASSERT_EQ(call(prime), 0);
  for (const Case& c : cases) {
    Record r = request(c.d_nom, c.kind);
    if (c.flag != 0) r.put_int(c.flag, 1);
    if (c.pipe_size[0] != '\0') r.put_text(PIPE_SIZE, 6, c.pipe_size);
    // Fatal on purpose: a failed call would leave the wrong kept values for the cases that follow.
    ASSERT_EQ(call(r), 0) << c.name;
    for (std::size_t i = 0; i < 31; ++i) {
      EXPECT_FLOAT_EQ(r.get_float(fields[i].offset), c.want[i]) << c.name << ": " << fields[i].name;
    }
  }
}

// Languages 1 and 2 differ here in a single capital letter, so the texts must match exactly. With
// LANG 3 no text is written, yet the return value 1 and STATUS 100 still report the failure.
TEST_F(ThreadData, MessageTextByLanguage) {
  Record de = request(18.0f);
  de.put_int(thread::F_CAPNUT_2510, 1);
  EXPECT_EQ(call(de), 1);
  EXPECT_EQ(de.text(thread::MSG_TEXT, 81),
            padded("E:Kapselmutter DIN 2510 nicht vorgesehen", 81));
  Record other = request(18.0f);
  other.put_int(thread::F_CAPNUT_2510, 1);
  other.put_int(thread::LANG, 2);
  EXPECT_EQ(call(other), 1);
  EXPECT_EQ(other.text(thread::MSG_TEXT, 81),
            padded("E:KapselMutter DIN 2510 nicht vorgesehen", 81));
  Record none = request(13.0f);
  none.put_int(thread::LANG, 3);
  EXPECT_EQ(call(none), 1);
  EXPECT_EQ(none.text(thread::MSG_TEXT, 81), std::string(81, '\xAA'));
  EXPECT_EQ(none.get_int(thread::STATUS), 100);
}

// A lookup without a message touches neither the message nor the gaps nor
// the inputs; it blanks the pipe size and keeps STATUS as it came.
TEST_F(ThreadData, SuccessLeavesTheRestAsItWas) {
  Record r = request(20.0f, "SS");
  r.put_int(thread::STATUS, 7);
  r.put_float(thread::SPARE_1, 1.5f);
  // Taken after the last put and before the call, so a difference found below comes from the
  // library.
  const Record before = r;
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_int(thread::STATUS), 7);
  EXPECT_EQ(r.text(thread::PIPE_SIZE, 6), "      ");
  // Stops before PITCH, since pitch and results are outputs. Bytes 168 to 173 are left out because
  // the pipe size is blanked.
  for (std::size_t i = 0; i < thread::PITCH; ++i) {
    if (i >= thread::PIPE_SIZE && i < thread::PIPE_SIZE + 6) continue;
    EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
  }
}

TEST_F(ThreadData, NegativePitchIsNone) {
  Record r = request(16.0f, "  ", -1.0f);
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.get_float(thread::PITCH), 2.0f);
  // If the sign were dropped, M15 x 1.5 would be found. The expected message shows that a negative
  // pitch counts as not given, and PITCH comes back as 0.
  Record m15 = request(15.0f, "  ", -1.5f);
  expect_message(m15, kMsgNoCoarse, 101);
  EXPECT_EQ(m15.get_float(thread::PITCH), 0.0f);
}

TEST_F(ThreadData, RequestsNoBranchServesAreRejected) {
  Record kind = request(16.0f, "XX");
  expect_message(kind, "E:Schraubenart nicht vorgesehen", 101);
  // M72 exists as a reduced-shank bolt, so it is the nut flag that causes the refusal. Being a
  // part check, it leaves STATUS at 0, while the unknown KIND above sets 101.
  Record nut = request(72.0f, "DS");
  nut.put_int(thread::F_NUT_4032, 1);
  expect_message(nut, "E:6Kt.-Mutter DIN EN ISO 4032 nicht vorgesehen", 0);
}

// Every whole diameter from M5 to M1000 with its coarse pitch, and studs and
// reduced-shank bolts with the torque step. Besides the invariants checked
// here, the records of this sweep are what the comparison of the Linux and
// Windows runs holds side by side.
TEST_F(ThreadData, SweepOfDiameters) {
  int found = 0;
  for (int d = 5; d <= 1000; ++d) {
    Record r = request(static_cast<float>(d));
    const std::int32_t rc = call(r);
    // Many whole diameters have no coarse pitch and are skipped. The count after the loop keeps
    // the test from passing when lookups fail that should succeed.
    if (rc != 0) continue;
    ++found;
    EXPECT_LT(r.get_float(thread::D_EXT_MAX), static_cast<float>(d)) << d;
    EXPECT_LT(r.get_float(thread::D2_EXT_MAX), r.get_float(thread::D2_INT_MIN) + 1e-6f) << d;
  }
  EXPECT_EQ(found, 27);  // the rows with a coarse pitch: M5 to M68
  for (const char* kind : {"SS", "DS"}) {
    for (int d = 5; d <= 72; ++d) {
      // The added quarter millimetre sends fractional diameters through the lookup, which must
      // still find the row of the whole size.
      Record r = request(static_cast<float>(d) + 0.25f, kind);
      if (call(r) != 0) continue;
      EXPECT_GT(r.get_float(thread::TORQUE_FACTOR), 0.0f) << kind << d;
      EXPECT_GT(r.get_float(thread::D_HOLE), static_cast<float>(d)) << kind << d;
    }
  }
}

// ---------------------------------------------------------------- GEWWAHL

// SELECT_REC, 1936 bytes.
namespace select {
// The 96 bytes before the rows plus 23 rows of 80 characters.
constexpr std::size_t kSize = 1936;
constexpr std::size_t LANG = 0, SPARE_TEXT = 4, KIND = 8, A_REQ = 12, D_IN_USE = 16, SPARE_C = 20,
                      N_MIN = 24, D_BOLT_CIRCLE = 28, D_INNER = 32, SPARE_D = 36, L_REF = 40,
                      Z_1A = 44, F_1 = 48, K_1A = 52, F_2 = 56, Z_2 = 60, K_2 = 64, F_3 = 68,
                      Z_3 = 72, Z_1B = 76, K_1B = 80, Z_1C = 84, K_1C = 88, METHOD_BITS = 92,
                      ROWS = 96;
// Rows count from 1: row(1) is byte 96 and row(23) is 1856, ending at 1936. k = 0 would give 16,
// in the middle of the request fields.
constexpr std::size_t row(int k) { return ROWS + 80 * static_cast<std::size_t>(k - 1); }
}  // namespace select

class BoltSelection : public ThreadLibrary {
 protected:
  void SetUp() override {
    ThreadLibrary::SetUp();
    gewwahl_ = entry("GEWWAHL");
    ASSERT_NE(gewwahl_, nullptr);
  }

  // Every byte 0xAA, then the request.
  static Record request(const char* kind, std::int32_t method_bits, std::int32_t lang = 1) {
    Record r(select::kSize, 0xAA);
    r.put_int(select::LANG, lang);
    r.put_text(select::KIND, 2, kind);
    // Clears the floats from A_REQ up to K_1C in steps of four bytes, the two spares among them.
    // Left at 0xAA they would be read as numbers.
    for (std::size_t field = select::A_REQ; field < select::METHOD_BITS; field += 4) {
      r.put_float(field, 0.0f);
    }
    r.put_int(select::METHOD_BITS, method_bits);
    return r;
  }

  std::int32_t call(Record& r) const { return gewwahl_(r.data()); }

  EntryPoint gewwahl_ = nullptr;
};

// Bit 29 with 7 times the core area of M8: 8 bolts, which is N_MIN, so the
// selection ends there; the rest reads "FREI".
TEST_F(BoltSelection, RowsByOffset) {
  // The ratio 7 gives 2 * trunc(7 / 2 + 0.99) = 2 * trunc(4.49) = 8 bolts. Eight divide the circle
  // into 45 degrees, so the angle rule does not raise the count.
  Record r = request("SS", 1 << 29);
  const float core_m8 = 6.25841236f;
  r.put_float(select::A_REQ, 7.0f * (3.1415927f / 4.0f * (core_m8 * core_m8)));
  r.put_float(select::N_MIN, 8.0f);
  const Record before = r;
  EXPECT_EQ(call(r), 0);
  EXPECT_EQ(r.text(select::row(1), 80), padded("FREI", 80));
  EXPECT_EQ(r.text(select::row(2), 80), padded("  8   M  8 x 1.25", 80));
  for (int k = 3; k <= 23; ++k) EXPECT_EQ(r.text(select::row(k), 80), padded("FREI", 80)) << k;
  for (std::size_t i = 0; i < select::ROWS; ++i) {
    EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << "byte " << i;
  }
}

TEST_F(BoltSelection, LanguageByOffset) {
  Record two = request("DS", 1 << 29, 2);
  // No count equals -1, so the selection does not stop early and runs through the whole list of
  // reduced-shank bolts. That list ends at row 16, which leaves row 17 "FREI".
  two.put_float(select::N_MIN, -1.0f);
  EXPECT_EQ(call(two), 0);
  EXPECT_EQ(two.text(select::row(1), 80), padded("  2   M 12 x 1.75", 80));
  EXPECT_EQ(two.text(select::row(17), 80), padded("FREI", 80));
  Record none = request("DS", 1 << 29, 0);
  EXPECT_EQ(call(none), 0);
  // A language without a list leaves the rows as they came, and the call still returns 0. A host
  // cannot tell this case from the return value.
  EXPECT_EQ(none.text(select::ROWS, 23 * 80), std::string(23 * 80, '\xAA'));
}

// Bit 31 is the sign bit of METHOD_BITS.
TEST_F(BoltSelection, SignBitSelectsTheBit31Method) {
  // The bit is written as an unsigned constant and then converted, because the value does not fit
  // a positive 32-bit integer.
  Record r = request("SS", static_cast<std::int32_t>(0x80000000u));
  r.put_float(select::N_MIN, 8.0f);
  r.put_float(select::D_BOLT_CIRCLE, 300.0f);
  r.put_float(select::Z_1A, 1.13f);
  r.put_float(select::F_1, 400000.0f);
  r.put_float(select::K_1A, 300.0f);
  EXPECT_EQ(call(r), 0);
  // 1.13 sqrt(400000 / (8 * 300)) + 3 = 17.59: M22 (core 18.53) at 8 bolts.
  EXPECT_EQ(r.text(select::row(9), 80), padded("  8   M 22 x 2.50", 80));
  EXPECT_EQ(r.text(select::row(10), 80), padded("FREI", 80));
}

// Flanges of 150 to 600 mm bolt circle with every method for studs and
// reduced-shank bolts: the rows are decided by single-precision chords and
// roundings, which both platforms must decide alike.
TEST_F(BoltSelection, SweepOfFlanges) {
  for (const char* kind : {"SS", "DS"}) {
    for (int bit : {29, 30, 31, 28}) {
      for (int circle = 150; circle <= 600; circle += 50) {
        Record r = request(kind, static_cast<std::int32_t>((1u << bit) | 3u));
        r.put_float(select::A_REQ, 2500.0f);
        r.put_float(select::D_IN_USE, 24.0f);
        r.put_float(select::N_MIN, 4.0f);
        r.put_float(select::D_BOLT_CIRCLE, static_cast<float>(circle));
        // Keeps the radial room the same for each circle: half of 90, or 45 mm.
        r.put_float(select::D_INNER, static_cast<float>(circle) - 90.0f);
        r.put_float(select::L_REF, 50.0f);
        r.put_float(select::Z_1A, 1.13f);
        r.put_float(select::F_1, 250000.0f);
        r.put_float(select::K_1A, 280.0f);
        r.put_float(select::Z_1B, 1.2f);
        r.put_float(select::K_1B, 240.0f);
        r.put_float(select::F_2, 200000.0f);
        r.put_float(select::Z_2, 1.13f);
        r.put_float(select::K_2, 420.0f);
        r.put_float(select::F_3, 260000.0f);
        r.put_float(select::Z_3, 1.13f);
        EXPECT_EQ(call(r), 0);
        for (int k = 1; k <= 23; ++k) {
          const std::string row = r.text(select::row(k), 80);
          // The count fills the first three columns, so the fixed text starts at index 3. A count
          // running past its columns would shift it and fail here.
          EXPECT_TRUE(row == padded("FREI", 80) || row.substr(3, 5) == "   M ")
              << kind << " " << bit << " " << circle << " row " << k << ": " << row;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- GEWKONTROLLE

Record check_record(float d_bolt_circle, std::int32_t n_bolts, float w_corners, float d_tool_a,
                    float d_tool_b, float d_inner, float d_tool_c, std::int32_t check_bits,
                    std::int32_t result_bits) {
  Record r(check::kSize, 0xAA);
  r.put_float(check::D_BOLT_CIRCLE, d_bolt_circle);
  r.put_int(check::N_BOLTS, n_bolts);
  r.put_float(check::W_CORNERS, w_corners);
  r.put_float(check::D_TOOL_A, d_tool_a);
  r.put_float(check::D_TOOL_B, d_tool_b);
  r.put_float(check::D_INNER, d_inner);
  r.put_float(check::D_TOOL_C, d_tool_c);
  r.put_int(check::CHECK_BITS, check_bits);
  // RESULT_BITS is an input as well: the call adds to what it finds there.
  r.put_int(check::RESULT_BITS, result_bits);
  return r;
}

// Only RESULT_BITS may change; the spares keep their bytes.
void expect_only_result_bits_changed(const Record& before, const Record& after) {
  // Ends before byte 40, where RESULT_BITS begins.
  for (std::size_t i = 0; i < check::RESULT_BITS; ++i) {
    EXPECT_EQ(before.bytes()[i], after.bytes()[i]) << "byte " << i;
  }
}

TEST_F(ThreadLibrary, ConstructionCheckPartAtTheChord) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  // 200 mm circle, 8 bolts: chord 76.54.
  Record r = check_record(200.0f, 8, 76.54f, 20.0f, 20.0f, 100.0f, 0.0f, 1 | 4, 0);
  const Record before = r;
  EXPECT_EQ(gewkontrolle(r.data()), 0);
  EXPECT_EQ(r.get_int(check::RESULT_BITS), 2 | 64 | 65536);
  expect_only_result_bits_changed(before, r);

  Record fits = check_record(200.0f, 8, 76.53f, 20.0f, 20.0f, 100.0f, 0.0f, 1 | 4, 0);
  EXPECT_EQ(gewkontrolle(fits.data()), 0);
  EXPECT_EQ(fits.get_int(check::RESULT_BITS), 0);
}

TEST_F(ThreadLibrary, ConstructionCheckKeepsIncomingBits) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  // The dimensions would fail the checks, but no check bit is set, so the incoming pattern must
  // come back unchanged.
  Record none = check_record(200.0f, 8, 500.0f, 0.0f, 0.0f, 400.0f, 500.0f, 0, 0x01020304);
  EXPECT_EQ(gewkontrolle(none.data()), 0);
  EXPECT_EQ(none.get_int(check::RESULT_BITS), 0x01020304);

  // All four low check bits are set and the checks pass, yet the incoming 2 stays. A host that
  // reuses a record has to clear RESULT_BITS itself before the next call.
  Record pass = check_record(200.0f, 8, 30.0f, 20.0f, 20.0f, 100.0f, 10.0f, 15, 2);
  EXPECT_EQ(gewkontrolle(pass.data()), 0);
  EXPECT_EQ(pass.get_int(check::RESULT_BITS), 2);
}

TEST_F(ThreadLibrary, ConstructionCheckToolBits) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  // The width of 30 is well below the chord of 76.5, so the bits come from the tool diameters of
  // 0. Bit value 2 accompanies the specific bits in each failing result expected in these tests.
  Record zero_tools = check_record(200.0f, 8, 30.0f, 0.0f, 0.0f, 100.0f, 0.0f, 1, 0);
  gewkontrolle(zero_tools.data());
  EXPECT_EQ(zero_tools.get_int(check::RESULT_BITS), 2 | 512 | 2048);

  // With check bit 4 alone, a negative second tool diameter is reported through a bit of its own,
  // while the valid first diameter adds none.
  Record negative_b = check_record(200.0f, 8, 30.0f, 20.0f, -5.0f, 100.0f, 0.0f, 4, 0);
  gewkontrolle(negative_b.data());
  EXPECT_EQ(negative_b.get_int(check::RESULT_BITS), 2 | 262144);
}

}  // namespace
