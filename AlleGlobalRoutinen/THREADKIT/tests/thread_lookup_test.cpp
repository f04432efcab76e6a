// The thread lookup: checks and their messages, the part, pitch and nut
// branches, the limits, the torque step and the pipe path; and a walk over
// every row and pitch of the diameter chart with the invariants that hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "thread_lookup.hpp"
#include "thread_tables.hpp"

namespace threadkit {
namespace {

// Written into the results before a call. A field that still holds -7 afterwards was left alone by
// the lookup, which is how the tests tell "not computed" from a computed 0.
constexpr float kSentinel = -7.0f;

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
// The text may have at most 80 characters: the subtraction is unsigned, so a longer one would wrap
// to a huge count of blanks and make std::string throw.
std::string pad80(std::string_view s) { return std::string(s) + std::string(80 - s.size(), ' '); }

// Builds a request with zero flags, friction values and STATUS, and with D_HOLE_IN 0, which means
// the hole from the chart. Both messages start with leftover text, so a test can see whether the
// lookup replaced it. The pipe size is filled even for metric requests, because a metric lookup is
// expected to blank it.
LookupArgs thread_args(float d_nom, std::string_view kind = "  ") {
  LookupArgs a{};
  alle::assign(a.MSG_1, "old 1");
  alle::assign(a.MSG_2, "old 2");
  a.D_NOM = d_nom;
  alle::assign(a.PIPE_SIZE, "1/2");
  alle::assign(a.KIND, kind);
  return a;
}

// PITCH is both input and output, hence the parameter: 0 asks for the coarse pitch, another value
// is the pitch wanted.
LookupResults sentinel_results(float pitch = 0.0f) {
  LookupResults r;
  float* f = &r.PITCH;
  // Walks the struct as a row of floats, which holds only while LookupResults consists of nothing
  // but floats with PITCH first. A member of another type would be overwritten with float bytes.
  for (std::size_t i = 0; i < sizeof r / sizeof(float); ++i) f[i] = kSentinel;
  // Set after the loop, because the loop also writes the sentinel into PITCH.
  r.PITCH = pitch;
  return r;
}

// The results other than the pitch, as an array to compare whole.
std::array<float, 30> results_of(const LookupResults& r) {
  // The count 30 is fixed here. A result field added to LookupResults is not compared until this
  // number and the return type grow with it.
  std::array<float, 30> out;
  const float* f = &r.D2_INT_MIN;
  std::copy(f, f + 30, out.begin());
  return out;
}

struct MessageCase {
  const char* name;
  float d_nom;
  float pitch;
  const char* kind;
  // A pointer to member, so one table can switch on a different flag per case through a.*flag.
  std::int32_t LookupArgs::*flag;  // nullptr: none
  std::string_view msg_1;
  // Differs from msg_1 just for the DIN 2510 cap nut, whose message takes two texts; the other
  // checks put the same text into both fields.
  std::string_view msg_2;
  // Tells the groups of checks apart: 100 for a diameter out of range or without a row, 101 for
  // pitch and KIND errors, and 7, the starting value, where a missing part leaves STATUS
  // untouched.
  std::int32_t status;  // expected; requests start with STATUS 7
};

// Several cases meet two conditions at once to fix which check wins. M13 with a stud flag reports
// the missing row and not the stud, and M16 x 0.75 with F_HEX_4014 is rejected although that flag
// would replace the pitch.
const MessageCase kMessageCases[] = {
    {"below M5", 4.9f, 0, "  ", nullptr, msg::kRange, msg::kRange, 100},
    {"above M1000", 1000.1f, 8, "  ", nullptr, msg::kRange, msg::kRange, 100},
    {"NaN diameter", std::nanf(""), 0, "  ", nullptr, msg::kRange, msg::kRange, 100},
    {"infinite diameter", INFINITY, 0, "SS", nullptr, msg::kRange, msg::kRange, 100},
    {"blank row M13", 13, 0, "  ", nullptr, msg::kThread, msg::kThread, 100},
    {"blank row before part checks", 13, 0, "SS", &LookupArgs::F_STUD, msg::kThread,
     msg::kThread, 100},
    {"stud flag M15", 15, 1.5f, "  ", &LookupArgs::F_STUD, msg::kStud, msg::kStud, 7},
    {"waisted flag M60", 60, 4, "  ", &LookupArgs::F_WAISTED, msg::kWaisted, msg::kWaisted, 7},
    {"DIN 2510 nut M14", 14, 0, "  ", &LookupArgs::F_NUT_2510, msg::kNut2510, msg::kNut2510, 7},
    {"cap nut M18: two texts", 18, 0, "  ", &LookupArgs::F_CAPNUT_2510, msg::kCapnut2510_1,
     msg::kCapnut2510_2, 7},
    {"ISO 4014 M72", 72, 6, "  ", &LookupArgs::F_HEX_4014, msg::kHex4014, msg::kHex4014, 7},
    {"KIND SS on M72", 72, 0, "SS", nullptr, msg::kStud, msg::kStud, 7},
    {"KIND DS on M60", 60, 0, "DS", nullptr, msg::kWaisted, msg::kWaisted, 7},
    {"ISO 4017 M56", 56, 0, "  ", &LookupArgs::F_HEX_4017, msg::kHex4017, msg::kHex4017, 7},
    {"ISO 4762 M39", 39, 0, "  ", &LookupArgs::F_CAP_4762, msg::kCap4762, msg::kCap4762, 7},
    {"ISO 4026 M27", 27, 0, "  ", &LookupArgs::F_SET_4026, msg::kSet4026, msg::kSet4026, 7},
    {"ISO 4028 M30", 30, 0, "  ", &LookupArgs::F_SET_4028, msg::kSet4028, msg::kSet4028, 7},
    {"ISO 4032 nut M72", 72, 6, "DS", &LookupArgs::F_NUT_4032, msg::kNut4032, msg::kNut4032, 7},
    {"ISO 4032 nut M15", 15, 1.5f, "  ", &LookupArgs::F_NUT_4032, msg::kNut4032, msg::kNut4032, 7},
    {"no coarse pitch M15", 15, 0, "  ", nullptr, msg::kNoCoarse, msg::kNoCoarse, 101},
    {"no coarse pitch M1000", 1000, 0, "  ", nullptr, msg::kNoCoarse, msg::kNoCoarse, 101},
    {"waisted M72 thread only, no pitch", 72, 0, "  ", &LookupArgs::F_WAISTED, msg::kNoCoarse,
     msg::kNoCoarse, 101},
    {"unknown pitch M12 x 0.7", 12, 0.7f, "  ", nullptr, msg::kPitch, msg::kPitch, 101},
    {"pitch not in row M12 x 0.75", 12, 0.75f, "  ", nullptr, msg::kPitchForThread,
     msg::kPitchForThread, 101},
    {"overlapping cell M6 x 0.8", 6, 0.8f, "  ", nullptr, msg::kPitchForThread,
     msg::kPitchForThread, 101},
    {"overlapping cell M5 x 0.75", 5, 0.75f, "  ", nullptr, msg::kPitchForThread,
     msg::kPitchForThread, 101},
    {"overlapping cell M5 x 1", 5, 1.0f, "  ", nullptr, msg::kPitchForThread,
     msg::kPitchForThread, 101},
    {"pitch checks with a part flag", 16, 0.75f, "  ", &LookupArgs::F_HEX_4014,
     msg::kPitchForThread, msg::kPitchForThread, 101},
    {"unknown KIND without part", 16, 0, "XS", nullptr, msg::kKind, msg::kKind, 101},
    {"unknown KIND with a nut only", 16, 0, "S ", &LookupArgs::F_NUT_4032, msg::kKind,
     msg::kKind, 101},
    {"negative pitch, thread only", 16, -1.0f, "  ", nullptr, msg::kPitch, msg::kPitch, 101},
    {"NaN pitch, thread only", 16, std::nanf(""), "  ", nullptr, msg::kPitch, msg::kPitch, 101},
};

TEST(ThreadLookup, ChecksMessagesAndStatus) {
  for (const MessageCase& c : kMessageCases) {
    SCOPED_TRACE(c.name);
    LookupArgs a = thread_args(c.d_nom, c.kind);
    // 7 is none of the values that the lookup sets or reacts to in these tests, so a STATUS of 7
    // afterwards proves that it was not written.
    a.STATUS = 7;
    if (c.flag != nullptr) a.*c.flag = 1;
    LookupResults r = sentinel_results(c.pitch);
    // Taken before the call, because MASSTABELLE works on r itself.
    const auto before = results_of(r);
    MASSTABELLE(a, r);
    EXPECT_EQ(text(a.MSG_1), pad80(c.msg_1));
    EXPECT_EQ(text(a.MSG_2), pad80(c.msg_2));
    EXPECT_EQ(a.STATUS, c.status);
    // A rejected request must leave all thirty results as they were; the caller may still hold
    // values from an earlier lookup there.
    EXPECT_EQ(results_of(r), before);
    // The pipe size is blanked on the metric path even when the request is rejected.
    EXPECT_EQ(std::string(a.PIPE_SIZE.begin(), a.PIPE_SIZE.end()), "      ");
  }
}

// The order of the checks: M15 has no part at all and no coarse pitch, so
// with every part flag set each check fails; taking away the condition of
// the check that answered lets the next one answer.
TEST(ThreadLookup, ChecksAnswerInTheirOrder) {
  // The request is reused for all steps and loses one condition at a time, so the steps work only
  // in the order listed. KIND "SS" asks for a stud a second time, independently of F_STUD.
  LookupArgs a = thread_args(15, "SS");
  for (auto flag : {&LookupArgs::F_STUD, &LookupArgs::F_WAISTED, &LookupArgs::F_CAP_4762,
                    &LookupArgs::F_SET_4026, &LookupArgs::F_SET_4028, &LookupArgs::F_HEX_4014,
                    &LookupArgs::F_HEX_4017, &LookupArgs::F_NUT_4032, &LookupArgs::F_NUT_2510,
                    &LookupArgs::F_CAPNUT_2510}) {
    a.*flag = 1;
  }
  struct Step {
    std::string_view message;
    void (*next)(LookupArgs&);  // takes away the condition of this check
  };
  // Stud and waisted bolt appear twice: first through their flags, then, after the ISO 4014 check,
  // through KIND. Changing "SS" to "DS" moves the answer from the stud text to the waisted text,
  // and blanks release the ISO 4017 check.
  const Step steps[] = {
      {msg::kStud, [](LookupArgs& x) { x.F_STUD = 0; }},
      {msg::kWaisted, [](LookupArgs& x) { x.F_WAISTED = 0; }},
      {msg::kNut2510, [](LookupArgs& x) { x.F_NUT_2510 = 0; }},
      {msg::kCapnut2510_1, [](LookupArgs& x) { x.F_CAPNUT_2510 = 0; }},
      {msg::kHex4014, [](LookupArgs& x) { x.F_HEX_4014 = 0; }},
      {msg::kStud, [](LookupArgs& x) { alle::assign(x.KIND, "DS"); }},
      {msg::kWaisted, [](LookupArgs& x) { alle::assign(x.KIND, "  "); }},
      {msg::kHex4017, [](LookupArgs& x) { x.F_HEX_4017 = 0; }},
      {msg::kCap4762, [](LookupArgs& x) { x.F_CAP_4762 = 0; }},
      {msg::kSet4026, [](LookupArgs& x) { x.F_SET_4026 = 0; }},
      {msg::kSet4028, [](LookupArgs& x) { x.F_SET_4028 = 0; }},
      {msg::kNut4032, [](LookupArgs& x) { x.F_NUT_4032 = 0; }},
      {msg::kNoCoarse, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    // Reset for each step, so the expected 7 shows that this call left STATUS alone and does not
    // rest on an earlier one.
    a.STATUS = 7;
    // The pitch stays 0 so that the last step, with no part left, ends at the missing coarse pitch
    // of M15 and STATUS 101.
    LookupResults r = sentinel_results(0.0f);
    MASSTABELLE(a, r);
    EXPECT_EQ(text(a.MSG_1), pad80(step.message));
    EXPECT_EQ(a.STATUS, step.next == nullptr ? 101 : 7);
    if (step.next != nullptr) step.next(a);
  }
}

// The first part branch that holds answers; M16 has every part. The stud
// flag reads no part table (no tool, no standard).
TEST(ThreadLookup, PartBranchesInTheirOrder) {
  // All six flags are set first and then dropped from the front after each lookup, so PART_STD
  // names the branch that won among those still set.
  LookupArgs a = thread_args(16);
  const std::pair<std::int32_t LookupArgs::*, float> order[] = {
      {&LookupArgs::F_STUD, kSentinel},       {&LookupArgs::F_HEX_4014, 4014.0f},
      {&LookupArgs::F_HEX_4017, 4017.0f},     {&LookupArgs::F_CAP_4762, 4762.0f},
      {&LookupArgs::F_SET_4026, 4026.0f},     {&LookupArgs::F_SET_4028, 4028.0f}};
  for (const auto& [flag, part_std] : order) a.*flag = 1;
  for (const auto& [flag, part_std] : order) {
    LookupResults r = sentinel_results(0.0f);
    MASSTABELLE(a, r);
    ASSERT_FALSE(has_message(a));
    EXPECT_EQ(r.PART_STD, part_std);
    if (flag == &LookupArgs::F_STUD) {
      EXPECT_EQ(r.SW, kSentinel);
      // 16 plus the chart's allowance of 1.5. The stud branch sets the hole although it leaves the
      // tool and the standard alone.
      EXPECT_EQ(r.D_HOLE, 17.5f);
    }
    a.*flag = 0;
  }
}

// The first nut branch that holds answers, over whatever the kind implies.
// M16: DIN 2510 nut with spanner SW 27, cap nut SW 18, ISO 4032 nut SW 24.
TEST(ThreadLookup, NutBranchesInTheirOrder) {
  // KIND "DS" brings a DIN 2510 nut of its own. The explicit flags have to win over it, and the
  // last entry, with no flag left, shows the nut that the kind supplies: SW 27 again.
  LookupArgs a = thread_args(16, "DS");
  a.F_NUT_2510 = 1;
  a.F_CAPNUT_2510 = 1;
  a.F_NUT_4032 = 1;
  const std::pair<std::int32_t LookupArgs::*, float> order[] = {
      {&LookupArgs::F_NUT_2510, 27.0f}, {&LookupArgs::F_CAPNUT_2510, 18.0f},
      {&LookupArgs::F_NUT_4032, 24.0f}, {nullptr, 27.0f}};  // then "DS": the DIN 2510 nut
  for (const auto& [flag, sw] : order) {
    LookupResults r = sentinel_results(0.0f);
    MASSTABELLE(a, r);
    ASSERT_FALSE(has_message(a));
    EXPECT_EQ(r.SW, sw);
    if (flag != nullptr) a.*flag = 0;
  }
}

// The metric limits run for "SS", blanks, or one of seven part flags; with
// "DS" otherwise only the reduced-shank limits run. The screw-in length
// shows which ran. STATUS 2 stops a stud before its torque step too.
TEST(ThreadLookup, MetricLimitsByFlagAndKind) {
  // The cast gives the null entry the same pointer type as the others; without it the braced list
  // would have no common type for auto. It stands for KIND "DS" with no flag at all.
  for (auto flag : {&LookupArgs::F_METRIC, &LookupArgs::F_SET_4028, &LookupArgs::F_SET_4026,
                    &LookupArgs::F_CAP_4762, &LookupArgs::F_HEX_4017, &LookupArgs::F_STUD,
                    &LookupArgs::F_HEX_4014, &LookupArgs::F_NUT_4032, &LookupArgs::F_NUT_2510,
                    &LookupArgs::F_CAPNUT_2510, static_cast<std::int32_t LookupArgs::*>(nullptr)}) {
    LookupArgs a = thread_args(24, "DS");
    a.STATUS = 2;
    // The three nut flags and the null entry do not start the metric limits; the other seven flags
    // do, even though KIND is "DS".
    const bool metric = flag != nullptr && flag != &LookupArgs::F_NUT_4032 &&
                        flag != &LookupArgs::F_NUT_2510 && flag != &LookupArgs::F_CAPNUT_2510;
    if (flag != nullptr) a.*flag = 1;
    LookupResults r = sentinel_results(0.0f);
    MASSTABELLE(a, r);
    ASSERT_FALSE(has_message(a));
    EXPECT_EQ(r.SCREW_IN_LEN, metric ? 30.0f : kSentinel);
    // The shank is 18 in each round, because KIND "DS" runs the reduced-shank limits whether or
    // not the metric ones run as well.
    EXPECT_EQ(r.D_SHANK, 18.0f);
  }
  LookupArgs a = thread_args(24, "SS");
  a.STATUS = 2;
  LookupResults r = sentinel_results(0.0f);
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.SCREW_IN_LEN, 30.0f);
  EXPECT_EQ(r.D_FRICTION, (r.D_BEARING + r.D_HOLE) / 2.0f);
  // STATUS 2 ends the lookup after the friction diameter, so the flank diameter and all that
  // follows from it keep the sentinel.
  for (float v : {r.D_FLANK, r.D_STRESS, r.LEAD_ANGLE, r.THREAD_FRICTION_ANGLE,
                  r.HEAD_FRICTION_ANGLE, r.TORQUE_FACTOR}) {
    EXPECT_EQ(v, kSentinel);
  }
}

// A flag counts only when it is exactly 1. M15 has neither a stud nor an ISO 4014 bolt, so if 2 or
// -1 selected a part, a message would appear.
TEST(ThreadLookup, FlagsSelectOnlyWithOne) {
  LookupArgs a = thread_args(15);  // no stud, no coarse pitch
  a.F_STUD = 2;
  a.F_HEX_4014 = -1;
  // M15 has no coarse pitch, so a valid pitch must be given; otherwise the request would fail for
  // that reason and hide what is tested.
  LookupResults r = sentinel_results(1.5f);
  MASSTABELLE(a, r);
  EXPECT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 1.5f);
}

TEST(ThreadLookup, RangeEndsPass) {
  LookupArgs a = thread_args(5);
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  EXPECT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 0.8f);
  LookupArgs b = thread_args(1000);
  // M1000 has no coarse pitch either, hence the explicit 8. The diameter itself lies on the upper
  // limit and must still pass, while 1000.1 is rejected.
  LookupResults s = sentinel_results(8.0f);
  MASSTABELLE(b, s);
  EXPECT_FALSE(has_message(b));
  EXPECT_EQ(s.D_EXT_MAX, 1000.0f - 0.1f);
}

