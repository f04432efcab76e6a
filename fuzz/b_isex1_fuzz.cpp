// Fuzz target of B_ISEX1: the input is an ISEX_REC.
//
// After each call: the result is 0 or 1 and agrees with the message; the
// message fields hold blanks or one of the library's message pairs, and
// their 81st bytes are blanks; T, P, X and the gap are as they came in;
// KAPPA is written only on success; and a second call with the same bytes
// (on a record at an odd address) returns the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "steam_messages.hpp"
#include "vaporcalc.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(ISEX_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "B_ISEX1";

#define AT(f) offsetof(ISEX_REC, f)
#define SPAN(f) offsetof(ISEX_REC, f), sizeof(ISEX_REC::f)

EntryPointUnderTest<ISEX_REC> g_entry(kTarget, B_ISEX1);

void check_contract(const Rec& in, const Rec& out, std::int32_t result) {
  if (result != 0 && result != 1) contract_broken(kTarget, "result is neither 0 nor 1");
  WriteMask<N> mask;
  mask.allow(SPAN(MSG_DE));
  mask.allow(SPAN(MSG_EN));
  mask.allow(SPAN(KAPPA));
  if (const auto at = first_stray_write(in, out, mask); at >= 0)
    contract_broken(kTarget, "byte written that is no result", at);
  for (std::size_t last : {AT(MSG_DE) + 80, AT(MSG_EN) + 80}) {
    if (out[last] != ' ') contract_broken(kTarget, "81st byte of a message field is not a blank", static_cast<std::ptrdiff_t>(last));
  }
  const std::string_view de = text(out, AT(MSG_DE), 80);
  const std::string_view en = text(out, AT(MSG_EN), 80);
  if (all_blank(de)) {
    if (!all_blank(en)) contract_broken(kTarget, "English message without a German one");
    if (result != 0) contract_broken(kTarget, "result 1 without a message");
    if (!std::isfinite(field<double>(out, AT(KAPPA))))
      contract_broken(kTarget, "success with an isentropic exponent that is not a finite number");
  } else {
    if (!is_message_pair(de, en)) contract_broken(kTarget, "message fields hold no message pair of the library");
    if (result != 1) contract_broken(kTarget, "message with result 0");
    if (!same_bytes(in, out, SPAN(KAPPA))) contract_broken(kTarget, "KAPPA written by a failed call");
  }
}

constexpr FieldSpec kFields[] = {
    {AT(T), Kind::F64, 0},
    {AT(P), Kind::F64, 0},
    {AT(X), Kind::F64, 0},
    {AT(KAPPA), Kind::F64, 0},
    {AT(MSG_DE), Kind::Text, 80},
};

// The range limits, the guards of the two sides, the saturation line and
// the critical point, in degC and bar.
constexpr double kNumbers[] = {
    0, 1, -1, 0.5, 1.0005, 1.001, 1.002, 0.006, 0.0059, 0.006000000052154064, 0.0061, 0.01,
    0.05, 0.1, 1, 10, 20, 100, 179.88, 200, 221.2, 300, 350, 374.15, 389, 400, 500, 600, 779.2,
    779.3, 780, 789.2, 789.3, 790, 165.35, 0.9, 0.99,
};
constexpr std::int32_t kInts[] = {0};
constexpr std::string_view kTexts[] = {"", "01ERROR > Alt", "alter Text"};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  g_entry.call_checked_twice(record_from_input<N>(data, size), 5, check_contract);
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
