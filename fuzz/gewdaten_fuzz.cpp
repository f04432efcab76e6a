// Fuzz target of GEWDATEN: the input is a THREAD_REC.
//
// After each call: the result is 0 or 1; LANG, the friction coefficients,
// the spare fields, the hole, the flags, KIND and the gaps are as they came
// in; STATUS is as it came in or 100/101 with a message; D_NOM changes only
// on the pipe path and PIPE_SIZE is blanked on the metric path; MSG_TEXT
// changes only with a message and LANG 1 or 2, and then holds a text that
// begins with "E:" and ends with a blank; a failed lookup writes no result.
//
// The results live in storage that keeps its contents from call to call,
// and a path that does not compute a result returns the stored one. Every
// input therefore starts from the same storage: a reduced-shank bolt lookup
// that computes all thirty results comes first. The input then gives the
// same bytes after that start every time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "threadkit.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(THREAD_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "GEWDATEN";

#define AT(f) offsetof(THREAD_REC, f)
#define SPAN(f) offsetof(THREAD_REC, f), sizeof(THREAD_REC::f)

EntryPointUnderTest<THREAD_REC> g_entry(kTarget, GEWDATEN);

// The record of the lookup that sets the result storage before each input
// (M20 reduced-shank bolt with metric limits, friction and torque).
THREAD_REC storage_setting_record() {
  THREAD_REC r{};
  r.LANG = 1;
  std::memset(r.MSG_TEXT, ' ', sizeof r.MSG_TEXT);
  r.STATUS = 0;
  r.D_NOM = 20.0f;
  r.MU_HEAD = 0.14f;
  r.MU_THREAD = 0.12f;
  r.F_METRIC = 1;
  std::memset(r.PIPE_SIZE, ' ', sizeof r.PIPE_SIZE);
  std::memcpy(r.KIND, "DS", 2);
  return r;
}

// Sets the result storage and returns its contents (offsets 184 to 303).
Rec reset_storage() {
  THREAD_REC r = storage_setting_record();
  GEWDATEN(&r);
  Rec out;
  std::memcpy(out.data(), &r, N);
  return out;
}

bool is_flag_set(const Rec& r, std::size_t offset) { return field<std::int32_t>(r, offset) == 1; }

void check_contract(const Rec& in, const Rec& out, std::int32_t result, const Rec& storage) {
  if (result != 0 && result != 1) contract_broken(kTarget, "result is neither 0 nor 1");
  const auto lang = field<std::int32_t>(in, AT(LANG));
  const bool pipe = is_flag_set(in, AT(F_PIPE_A)) || is_flag_set(in, AT(F_PIPE_B));

  WriteMask<N> mask;
  mask.allow(SPAN(STATUS));
  mask.allow(AT(PITCH), N - AT(PITCH));
  if (pipe) mask.allow(SPAN(D_NOM));
  else mask.allow(SPAN(PIPE_SIZE));
  if (result == 1 && (lang == 1 || lang == 2)) mask.allow(SPAN(MSG_TEXT));
  if (const auto at = first_stray_write(in, out, mask); at >= 0)
    contract_broken(kTarget, "byte written that the lookup does not set", at);

  if (!pipe && !all_blank(text(out, AT(PIPE_SIZE), 6)))
    contract_broken(kTarget, "metric lookup without a blank PIPE_SIZE");
  const auto status_in = field<std::int32_t>(in, AT(STATUS));
  const auto status_out = field<std::int32_t>(out, AT(STATUS));
  if (status_out != status_in && !(result == 1 && (status_out == 100 || status_out == 101)))
    contract_broken(kTarget, "STATUS changed to other than 100/101 with a message");

  if (result == 1) {
    if (lang == 1 || lang == 2) {
      const std::string_view msg = text(out, AT(MSG_TEXT), 81);
      if (msg.substr(0, 2) != "E:") contract_broken(kTarget, "message does not begin with \"E:\"");
      if (msg[80] != ' ') contract_broken(kTarget, "81st byte of MSG_TEXT is not a blank");
    }
    // A failed lookup sets no result: the stored ones come back, and the
    // pitch as it was handed to the lookup.
    if (!same_bytes(storage, out, AT(D2_INT_MIN), N - AT(D2_INT_MIN)))
      contract_broken(kTarget, "failed lookup wrote a result");
    const float pitch_in = field<float>(in, AT(PITCH));
    const float pitch = pitch_in > 0.0f ? pitch_in : 0.0f;
    if (std::memcmp(out.data() + AT(PITCH), &pitch, sizeof pitch) != 0)
      contract_broken(kTarget, "failed lookup changed the pitch");
  }
}

constexpr FieldSpec kFields[] = {
    {AT(LANG), Kind::I32, 0},        {AT(STATUS), Kind::I32, 0},       {AT(D_NOM), Kind::F32, 0},
    {AT(MU_HEAD), Kind::F32, 0},     {AT(MU_THREAD), Kind::F32, 0},    {AT(D_HOLE_IN), Kind::F32, 0},
    {AT(F_PIPE_A), Kind::I32, 0},    {AT(F_PIPE_B), Kind::I32, 0},     {AT(F_METRIC), Kind::I32, 0},
    {AT(F_STUD), Kind::I32, 0},      {AT(F_WAISTED), Kind::I32, 0},    {AT(F_CAP_4762), Kind::I32, 0},
    {AT(F_SET_4026), Kind::I32, 0},  {AT(F_SET_4028), Kind::I32, 0},   {AT(F_HEX_4014), Kind::I32, 0},
    {AT(F_HEX_4017), Kind::I32, 0},  {AT(F_NUT_4032), Kind::I32, 0},   {AT(F_NUT_2510), Kind::I32, 0},
    {AT(F_CAPNUT_2510), Kind::I32, 0}, {AT(PIPE_SIZE), Kind::Text, 6}, {AT(KIND), Kind::Text, 2},
    {AT(PITCH), Kind::F32, 0},       {AT(MSG_TEXT), Kind::Text, 81},
};

// Diameters at the ends of the chart and of its sections, pitches of the
// pitch series, friction coefficients.
constexpr double kNumbers[] = {
    0,    4.9,  5,    6,    8,    10,   12,  12.7, 13,  14,  15,  16,  20,  24,  27,  30,  36,
    42,   48,   52,   56,   60,   64,   68,  72,   80,  100, 150, 200, 300, 500, 999, 1000,
    1000.5, 1001, 0.2, 0.25, 0.35, 0.5, 0.7, 0.75, 0.8, 1,   1.25, 1.5, 1.75, 2,   2.5, 3,
    3.5,  4,    4.5,  5,    5.5,  6,    8,   0.1,  0.12, 0.14, 0.16, -1,
};
constexpr std::int32_t kInts[] = {0, 1, 1, 1, 2, 100, 101, -1};
constexpr std::string_view kTexts[] = {
    "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1", "1 1/8", "1 1/4", "1 3/8", "1 1/2",
    "1 3/4", "2", "2 1/4", "2 1/2", "2 3/4", "3", "3 1/4", "3 1/2", "3 3/4", "4", "4 1/2", "5",
    "5 1/2", "6", "7", "", "SS", "DS", "  ", "E:alt",
};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  const Rec in = record_from_input<N>(data, size);
  const Rec storage = reset_storage();
  Rec first;
  const std::int32_t result = g_entry.call(in, 0, first);
  check_contract(in, first, result, storage);
  reset_storage();
  g_entry.expect_same_again(in, 1, result, first, "second call with the same bytes and storage: other result or bytes");
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