// Thread only: the limits, the flank diameter and the screw-in length are
// set; the part, tool, friction and torque results keep their values, and
// the width across corners follows the width across flats that is there.
TEST(ThreadLookup, FineThreadM10x125) {
  LookupArgs a = thread_args(10);
  LookupResults r = sentinel_results(1.25f);
  // A width across flats left from before. The lookup still derives the corners from it, 1.1547 x
  // 10 = 11.547, although no part is selected.
  r.SW = 10.0f;
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  // The expected values repeat the calculation in float so that EXPECT_EQ can demand the same
  // bits. Here d2 is 10 - 0.8119 = 9.1881.
  const float d2 = 10.0f - 0.64953f * 1.25f;
  const float d3 = 10.0f - 1.22687f * 1.25f;
  // Uses the fixed amount 1.354 for this pitch. The factor 1.08254 of the M72 test would give
  // 1.3532 and miss the exact comparison.
  const float D1 = 10.0f - 1.354f;
  EXPECT_EQ(r.PITCH, 1.25f);
  EXPECT_EQ(r.D2_INT_MIN, d2);
  EXPECT_EQ(r.D2_INT_MAX, 0.160f + d2);
  EXPECT_EQ(r.D1_INT_MIN, D1);
  EXPECT_EQ(r.D1_INT_MAX, 0.265f + D1);
  EXPECT_EQ(r.D_EXT_MAX, 10.0f - 0.028f);
  EXPECT_EQ(r.D_EXT_MIN, 10.0f - 0.240f);
  EXPECT_EQ(r.D2_EXT_MAX, d2 - 0.028f);
  EXPECT_EQ(r.D2_EXT_MIN, d2 - 0.146f);
  EXPECT_EQ(r.D3_EXT_MAX, d3 - 0.028f);
  EXPECT_EQ(r.D3_EXT_MIN, d3 - 0.208f);
  EXPECT_EQ(r.D_CORE, r.D3_EXT_MIN);
  EXPECT_EQ(r.SCREW_IN_LEN, 12.0f);
  EXPECT_EQ(r.E_CORNERS, 1.1547f * 10.0f);
  // The middle of two means: the external diameter (9.972 + 9.760) / 2 = 9.866 and the internal
  // minor diameter (8.646 + 8.911) / 2 = 8.7785 give 9.32225.
  EXPECT_EQ(r.D_FLANK, ((r.D_EXT_MAX + r.D_EXT_MIN) * 0.5f + (r.D1_INT_MAX + r.D1_INT_MIN) * 0.5f) /
                           2.0f);
  for (float v : {r.D_HOLE, r.D_BEARING, r.D_SHANK, r.D_FRICTION, r.D_STRESS, r.LEAD_ANGLE,
                  r.THREAD_FRICTION_ANGLE, r.HEAD_FRICTION_ANGLE, r.TORQUE_FACTOR, r.SW,
                  r.PART_STD, r.TOOL_STD, r.SPANNER_D, r.SOCKET_D, r.BOLT2510_C8,
                  r.BOLT2510_C9}) {
    // SW is in this list with its preset 10, which is why 10 is accepted beside the sentinel.
    EXPECT_EQ(v, v == 10.0f ? 10.0f : kSentinel);
  }
}

TEST(ThreadLookup, FractionalDiameterUsesTheWholeRow) {
  // The chart is read at row 12, but the dimensions start from 12.7 itself: the hole is 12.7 + 1.5
  // and not 12 + 1.5.
  LookupArgs a = thread_args(12.7f, "SS");
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 1.75f);
  EXPECT_EQ(r.D_HOLE, 12.7f + 1.5f);
  // The float sum need not have the same bits as the literal 14.2f, so this plain figure gets a
  // tolerance while the line above compares exactly.
  EXPECT_NEAR(r.D_HOLE, 14.2f, 1e-5f);
  EXPECT_EQ(r.D_EXT_MAX, 12.7f - 0.034f);
  EXPECT_EQ(r.SCREW_IN_LEN, 15.0f);
}

// A stud M16 with its ISO 4032 nut, and the torque step by hand.
TEST(ThreadLookup, StudM16WithTorque) {
  LookupArgs a = thread_args(16, "SS");
  a.MU_HEAD = 0.14f;
  a.MU_THREAD = 0.12f;
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 2.0f);
  EXPECT_EQ(r.D_HOLE, 17.5f);
  EXPECT_EQ(r.SW, 24.0f);
  // A stud has no head, so bearing diameter, standard and tools come from the ISO 4032 nut that
  // KIND "SS" implies.
  EXPECT_EQ(r.D_BEARING, 22.5f);
  EXPECT_EQ(r.PART_STD, 4032.0f);
  EXPECT_EQ(r.TOOL_STD, 838.0f);
  EXPECT_EQ(r.SPANNER_D, 38.0f);
  EXPECT_EQ(r.SOCKET_D, 35.3f);
  EXPECT_NEAR(r.E_CORNERS, 27.71f, 0.005f);
  EXPECT_EQ(r.SCREW_IN_LEN, 20.0f);
  // The mean of bearing diameter and clearance hole, here 20; it is the lever of the head friction
  // in the torque below.
  EXPECT_EQ(r.D_FRICTION, (22.5f + 17.5f) / 2.0f);
  EXPECT_EQ(r.D_CORE, r.D3_EXT_MIN);
  EXPECT_EQ(r.D_STRESS, (r.D3_EXT_MIN + r.D2_EXT_MIN) / 2.0f);
  EXPECT_EQ(r.D_SHANK, kSentinel);

  // In double precision from the float inputs, to 1e-5 relative.
  const double pi = 3.14159265358979;
  const double flank = r.D_FLANK;
  // The lead angle is that of one pitch, 2, unrolled over the circumference at the flank diameter.
  const double phi = std::atan(2.0 / (pi * flank));
  const double t30 = std::tan(pi / 6.0);
  // Thread friction is raised by the 30 degree flank angle, taken in the plane tilted by the lead
  // angle, which brings in cos(phi).
  const double rho = std::atan(0.12 * std::sqrt(1.0 + t30 * t30 * std::cos(phi) * std::cos(phi)));
  const double rho_k = std::atan(0.14);
  // Torque per unit of bolt force, thread part plus head part. The head part is 20 / 2 x 0.14 =
  // 1.4, which leaves about 1.36 of the 2.76 for the thread.
  const double torque = flank / 2.0 * std::tan(phi + rho) + 20.0 / 2.0 * std::tan(rho_k);
  // Each tolerance is 1e-5 times the rough size of the value, about 2.4 degrees here, which makes
  // it a relative one.
  EXPECT_NEAR(r.LEAD_ANGLE, phi * 180.0 / pi, 1e-5 * 2.4);
  EXPECT_NEAR(r.THREAD_FRICTION_ANGLE, rho * 180.0 / pi, 1e-5 * 7.9);
  EXPECT_NEAR(r.HEAD_FRICTION_ANGLE, rho_k * 180.0 / pi, 1e-5 * 8.0);
  EXPECT_NEAR(r.TORQUE_FACTOR, torque, 1e-5 * 2.8);
  // The calculation above takes D_FLANK from the lookup and would follow an error in it. This
  // fixed number does not.
  EXPECT_NEAR(r.TORQUE_FACTOR, 2.75995, 1e-4);
}

TEST(ThreadLookup, StudWithCapScrewKeepsTheHead) {
  LookupArgs a = thread_args(16, "SS");
  // Without this flag KIND "SS" would report the nut, with bearing diameter 22.5 and SW 24. The
  // cap screw's head and key must stay instead.
  a.F_CAP_4762 = 1;
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.D_BEARING, 24.0f);
  EXPECT_EQ(r.PART_STD, 4762.0f);
  EXPECT_EQ(r.SW, 14.0f);
  EXPECT_EQ(r.TOOL_STD, 911.0f);
  // For cap screws SOCKET_D and SPANNER_D carry the two counterbores of the part table, not tool
  // diameters.
  EXPECT_EQ(r.SOCKET_D, 26.0f);
  EXPECT_EQ(r.SPANNER_D, 28.0f);
}

TEST(ThreadLookup, CapScrewCounterbores) {
  struct Case {
    float d;
    float head, cb1, cb2, key;
  };
  // The three sizes cover both counterbores, none, and the first one alone. A missing counterbore
  // is returned as 0 and overwrites the sentinel.
  for (const Case& c : {Case{16, 24, 26, 28, 14}, Case{36, 54, 0, 0, 27}, Case{5, 8.5f, 10, 0, 4}}) {
    LookupArgs a = thread_args(c.d);
    a.F_CAP_4762 = 1;
    LookupResults r = sentinel_results();
    MASSTABELLE(a, r);
    ASSERT_FALSE(has_message(a)) << c.d;
    EXPECT_EQ(r.D_BEARING, c.head) << c.d;
    EXPECT_EQ(r.SOCKET_D, c.cb1) << c.d;
    EXPECT_EQ(r.SPANNER_D, c.cb2) << c.d;
    EXPECT_EQ(r.SW, c.key) << c.d;
    // Thread only: no friction diameter.
    EXPECT_EQ(r.D_FRICTION, kSentinel);
  }
}

TEST(ThreadLookup, PartFlagTakesThePartsPitch) {
  LookupArgs a = thread_args(12);
  a.F_HEX_4014 = 1;
  // A given pitch must still be one that M12 has, or the pitch check rejects the request before
  // the part replaces 1.5 by its own 1.75.
  LookupResults r = sentinel_results(1.5f);
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 1.75f);
  EXPECT_EQ(r.D_HOLE, 13.5f);
  EXPECT_EQ(r.D_BEARING, 16.63f);
  EXPECT_EQ(r.PART_STD, 4014.0f);
  EXPECT_EQ(r.SW, 18.0f);
}

TEST(ThreadLookup, NutOverwritesTheBolt) {
  LookupArgs a = thread_args(16);
  a.F_HEX_4014 = 1;
  // The bolt is written first and the nut after it, so the nut's 26, 2510 and SW 27 replace the
  // ISO 4014 values.
  a.F_NUT_2510 = 1;
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.D_BEARING, 26.0f);
  EXPECT_EQ(r.PART_STD, 2510.0f);
  EXPECT_EQ(r.SW, 27.0f);
  EXPECT_EQ(r.SPANNER_D, 42.0f);

  LookupArgs b = thread_args(20);
  b.F_SET_4028 = 1;
  b.F_CAPNUT_2510 = 1;
  // A given hole does not override the set screw: D_HOLE is expected to be 0, not 23.
  b.D_HOLE_IN = 23.0f;
  LookupResults s = sentinel_results();
  MASSTABELLE(b, s);
  ASSERT_FALSE(has_message(b));
  EXPECT_EQ(s.D_HOLE, 0.0f);  // set screws have no clearance hole
  EXPECT_EQ(s.D_BEARING, 31.0f);
  EXPECT_EQ(s.SW, 24.0f);
}

TEST(ThreadLookup, GivenClearanceHole) {
  LookupArgs a = thread_args(20, "SS");
  a.D_HOLE_IN = 23.0f;
  a.STATUS = 2;
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  EXPECT_EQ(r.D_HOLE, 23.0f);
  EXPECT_EQ(r.D_FRICTION, (r.D_BEARING + 23.0f) / 2.0f);
  // Only 0 means "from the chart".
  a.D_HOLE_IN = -1.0f;
  // Runs on the same request and results, so PITCH now holds the value of the first call and
  // counts as a given pitch.
  MASSTABELLE(a, r);
  EXPECT_EQ(r.D_HOLE, -1.0f);
}

// STATUS 2 with a reduced-shank bolt: limits and friction diameter, no
// flank, stress or torque results.
TEST(ThreadLookup, ReducedShankDimensionsOnly) {
  LookupArgs a = thread_args(24, "DS");
  a.STATUS = 2;
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(a.STATUS, 2);
  EXPECT_EQ(r.PITCH, 3.0f);
  const float d2 = 24.0f - 0.64953f * 3.0f;
  EXPECT_EQ(r.D2_INT_MIN, d2);
  EXPECT_EQ(r.D2_INT_MAX, 0.265f + d2);
  EXPECT_EQ(r.D_EXT_MAX, 23.788f);
  EXPECT_EQ(r.D3_EXT_MIN, 19.691f);
  EXPECT_EQ(r.D_SHANK, 18.0f);
  // The core is the reduced shank of 18, because it is thinner than the thread root of 19.691.
  EXPECT_EQ(r.D_CORE, 18.0f);
  EXPECT_EQ(r.BOLT2510_C8, 32.0f);
  EXPECT_EQ(r.BOLT2510_C9, 42.0f);
  EXPECT_EQ(r.D_BEARING, 35.0f);
  EXPECT_EQ(r.PART_STD, 2510.0f);
  EXPECT_EQ(r.SW, 36.0f);
  EXPECT_EQ(r.D_HOLE, 27.0f);
  // (35 + 27) / 2, where 27 is the diameter 24 plus the hole allowance of 3.
  EXPECT_EQ(r.D_FRICTION, 31.0f);
  EXPECT_EQ(r.SCREW_IN_LEN, kSentinel);  // the metric limits did not run
  for (float v : {r.D_FLANK, r.D_STRESS, r.LEAD_ANGLE, r.THREAD_FRICTION_ANGLE,
                  r.HEAD_FRICTION_ANGLE, r.TORQUE_FACTOR}) {
    EXPECT_EQ(v, kSentinel);
  }
  // The same with the torque step.
  LookupArgs b = thread_args(24, "DS");
  b.MU_THREAD = 0.1f;
  LookupResults s = sentinel_results();
  MASSTABELLE(b, s);
  // A stud uses the mean of d3 and d2 here; with a reduced shank the stress diameter is the shank
  // itself.
  EXPECT_EQ(s.D_STRESS, 18.0f);
  EXPECT_GT(s.TORQUE_FACTOR, 0.0f);
  // MU_HEAD was left at 0, so the head adds nothing and the positive torque comes from the thread
  // alone.
  EXPECT_EQ(s.HEAD_FRICTION_ANGLE, 0.0f);
}

TEST(ThreadLookup, ReducedShankM72UsesTheCoarseFormulas) {
  LookupArgs a = thread_args(72, "DS");
  LookupResults r = sentinel_results();
  MASSTABELLE(a, r);
  ASSERT_FALSE(has_message(a));
  EXPECT_EQ(r.PITCH, 6.0f);
  EXPECT_EQ(r.D2_INT_MIN, 72.0f - 0.64953f * 6.0f);
  // The minor diameter is 72 - 6.4952 = 65.5048, and the tolerance of 0.8 raises its upper limit
  // to 66.3048.
  EXPECT_EQ(r.D1_INT_MAX, 0.800f + (72.0f - 1.08254f * 6.0f));

  LookupArgs b = thread_args(72);
  b.F_WAISTED = 1;
  // With the flag alone M72 has no coarse pitch to fall back on and needs the 6 given; KIND "DS"
  // supplies it by itself. Both ways must lead to the same limits.
  LookupResults s = sentinel_results(6.0f);
  MASSTABELLE(b, s);
  ASSERT_FALSE(has_message(b));
  EXPECT_EQ(s.D2_INT_MIN, r.D2_INT_MIN);
  EXPECT_EQ(s.D_SHANK, 58.5f);
}

TEST(ThreadLookup, PipeThreads) {
  for (auto flag : {&LookupArgs::F_PIPE_A, &LookupArgs::F_PIPE_B}) {
    // On the metric path diameter 3 and KIND "XX" would each be rejected. The pipe path ignores
    // both and replaces D_NOM by the pipe's own diameter.
    LookupArgs a = thread_args(3.0f, "XX");
    a.*flag = 1;
    // For metric threads 2 stops the lookup before the torque step. A pipe thread computes its
    // torque all the same, as the positive factor below shows.
    a.STATUS = 2;
    a.MU_THREAD = 0.1f;
    LookupResults r = sentinel_results(0.5f);
    // The pipe path does not compute the friction diameter, so the caller's value has to survive
    // the call.
    r.D_FRICTION = 30.0f;
    MASSTABELLE(a, r);
    ASSERT_FALSE(has_message(a));
    EXPECT_EQ(a.STATUS, 2);
    EXPECT_EQ(a.D_NOM, 20.955f);
    EXPECT_EQ(std::string(a.PIPE_SIZE.begin(), a.PIPE_SIZE.end()), "1/2   ");
    EXPECT_EQ(r.PITCH, 1.814f);
    EXPECT_EQ(r.D_EXT_MAX, 20.955f);
    EXPECT_EQ(r.D_EXT_MIN, 20.955f - 0.284f);
    EXPECT_NEAR(r.D_EXT_MIN, 20.671f, 1e-5f);
    EXPECT_EQ(r.D1_INT_MAX, 18.631f + 0.541f);
    EXPECT_NEAR(r.D1_INT_MAX, 19.172f, 1e-5f);
    EXPECT_EQ(r.D2_INT_MAX, 19.793f + 0.142f);
    EXPECT_EQ(r.D3_EXT_MIN, 18.631f - 0.178f);
    EXPECT_EQ(r.D3_EXT_MAX, 18.631f);
    EXPECT_EQ(r.D2_EXT_MAX, 19.793f);
    EXPECT_EQ(r.D2_EXT_MIN, 19.793f - 0.142f);
    EXPECT_EQ(r.D2_INT_MIN, 19.793f);
    EXPECT_EQ(r.D1_INT_MIN, 18.631f);
    // The same two means as for metric threads: (20.955 + 20.671) / 2 = 20.813 and (19.172 +
    // 18.631) / 2 = 18.9015 give 19.85725.
    EXPECT_EQ(r.D_FLANK, ((20.955f + r.D_EXT_MIN) * 0.5f + (r.D1_INT_MAX + 18.631f) * 0.5f) / 2.0f);
    EXPECT_EQ(r.D_CORE, r.D3_EXT_MIN);
    EXPECT_EQ(r.D_STRESS, (r.D3_EXT_MIN + r.D2_EXT_MIN) / 2.0f);
    EXPECT_EQ(r.D_FRICTION, 30.0f);
    EXPECT_EQ(r.HEAD_FRICTION_ANGLE, 0.0f);
    EXPECT_GT(r.TORQUE_FACTOR, 0.0f);
    for (float v : {r.D_HOLE, r.D_BEARING, r.D_SHANK, r.SW, r.PART_STD, r.TOOL_STD, r.E_CORNERS,
                    r.SPANNER_D, r.SOCKET_D, r.BOLT2510_C8, r.BOLT2510_C9, r.SCREW_IN_LEN}) {
      EXPECT_EQ(v, kSentinel);
    }
  }
}

TEST(ThreadLookup, UnknownPipeSizeIsRejected) {
  // Diameter 12 with pitch 1 is kept as it was: the unknown size neither falls back to the metric
  // path nor overwrites the request's diameter.
  LookupArgs a = thread_args(12.0f);
  alle::assign(a.PIPE_SIZE, "7/16");
  a.F_PIPE_B = 1;
  LookupResults r = sentinel_results(1.0f);
  const auto before = results_of(r);
  MASSTABELLE(a, r);
  EXPECT_EQ(text(a.MSG_1), pad80(msg::kPipe));
  EXPECT_EQ(text(a.MSG_2), pad80(msg::kPipe));
  EXPECT_EQ(a.STATUS, 100);
  EXPECT_EQ(a.D_NOM, 12.0f);
  EXPECT_EQ(r.PITCH, 1.0f);
  EXPECT_EQ(results_of(r), before);
}

// ------------------------------------------------------------------------
// The walk over the chart: every filled row, every pitch it has, thread only
// and with each part flag and kind.

bool finite_results(const LookupResults& r) {
  const float* f = &r.PITCH;
  for (std::size_t i = 0; i < sizeof r / sizeof(float); ++i) {
    if (!std::isfinite(f[i])) return false;
  }
  return true;
}

// Checks relations instead of values, so it fits each chart row. Maximum against maximum is
// compared with "less or equal" where the external thread may touch the nominal size or the
// internal limit without play.
void expect_ordered_limits(const LookupResults& r, float d) {
  EXPECT_LT(r.D2_INT_MIN, r.D2_INT_MAX);
  EXPECT_LT(r.D1_INT_MIN, r.D1_INT_MAX);
  EXPECT_LT(r.D_EXT_MIN, r.D_EXT_MAX);
  EXPECT_LT(r.D2_EXT_MIN, r.D2_EXT_MAX);
  EXPECT_LT(r.D3_EXT_MIN, r.D3_EXT_MAX);
  // d3 < d2 < d for both threads; the external thread inside the internal.
  EXPECT_LT(r.D3_EXT_MAX, r.D2_EXT_MIN);
  EXPECT_LT(r.D2_EXT_MAX, r.D_EXT_MIN);
  EXPECT_LE(r.D_EXT_MAX, d);
  EXPECT_LT(r.D1_INT_MAX, r.D2_INT_MIN);
  EXPECT_LT(r.D2_INT_MAX, d);
  EXPECT_LE(r.D2_EXT_MAX, r.D2_INT_MIN);
  EXPECT_LT(r.D3_EXT_MAX, r.D1_INT_MIN);
  EXPECT_GT(r.D_CORE, 0.0f);
  // Equal for a full shank, smaller when a reduced shank becomes the core.
  EXPECT_LE(r.D_CORE, r.D3_EXT_MIN);
  EXPECT_GT(r.D_FLANK, r.D1_INT_MIN);
  EXPECT_LT(r.D_FLANK, r.D_EXT_MAX);
}

TEST(ThreadLookupWalk, EveryRowAndPitchThreadOnly) {
  int rows = 0;
  int cells = 0;
  for (const ChartRow& row : DIAMETER_CHART) {
    ++rows;
    const float d = static_cast<float>(row.d);
    for (const PitchCell& cell : row.cells) {
      // A pitch of 0 marks an unused cell of the row.
      if (cell.pitch == 0.0f) continue;
      ++cells;
      SCOPED_TRACE(testing::Message() << "M" << row.d << " x " << cell.pitch);
      LookupArgs a = thread_args(d);
      LookupResults r = sentinel_results(cell.pitch);
      r.SW = 0.0f;
      MASSTABELLE(a, r);
      ASSERT_FALSE(has_message(a)) << text(a.MSG_1);
      EXPECT_EQ(r.PITCH, cell.pitch);
      expect_ordered_limits(r, d);
      EXPECT_EQ(r.SCREW_IN_LEN, SCREW_IN_LENGTHS(row.d));
      EXPECT_EQ(r.E_CORNERS, 0.0f);  // from the width across flats 0 that is there
      // Every pitch of a row other than its own fails.
      for (int j = 1; j <= kPitchColumnCount; ++j) {
        const float other = pitch_of_column(j);
        // Skips columns without a pitch and pitches that the row does have. What remains is a
        // known pitch on the wrong diameter, which must give the row's message and not the one for
        // an unknown pitch.
        if (other == 0.0f || row.cell_for(other) != nullptr) continue;
        LookupArgs b = thread_args(d);
        LookupResults s = sentinel_results(other);
        MASSTABELLE(b, s);
        EXPECT_EQ(text(b.MSG_1), pad80(msg::kPitchForThread)) << other;
        EXPECT_EQ(b.STATUS, 101);
      }
    }
    // No pitch given: the coarse pitch, or check 13.
    LookupArgs a = thread_args(d);
    LookupResults r = sentinel_results(0.0f);
    MASSTABELLE(a, r);
    // A row may have fine pitches only; then coarse_cell returns null and a request without a
    // pitch has to fail.
    const PitchCell* coarse = row.coarse_cell();
    if (coarse != nullptr) {
      EXPECT_FALSE(has_message(a)) << row.d;
      EXPECT_EQ(r.PITCH, coarse->pitch) << row.d;
    } else {
      EXPECT_EQ(text(a.MSG_1), pad80(msg::kNoCoarse)) << row.d;
    }
  }
  // The loops would also pass on a shortened or empty chart, so the number of rows is fixed here
  // and must change together with the chart.
  EXPECT_EQ(rows, 138);
  EXPECT_GT(cells, 138);
}

struct PartCase {
  const char* name;
  std::int32_t LookupArgs::*flag;  // nullptr: KIND alone
  const char* kind;
  // Reads from the chart whether the row has this part. Bolts and screws are marked by a nonzero
  // pitch, nuts by a nonzero row number, so the expected outcome needs no list of sizes.
  bool (*provided)(const PartColumns&);
  std::string_view message;
};

const PartCase kPartCases[] = {
    {"F_STUD", &LookupArgs::F_STUD, "  ", [](const PartColumns& p) { return p.stud_pitch != 0; },
     msg::kStud},
    {"F_WAISTED", &LookupArgs::F_WAISTED, "  ",
     [](const PartColumns& p) { return p.waisted_pitch != 0; }, msg::kWaisted},
    {"F_CAP_4762", &LookupArgs::F_CAP_4762, "  ",
     [](const PartColumns& p) { return p.cap4762.pitch != 0; }, msg::kCap4762},
    {"F_SET_4026", &LookupArgs::F_SET_4026, "  ",
     [](const PartColumns& p) { return p.set4026.pitch != 0; }, msg::kSet4026},
    {"F_SET_4028", &LookupArgs::F_SET_4028, "  ",
     [](const PartColumns& p) { return p.set4028.pitch != 0; }, msg::kSet4028},
    {"F_HEX_4014", &LookupArgs::F_HEX_4014, "  ",
     [](const PartColumns& p) { return p.hex4014.pitch != 0; }, msg::kHex4014},
    {"F_HEX_4017", &LookupArgs::F_HEX_4017, "  ",
     [](const PartColumns& p) { return p.hex4017.pitch != 0; }, msg::kHex4017},
    {"F_NUT_4032", &LookupArgs::F_NUT_4032, "  ",
     [](const PartColumns& p) { return p.nut4032_row != 0; }, msg::kNut4032},
    {"F_NUT_2510", &LookupArgs::F_NUT_2510, "  ",
     [](const PartColumns& p) { return p.nut2510_spanner_row != 0; }, msg::kNut2510},
    {"F_CAPNUT_2510", &LookupArgs::F_CAPNUT_2510, "  ",
     [](const PartColumns& p) { return p.capnut2510_spanner_row != 0; }, msg::kCapnut2510_1},
    {"KIND SS", nullptr, "SS", [](const PartColumns& p) { return p.stud_pitch != 0; },
     msg::kStud},
    {"KIND DS", nullptr, "DS", [](const PartColumns& p) { return p.waisted_pitch != 0; },
     msg::kWaisted},
};

TEST(ThreadLookupWalk, EveryRowWithEachPartFlag) {
  for (const ChartRow& row : DIAMETER_CHART) {
    const float d = static_cast<float>(row.d);
    // The first cell gives a pitch that the row has, so a row without a coarse pitch is not
    // rejected before its part is looked at.
    const float pitch = row.cells[0].pitch;
    for (const PartCase& c : kPartCases) {
      SCOPED_TRACE(testing::Message() << "M" << row.d << " " << c.name);
      LookupArgs a = thread_args(d, c.kind);
      if (c.flag != nullptr) a.*c.flag = 1;
      a.MU_HEAD = 0.12f;
      a.MU_THREAD = 0.1f;
      LookupResults r = sentinel_results(pitch);
      r.SW = 0.0f;  // a nut alone leaves the width across flats as it is
      MASSTABELLE(a, r);
      if (!c.provided(row.parts)) {
        EXPECT_EQ(text(a.MSG_1), pad80(c.message));
        continue;
      }
      ASSERT_FALSE(has_message(a)) << text(a.MSG_1);
      expect_ordered_limits(r, d);
      EXPECT_GT(r.PITCH, 0.0f);
      // The part may have replaced the given pitch, but the new one must belong to the same row.
      EXPECT_NE(row.cell_for(r.PITCH), nullptr);
      const bool set_screw = c.flag == &LookupArgs::F_SET_4026 || c.flag == &LookupArgs::F_SET_4028;
      // A nut alone does not set the clearance hole. The flags for studs and bolts and both kinds
      // do.
      const bool has_hole = c.flag != &LookupArgs::F_NUT_4032 &&
                            c.flag != &LookupArgs::F_NUT_2510 &&
                            c.flag != &LookupArgs::F_CAPNUT_2510;
      if (set_screw) {
        EXPECT_EQ(r.D_HOLE, 0.0f);
      } else if (has_hole) {
        EXPECT_GT(r.D_HOLE, d);
        EXPECT_EQ(r.D_HOLE, d + row.parts.hole_allowance);
      }
      // These two flags select no head, nut or tool, so bearing diameter and width across flats
      // stay as they were before the call.
      if (c.flag != &LookupArgs::F_STUD && c.flag != &LookupArgs::F_WAISTED) {
        EXPECT_GT(r.D_BEARING, 0.0f);
        EXPECT_GT(r.SW, 0.0f);
        EXPECT_EQ(r.E_CORNERS, 1.1547f * r.SW);
      }
      if (c.flag == &LookupArgs::F_WAISTED || std::string_view(c.kind) == "DS") {
        EXPECT_LT(r.D_SHANK, r.D3_EXT_MIN);
        EXPECT_EQ(r.D_CORE, r.D_SHANK);
      }
      // Just the two KIND cases have no flag, and they are the ones expected to reach friction,
      // lead angle and torque.
      if (c.flag == nullptr) {
        // A stud or reduced-shank bolt runs the torque step.
        ASSERT_TRUE(finite_results(r));
        EXPECT_GT(r.D_FRICTION, r.D_HOLE);
        EXPECT_GT(r.LEAD_ANGLE, 0.0f);
        EXPECT_LT(r.LEAD_ANGLE, 5.0f);
        EXPECT_GT(r.TORQUE_FACTOR, 0.0f);
        EXPECT_LT(r.TORQUE_FACTOR, d);
        // With a reduced shank both diameters are equal; the small margin lets that pass a strict
        // comparison.
        EXPECT_GT(r.D_STRESS, r.D_CORE - 1e-3f);
      }
    }
  }
}

}  // namespace
}  // namespace threadkit
